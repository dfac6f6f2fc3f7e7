// Rewriting a user's file without ever leaving it half written.
#pragma once

#include <string>
#include <string_view>

namespace safefile {

// Writes data to a temporary file beside path, flushes it to disk and renames
// it over path. On any failure the old file stays as it was, the temporary
// file is removed and false is returned with a reason in *error.
bool WriteAtomically(const std::string& path, std::string_view data, std::string* error = nullptr);

// Reads a whole file as bytes. False when it cannot be opened or read.
bool ReadAll(const std::string& path, std::string* out);

bool Exists(const std::string& path);

}  // namespace safefile
