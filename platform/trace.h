// Developer trace streams: the debug log and the generation log.
// Both are closed in the public edition; every call is then a no-op.
#pragma once

#include <cstdio>
#include <string>

namespace trace {

enum Stream { Debug = 0, Gen = 1, StreamCount = 2 };

// Opens a stream for writing (truncating, as the developer edition does at view
// construction). Returns false when the file cannot be created.
bool Open(Stream s, const std::string& path, bool append = false);
void Close(Stream s);
void CloseAll();
bool IsOpen(Stream s);
void Flush(Stream s);

namespace detail {
extern std::FILE* streams[StreamCount];
void Write(std::FILE* f, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
}  // namespace detail

}  // namespace trace

// One formatted line (or fragment) to the debug log "debug_.txt".
#define TRACE_DEBUG(...)                                                             \
  do {                                                                               \
    if (::trace::detail::streams[::trace::Debug])                                    \
      ::trace::detail::Write(::trace::detail::streams[::trace::Debug], __VA_ARGS__); \
  } while (0)

// One formatted line (or fragment) to the generation log "monkaichk.dat".
#define TRACE_GEN(...)                                                             \
  do {                                                                             \
    if (::trace::detail::streams[::trace::Gen])                                    \
      ::trace::detail::Write(::trace::detail::streams[::trace::Gen], __VA_ARGS__); \
  } while (0)
