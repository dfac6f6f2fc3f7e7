#include "files/killer_convert.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "engine/board.h"
#include "files/reader.h"
#include "platform/msgbox.h"
#include "platform/safe_file.h"
#include "platform/textio.h"

namespace {

// Cage numbers of the record being converted.
int cageno[kAxis][kAxis];

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal integer at text[*pos] (optional sign), as formatted reading takes it.
bool TakeInt(std::string_view text, size_t* pos, int* v) {
  size_t i = *pos;
  bool neg = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
  if (i >= text.size() || !IsDigit(text[i])) return false;
  long long n = 0;
  while (i < text.size() && IsDigit(text[i])) {
    if (n < 100000000) n = n * 10 + (text[i] - '0');
    ++i;
  }
  *v = static_cast<int>(neg ? -n : n);
  *pos = i;
  return true;
}

enum class Scan { Ok, End, NotNumber };

// The next whitespace-separated number of a grid.
Scan NextNumber(std::string_view text, size_t* pos, int* v) {
  while (*pos < text.size() && IsSpace(text[*pos])) ++*pos;
  if (*pos >= text.size()) return Scan::End;
  if (!TakeInt(text, pos, v)) return Scan::NotNumber;
  if (*pos < text.size() && !IsSpace(text[*pos])) return Scan::NotNumber;
  return Scan::Ok;
}

// "%d %d" of a line: how many of the two numbers it holds.
int SizeNumbers(const std::string& line, int* w, int* h) {
  size_t i = 0;
  while (i < line.size() && IsSpace(line[i])) ++i;
  if (!TakeInt(line, &i, w)) return 0;
  while (i < line.size() && IsSpace(line[i])) ++i;
  return TakeInt(line, &i, h) ? 2 : 1;
}

std::string Format(const char* fmt, int a) {
  char buf[32];
  std::snprintf(buf, sizeof buf, fmt, a);
  return buf;
}

std::string Format2(const char* fmt, int a, int b) {
  char buf[48];
  std::snprintf(buf, sizeof buf, fmt, a, b);
  return buf;
}

// h rows of w values, each value fmt followed by a blank, the last of a row
// without the blank and with a line end.
template <class F>
void Grid(std::string* out, int w, int h, const char* fmt, F value) {
  for (int y = 1; y <= h; ++y)
    for (int x = 1; x <= w; ++x) {
      *out += Format(fmt, value(x, y));
      *out += x < w ? " " : "\n";
    }
}

// A title line the reader takes as one line: at most 118 bytes and its line
// end, cut before a character that would not fit whole.
std::string TitleLine(const std::string& line) {
  constexpr size_t kMaxTitle = 118;
  if (line.size() <= kMaxTitle) return line + "\n";
  size_t cut = 0;
  if (textio::IsValidUtf8(line)) {
    cut = kMaxTitle;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  } else {
    // CP932: a lead byte and its trail byte stay together.
    for (size_t i = 0; i < kMaxTitle;) {
      const auto b = static_cast<unsigned char>(line[i]);
      const size_t n = ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
      if (i + n > kMaxTitle) break;
      i += n;
      cut = i;
    }
  }
  return line.substr(0, cut) + "\n";
}

bool Fail(std::string* error, const char* msg) {
  *error = msg;
  return false;
}

}  // namespace

bool ConvertOutsideKillerText(std::string_view text, KillerConversion* out, std::string* error) {
  *out = KillerConversion{};
  std::string title;
  int w = 0, h = 0;
  std::vector<int> totals, solution;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string line(text.substr(pos, end - pos));
    pos = end < text.size() ? end + 1 : end;
    if (line.empty() || line[0] == ' ' || line[0] == '\r') continue;
    if (line.size() >= 2 && line[0] == 's' && line[1] == 'u') {
      // The record is a killer whatever letter the title has.
      std::string head = line;
      if (head.size() < 7 || head[6] != 'k') head = head.rfind("sudoku", 0) == 0 ? head.insert(6, "k") : "sudokuk " + head;
      title = TitleLine(head);
      continue;
    }
    // A size line: one number keeps the previous height.
    if (SizeNumbers(line, &w, &h) == 0) continue;
    if (w >= kAxis || h >= kAxis) return Fail(error, kMsgTooLarge);
    const bool convert = w == 9 && h >= 1;
    const int cells = w > 0 && h > 0 ? w * h : 0;
    totals.assign(static_cast<size_t>(cells), 0);
    solution.assign(static_cast<size_t>(cells), 0);
    for (int grid = 0; grid < 3; ++grid)
      for (int c = 0; c < cells; ++c) {
        int v = 0;
        Scan s = NextNumber(text, &pos, &v);
        if (s == Scan::End) return Fail(error, kMsgTruncated);
        if (s == Scan::NotNumber) return Fail(error, kMsgNotNumber);
        if (grid == 0) totals[static_cast<size_t>(c)] = v;
        if (grid == 1 && convert) cageno[c % w + 1][c / w + 1] = v;
        if (grid == 2) solution[static_cast<size_t>(c)] = v;
      }
    if (!convert) continue;
    const int k = ++out->converted;
    auto at = [w](const std::vector<int>& g, int x, int y) { return g[static_cast<size_t>((y - 1) * w + (x - 1))]; };
    std::string& p = out->problems;
    p += title.empty() ? Format("sudokuk %03d\n", k) : title;
    p += Format2("%2d %2d\n", w, h);
    Grid(&p, w, h, "%2d", [&](int x, int y) { return at(totals, x, y); });
    Grid(&p, w, h, "%d", [&](int x, int y) { return y < h && cageno[x][y] != cageno[x][y + 1] ? 1 : 0; });
    Grid(&p, w, h, "%d", [&](int x, int y) { return x < w && cageno[x][y] != cageno[x + 1][y] ? 1 : 0; });
    std::string& a = out->answers;
    a += Format("sudokuk %03d\n", k);
    // The answer reader skips lines that begin with a blank: no padding here.
    a += Format2("%d %d\n", w, h);
    Grid(&a, w, h, "%d", [&](int x, int y) { return at(solution, x, y); });
  }
  return true;
}

bool ConvertOutsideKillerFile(const std::string& path) {
  const std::string problemsPath = path + "x";
  const std::string answersPath = path + "y";
  std::string text;
  KillerConversion conv;
  std::string error;
  bool whole = false;
  // An input that cannot be read leaves the outputs of an earlier run whole.
  if (!textio::ReadTextFile(path, &text)) {
    ui::MessageBox(std::string(kMsgCannotOpen) + path);
    return false;
  }
  whole = ConvertOutsideKillerText(text, &conv, &error);
  // Both outputs are written even when the input fails part way: what was
  // converted up to there.
  for (const auto& [out, data] : {std::pair{problemsPath, &conv.problems}, std::pair{answersPath, &conv.answers}}) {
    if (!safefile::WriteAtomically(out, *data)) {
      ui::MessageBox(std::string(kMsgCannotOpen) + out);
      return false;
    }
  }
  if (!whole) {
    ui::MessageBox(error);
    return false;
  }
  return true;
}
