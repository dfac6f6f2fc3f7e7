/*
 * Turns file bytes into clean text, splits it into lines, prepares it for display and formats
 * strings. ReadTextFile passes the raw bytes through NormalizeText, and SplitLines expects that
 * result because it knows only LF. Decoding happens separately in ToDisplayUtf8, so the text read
 * keeps its original encoding.
 */
#include "platform/textio.h"

#include <iconv.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include "platform/safe_file.h"

namespace textio {

std::string NormalizeText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\x1a') break;
    // A CR not followed by LF stays, so "a\r\r\n" becomes "a\r\n".
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    out.push_back(c);
  }
  return out;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Text ending in LF adds no empty last line: "a\n" gives one line, "a\n\nb" three and empty text
  // none.
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

bool ReadTextFile(const std::string& path, std::string* out) {
  std::string raw;
  if (!safefile::ReadAll(path, &raw)) return false;
  *out = NormalizeText(raw);
  return true;
}

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xE6 shifted right by 4 is 14, so 3 bytes. A stray
    // continuation byte gives 0 and fails.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (int k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    // 0xC0 and 0xC1 could only spell ASCII characters in two bytes, which UTF-8 forbids.
    if (len == 2 && c < 0xC2) return false;
    i += len;
  }
  return true;
}

std::string ToDisplayUtf8(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  iconv_t cd = iconv_open("UTF-8", "CP932");
  // Without a converter the bytes are returned unchanged.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(bytes);
  std::string out;
  std::string in(bytes);
  char* inp = in.data();
  size_t inleft = in.size();
  char buf[1024];
  while (inleft > 0) {
    char* outp = buf;
    size_t outleft = sizeof buf;
    size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
    out.append(buf, static_cast<size_t>(outp - buf));
    // E2BIG only means that buf is full. Its contents are already appended, so the next round
    // continues with an empty buffer.
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      // Undecodable byte: show a replacement mark and go on.
      out.append("\xEF\xBF\xBD");
      // Skipping one byte guarantees progress after an error.
      ++inp;
      --inleft;
    }
  }
  iconv_close(cd);
  return out;
}

namespace {

void VAppendf(std::string* s, const char* fmt, va_list ap) {
  char buf[512];
  va_list again;
  // The first vsnprintf uses up ap, so a second pass needs its own copy.
  va_copy(again, ap);
  const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  // n leaves out the terminating zero, so up to 511 characters fit. An error or empty result
  // appends nothing.
  if (n > 0 && static_cast<size_t>(n) < sizeof buf) {
    s->append(buf, static_cast<size_t>(n));
  } else if (n > 0) {
    const size_t at = s->size();
    // One extra byte holds the terminating zero and is cut off below: for n = 600 the string grows
    // by 601, then shrinks to 600. Arguments must not point into *s, because growing may move its
    // buffer.
    s->resize(at + static_cast<size_t>(n) + 1);
    std::vsnprintf(s->data() + at, static_cast<size_t>(n) + 1, fmt, again);
    s->resize(at + static_cast<size_t>(n));
  }
  va_end(again);
}

}  // namespace

void Appendf(std::string* s, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  VAppendf(s, fmt, ap);
  va_end(ap);
}

std::string Format(const char* fmt, ...) {
  std::string s;
  va_list ap;
  va_start(ap, fmt);
  VAppendf(&s, fmt, ap);
  va_end(ap);
  return s;
}

}  // namespace textio
