#include "platform/trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

#include <set>

#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/safe_file.h"

namespace trace {
namespace detail {
std::FILE* streams[StreamCount] = {nullptr, nullptr};
bool live[StreamCount] = {false, false};

void Write(std::FILE* f, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(f, fmt, ap);
  va_end(ap);
}
}  // namespace detail

namespace {

std::uint64_t limit = static_cast<std::uint64_t>(kDefaultLimitMB) << 20;

// A log file behind a stdio stream: every byte the stream hands over is
// counted against the limit.
struct LogFile {
  int fd = -1;
  std::uint64_t size = 0;   // bytes in the file
  std::uint64_t limit = 0;
  bool endsLine = true;     // the file is empty or ends with a line end
  bool cut = false;
  bool* live = nullptr;     // a stream's flag, cleared at the cut
};

void MarkCut(LogFile* lf) {
  lf->cut = true;
  if (lf->live) *lf->live = false;
}

bool Put(LogFile* lf, const char* p, size_t n) {
  // Also keeps p[n - 1] from reading before the buffer.
  if (n == 0) return true;
  if (!safefile::WriteAll(lf->fd, std::string_view(p, n))) return false;
  lf->size += n;
  lf->endsLine = p[n - 1] == '\n';
  return true;
}

// Room for lines before the cut line (and a line end ahead of it).
std::uint64_t Room(const LogFile& lf) {
  // The reserve is measured with the same limit that the line will print, since its digits change
  // the length.
  const std::uint64_t tail = CutLine(lf.limit).size() + 1;
  return lf.limit > tail ? lf.limit - tail : 0;
}

ssize_t LogWrite(void* cookie, const char* buf, size_t n) {
  LogFile* lf = static_cast<LogFile*>(cookie);
  if (lf->cut) return static_cast<ssize_t>(n);
  const std::uint64_t room = Room(*lf);
  if (lf->size + n <= room) return Put(lf, buf, n) ? static_cast<ssize_t>(n) : -1;
  size_t take = room > lf->size ? static_cast<size_t>(room - lf->size) : 0;
  while (take > 0 && buf[take - 1] != '\n') --take;
  if (!Put(lf, buf, take)) return -1;
  std::string tail = lf->endsLine ? "" : "\n";
  tail += CutLine(lf->limit);
  MarkCut(lf);
  if (!Put(lf, tail.data(), tail.size())) return -1;
  return static_cast<ssize_t>(n);
}

int LogClose(void* cookie) {
  LogFile* lf = static_cast<LogFile*>(cookie);
  const int r = ::close(lf->fd);
  // The stream owns the LogFile, and fclose ends both.
  delete lf;
  return r;
}

// A log file held to the limit; live, when given, is set while it takes lines.
std::FILE* OpenHeld(const std::string& path, bool append, bool* live) {
  // A write-protected log is left alone, for root too.
  if (!safefile::MayWrite(path)) return nullptr;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0666);
  if (fd < 0) return nullptr;
  LogFile* lf = new LogFile;
  lf->fd = fd;
  lf->limit = limit;
  struct stat st;
  if (append && ::fstat(fd, &st) == 0 && st.st_size > 0) {
    lf->size = static_cast<std::uint64_t>(st.st_size);
    char last = '\n';
    const int rd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (rd >= 0) {
      if (::pread(rd, &last, 1, st.st_size - 1) != 1) last = '\n';
      ::close(rd);
    }
    lf->endsLine = last == '\n';
    lf->cut = lf->size > Room(*lf);
  }
  cookie_io_functions_t io = {nullptr, LogWrite, nullptr, LogClose};
  std::FILE* f = ::fopencookie(lf, "w", io);
  if (!f) {
    ::close(fd);
    delete lf;
    return nullptr;
  }
  if (live) {
    lf->live = live;
    *live = !lf->cut;
  }
  return f;
}

}  // namespace

std::uint64_t ProfileLimit() {
  const int mb = ui::GetProfileInt(kLimitSection, kLimitKey, kDefaultLimitMB);
  // Widened before the shift, since 4096 MB would not fit in 32 bits.
  return static_cast<std::uint64_t>(mb > 0 ? mb : kDefaultLimitMB) << 20;
}

void SetLimit(std::uint64_t bytes) { limit = bytes; }
std::uint64_t Limit() { return limit; }

std::string CutLine(std::uint64_t bytes) {
  return "■ログは上限の " + std::to_string(bytes) + " バイトに達したため、ここで打ち切りました。\n";
}

std::FILE* OpenLog(const std::string& path, bool append) { return OpenHeld(path, append, nullptr); }

std::FILE* OpenLogOrSay(const std::string& path) {
  // Logs whose last open failed and was told.
  static std::set<std::string> told;
  std::FILE* f = OpenHeld(path, true, nullptr);
  if (f) {
    told.erase(path);
  } else if (told.insert(path).second) {
    ui::MessageBox("can not open the File! File neme=" + path);
  }
  return f;
}

bool Open(Stream s, const std::string& path, bool append) {
  Close(s);
  std::FILE* f = OpenHeld(path, append, &detail::live[s]);
  if (!f) return false;
  std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
  detail::streams[s] = f;
  return true;
}

void Close(Stream s) {
  if (detail::streams[s]) {
    detail::live[s] = false;
    std::fclose(detail::streams[s]);
    detail::streams[s] = nullptr;
  }
}

void CloseAll() {
  for (int s = 0; s < StreamCount; ++s) Close(static_cast<Stream>(s));
}

void Flush(Stream s) {
  if (detail::streams[s]) std::fflush(detail::streams[s]);
}

}  // namespace trace
