#include "platform/trace.h"

#include <cstdarg>

namespace trace {
namespace detail {
std::FILE* streams[StreamCount] = {nullptr, nullptr};

void Write(std::FILE* f, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(f, fmt, ap);
  va_end(ap);
}
}  // namespace detail

bool Open(Stream s, const std::string& path, bool append) {
  Close(s);
  std::FILE* f = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (!f) return false;
  std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
  detail::streams[s] = f;
  return true;
}

void Close(Stream s) {
  if (detail::streams[s]) {
    std::fclose(detail::streams[s]);
    detail::streams[s] = nullptr;
  }
}

void CloseAll() {
  for (int s = 0; s < StreamCount; ++s) Close(static_cast<Stream>(s));
}

bool IsOpen(Stream s) { return detail::streams[s] != nullptr; }

void Flush(Stream s) {
  if (detail::streams[s]) std::fflush(detail::streams[s]);
}

}  // namespace trace
