// Rewriting and appending to a user's file without ever leaving it half written.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace safefile {

// Writes data to a temporary file beside path, flushes it to disk and renames
// it over path. Leftover temporary files of an earlier, killed write of the
// same file are removed first. A symbolic link is written through to its
// target. A file its user may not write (by its mode bits, for root too) is
// refused as an open for writing would refuse it. On any failure the old file
// stays as it was, the temporary file is removed and false is returned with a
// reason in *error.
bool WriteAtomically(const std::string& path, std::string_view data, std::string* error = nullptr);

// Appends data whole to the end of an open stream, or nothing: what the stream
// held is flushed first, and after a failed write the file is cut back to its
// length before the call. A stream without a file descriptor of its own
// (a log held to its size) is written through stdio. False with a reason in
// *error on failure.
bool AppendWhole(std::FILE* stream, std::string_view data, std::string* error = nullptr);

// Opens a file for appending ("a"), creating it when missing. A file its user
// may not write (by its mode bits, for root too) is refused as the atomic
// write refuses it, and the file is left alone. Null with a reason in *error
// when the file cannot be opened.
std::FILE* OpenForAppend(const std::string& path, std::string* error = nullptr);

// False, with a reason in *error, when path (followed through its symbolic
// links) is an existing file its user may not write by its mode bits, for
// root too (the check the atomic write and OpenForAppend make first), or is
// a folder.
bool MayWrite(const std::string& path, std::string* error = nullptr);

// Writes all of data to a file descriptor, going on after interruptions.
// False with errno set when the file takes no more.
bool WriteAll(int fd, std::string_view data);

// Reads a whole file as bytes. False when it cannot be opened or read.
bool ReadAll(const std::string& path, std::string* out);

bool Exists(const std::string& path);

// path when it exists; else a file of the same folder whose name differs from
// path's only in the case of ASCII letters (the first such name in byte
// order); else path itself.
std::string FindIgnoringCase(const std::string& path);

}  // namespace safefile
