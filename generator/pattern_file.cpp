#include "generator/pattern_file.h"

#include <cctype>
#include <climits>
#include <cstring>

#include "engine/board.h"
#include "files/loader.h"
#include "generator/grid.h"
#include "generator/patterns.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/textio.h"

namespace {

constexpr const char* kMsgCannotOpen = "can not open the File! File neme=";

// Reads the text as the runtime's line and formatted reading would: lines of
// at most 79 characters, numbers across line ends.
class Scanner {
 public:
  explicit Scanner(const std::string& t) : t_(t) {}
  bool AtEnd() const { return pos_ >= t_.size(); }
  // The next line without its line end; a line longer than 79 characters
  // is read in pieces.
  std::string Line() {
    std::string s;
    while (pos_ < t_.size() && s.size() < 79) {
      char c = t_[pos_++];
      if (c == '\n') return s;
      s += c;
    }
    if (pos_ < t_.size() && t_[pos_] == '\n' && s.size() == 79) ++pos_;
    return s;
  }
  // "%d": false (nothing consumed but blanks) when no number stands here.
  bool Int(int* v) { return ParseInt(t_, &pos_, v); }
  void SkipBlanks() { SkipSpace(t_, &pos_); }

  static void SkipSpace(const std::string& s, size_t* p) {
    while (*p < s.size() && std::isspace(static_cast<unsigned char>(s[*p]))) ++*p;
  }
  static bool ParseInt(const std::string& s, size_t* p, int* v) {
    SkipSpace(s, p);
    size_t q = *p;
    bool neg = false;
    if (q < s.size() && (s[q] == '+' || s[q] == '-')) neg = s[q++] == '-';
    if (q >= s.size() || !std::isdigit(static_cast<unsigned char>(s[q]))) return false;
    long long n = 0;
    while (q < s.size() && std::isdigit(static_cast<unsigned char>(s[q]))) {
      if (n < INT_MAX) n = n * 10 + (s[q] - '0');
      ++q;
    }
    if (n > INT_MAX) n = INT_MAX;
    *v = static_cast<int>(neg ? -n : n);
    *p = q;
    return true;
  }

 private:
  const std::string& t_;
  size_t pos_ = 0;
};

// The file as read, committed only when it is accepted.
struct PatternStage {
  int params[kPatternParams];
  int layouts[kMaxLayouts + 1][kLayoutAxis][kLayoutAxis];
  int count;
  int fixed[kLayoutAxis][kLayoutAxis];
  int hasFixed;
  int side;
  int repeat;
  bool hasRepeat;
};
PatternStage stage;

// Reads rows y = 1..n of n values "%d " into grid[x][y]; stops at the first
// thing that is not a number, the rest staying 0.
template <typename Grid>
void ReadGrid(Scanner& sc, int n, Grid& grid) {
  for (int y = 1; y <= n; ++y)
    for (int x = 1; x <= n; ++x) {
      int v;
      if (!sc.Int(&v)) return;
      grid[x][y] = v;
      sc.SkipBlanks();
    }
}

bool Readable(const std::string& path, std::string* text) {
  if (textio::ReadTextFile(path, text)) return true;
  ui::MessageBox(std::string(kMsgCannotOpen) + path);
  return false;
}

}  // namespace

int ReadReductionPatternText(const std::string& text) {
  std::memset(&stage, 0, sizeof stage);
  bool badIndex = false, tooMany = false;
  Scanner sc(text);
  while (!sc.AtEnd()) {
    const std::string line = sc.Line();
    if (line.empty()) continue;
    const char key = line[0];
    if (key == 's') {
      // " %s %d %d %d": the first word is skipped.
      size_t p = 0;
      Scanner::SkipSpace(line, &p);
      while (p < line.size() && !std::isspace(static_cast<unsigned char>(line[p]))) ++p;
      int c = 0, n = 0, r = 0;
      if (!Scanner::ParseInt(line, &p, &c)) c = 0;
      if (!Scanner::ParseInt(line, &p, &n) || n < 1 || n > kMaxPatternSide) {
        ui::MessageBox(kMsgPatternSide);
        return 0;
      }
      stage.side = n;
      if (Scanner::ParseInt(line, &p, &r)) {
        stage.repeat = r;
        stage.hasRepeat = true;
      }
      for (int i = 0; i < c; ++i) {
        int index, value;
        if (!sc.Int(&index) || !sc.Int(&value)) break;
        if (index < 0 || index >= kPatternParams) {
          badIndex = true;
          continue;
        }
        stage.params[index] = value;
      }
    } else if (key == 'p' || key == 'k') {
      if (stage.side < 1) {
        ui::MessageBox(kMsgPatternSide);
        return 0;
      }
      if (key == 'k') {
        std::memset(stage.fixed, 0, sizeof stage.fixed);
        stage.hasFixed = 1;
        ReadGrid(sc, stage.side, stage.fixed);
      } else if (stage.count >= kMaxLayouts) {
        // Read past it all the same, so its rows are not taken for lines.
        static int spare[kLayoutAxis][kLayoutAxis];
        tooMany = true;
        ReadGrid(sc, stage.side, spare);
      } else {
        ++stage.count;
        ReadGrid(sc, stage.side, stage.layouts[stage.count]);
      }
    }
  }
  if (stage.side < 1) {
    ui::MessageBox(kMsgPatternSide);
    return 0;
  }

  std::memcpy(ptnparam, stage.params, sizeof ptnparam);
  std::memset(genptn, 0, sizeof genptn);
  std::memcpy(genptn, stage.layouts, sizeof stage.layouts);
  genptnn = stage.count;
  if (stage.hasRepeat) repeatn = stage.repeat;
  vflags.fukugoc = 0;
  ansfilec = 1;
  seigenc = stage.hasFixed;
  std::memset(ptnseigen, 0, sizeof ptnseigen);
  for (int x = 1; x <= stage.side; ++x)
    for (int y = 1; y <= stage.side; ++y) ptnseigen[x][y] = stage.fixed[x][y];
  NN = NX = NY = stage.side;
  NB = NN == 16 ? 4 : NN == 25 ? 5 : 3;
  SetBoxGeometry();
  if (badIndex) ui::MessageBox(kMsgPatternIndex);
  if (tooMany) ui::MessageBox(kMsgPatternTooMany);
  return 1;
}

int ReadReductionPatternPath(const std::string& path) {
  std::string text;
  if (!Readable(path, &text)) return 0;
  return ReadReductionPatternText(text);
}

int LoadReductionPatternFile() {
  ui::FileDialogSpec spec;
  spec.title = kTitleReductionPattern;
  spec.filter = kFilterText;
  spec.mustExist = true;
  auto chosen = ui::ChooseFile(spec);
  if (!chosen) return 0;
  return ReadReductionPatternPath(*chosen);
}

int ReadColourPatternText(const std::string& text) {
  Scanner sc(text);
  int n = 0;
  bool tooMany = false;
  // Read into a stage: a refused file leaves the maps as they were.
  static int maps[kMaxColourMaps + 1][10][10];
  static int spare[10][10];
  while (!sc.AtEnd()) {
    const std::string line = sc.Line();
    if (line.empty() || (line[0] != 'b' && line[0] != 's')) continue;
    // Two numbers after the first word, on the header line ("b 1 1") or
    // after it ("b1" and a line "9 9"); they are not used.
    size_t p = 0;
    Scanner::SkipSpace(line, &p);
    while (p < line.size() && !std::isspace(static_cast<unsigned char>(line[p]))) ++p;
    int header = 0, ignored;
    while (header < 2 && Scanner::ParseInt(line, &p, &ignored)) ++header;
    while (header < 2 && sc.Int(&ignored)) ++header;
    int (*map)[10] = spare;
    if (n >= kMaxColourMaps) {
      tooMany = true;
    } else {
      ++n;
      map = maps[n];
    }
    std::memset(map, 0, sizeof(int) * 10 * 10);
    ReadGrid(sc, 9, map);
    int sum = 0;
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) {
        if (map[x][y] < 0 || map[x][y] > kMaxColour) {
          ui::MessageBox(kMsgColourPatternValue);
          return 0;
        }
        sum += map[x][y];
      }
    if (map == spare) continue;
    if (sum % 9 != 0) ui::MessageBox(kMsgColourMapCount);
  }
  if (n > 0) std::memcpy(colmap[1], maps[1], sizeof(int) * 10 * 10 * n);
  colmapn = n;
  colmapnext = n > 0 ? 1 : 0;
  if (tooMany) ui::MessageBox(kMsgColourTooMany);
  if (n == 0) ui::MessageBox(kMsgNotPatternFile);
  return n;
}

int ReadColourPatternPath(const std::string& path) {
  std::string text;
  if (!Readable(path, &text)) return 0;
  return ReadColourPatternText(text);
}

int ReadColourPatternFile() {
  ui::FileDialogSpec spec;
  spec.title = kTitleColourPattern;
  spec.filter = kFilterText;
  spec.mustExist = true;
  auto chosen = ui::ChooseFile(spec);
  if (!chosen) return 0;
  return ReadColourPatternPath(*chosen);
}
