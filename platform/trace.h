// Developer trace streams: the debug log and the generation log, and the
// other developer logs that grow with every run. Both streams are closed in
// the public edition; every call is then a no-op.
//
// Every log is held to a size limit: the write that would take it past the
// limit is cut after its last whole line that fits, a last line saying the
// log was cut follows, and the log takes nothing more while it stays open.
// A debug or generation log cut so counts as closed from then on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace trace {

enum Stream { Debug = 0, Gen = 1, StreamCount = 2 };

// Opens a stream for writing (truncating, as the developer edition does at view
// construction). Returns false when the file cannot be created or is
// write-protected.
bool Open(Stream s, const std::string& path, bool append = false);
void Close(Stream s);
void CloseAll();
// True while the stream is open and its log takes lines (not cut at the
// limit): the one test of "is this log open", on which every path that
// leaves out work nobody would read decides.
inline bool IsOpen(Stream s);
void Flush(Stream s);

// The size limit of the logs, in the profile: section "Settings", key
// "LogLimitMB" (megabytes); 256 when unset or not above 0.
inline constexpr const char* kLimitSection = "Settings";
inline constexpr const char* kLimitKey = "LogLimitMB";
inline constexpr int kDefaultLimitMB = 256;
std::uint64_t ProfileLimit();

// The limit of logs opened from now on, in bytes (256 MB until set).
void SetLimit(std::uint64_t bytes);
std::uint64_t Limit();

// The last line of a log cut at the limit.
std::string CutLine(std::uint64_t limit);

// Opens a log file held to the limit: afresh, or appended to (a file that
// has no room left, one cut before, takes nothing). Closed with fclose.
// Null when the file cannot be opened or is write-protected (by its mode
// bits, for root too).
std::FILE* OpenLog(const std::string& path, bool append);

// OpenLog appending; a failed open shows "can not open the File! File neme="
// with the path, once until an open of the same log succeeds again (a log
// opened for every try of a run is not told of for every try).
std::FILE* OpenLogOrSay(const std::string& path);

namespace detail {
extern std::FILE* streams[StreamCount];
// False once the stream is closed or its log was cut.
extern bool live[StreamCount];
void Write(std::FILE* f, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
}  // namespace detail

inline bool IsOpen(Stream s) { return detail::live[s]; }

}  // namespace trace

// One formatted line (or fragment) to the debug log "debug_.txt".
#define TRACE_DEBUG(...)                                                             \
  do {                                                                               \
    if (::trace::IsOpen(::trace::Debug))                                             \
      ::trace::detail::Write(::trace::detail::streams[::trace::Debug], __VA_ARGS__); \
  } while (0)

// One formatted line (or fragment) to the generation log "monkaichk.dat".
#define TRACE_GEN(...)                                                             \
  do {                                                                             \
    if (::trace::IsOpen(::trace::Gen))                                             \
      ::trace::detail::Write(::trace::detail::streams[::trace::Gen], __VA_ARGS__); \
  } while (0)
