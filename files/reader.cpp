/*
 * Turns the text of collection, own-puzzle and answer files into records in memory and copies
 * parsed records into the shared coll tables. One Cursor walks the text; ParseCollectionText takes
 * it line by line until a header or size line turns up, then hands the same Cursor to ParseSingle,
 * ParseCompound or ParseTail, which read on number by number and leave it just behind the last
 * value. A failure returns false with a message in *error, and the output may then hold a
 * half-read record. Parsing leaves coll untouched; CommitRecords fills it, so a caller can parse
 * first and commit after success.
 */
#include "files/reader.h"

#include <algorithm>
#include <climits>

#include "platform/trace.h"

// One character per cell value: 7 gives '7', 10 gives 'a', 25 gives 'p', -1 gives 'x'. A value
// outside -1..25 becomes a blank, which TextToValue reads back as 0, so such a value does not
// survive the round trip.
char ValueToChar(int v) {
  if (v >= 0 && v <= 9) return static_cast<char>('0' + v);
  if (v >= 10 && v <= 25) return static_cast<char>('a' + (v - 10));
  if (v == -1) return 'x';
  return ' ';
}

std::string ValueToText(int v) { return std::string(1, ValueToChar(v)); }

// Inverse of ValueToChar for -1..25. Any other character, the blank included, counts as an empty
// cell (0) and not as an error.
int TextToValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'p') return c - 'a' + 10;
  if (c == 'x') return -1;
  return 0;
}

namespace {

// Leading decimal number of a text as the runtime's atoi reads it; 0 when none.
int LeadingNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  long long v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    v = v * 10 + (s[i++] - '0');
    // Clamping after each digit keeps v far from the limit of long long, however many digits the
    // text has.
    if (v > INT_MAX) v = INT_MAX;
  }
  return static_cast<int>(neg ? -v : v);
}

}  // namespace

// Splits a cell such as "12+" into the number 12 and the operator "+". Without an operator the
// result is empty and the whole token is read as a number; with nothing before the operator the
// number is 0.
std::string SplitOperatorToken(const std::string& token, int* number) {
  // The order of this list decides, not the position in the token: if a token holds both '-' and
  // '+', it is cut at the '+'.
  for (char op : {'+', '-', '*', '/'}) {
    auto at = token.find(op);
    if (at != std::string::npos) {
      *number = LeadingNumber(std::string_view(token).substr(0, at));
      return std::string(1, op);
    }
  }
  *number = LeadingNumber(token);
  return std::string();
}

// The result is empty both when part is missing and when text begins with it; a caller cannot tell
// the two apart.
std::string LeftOfSubstring(const std::string& text, const std::string& part) {
  auto at = text.find(part);
  if (at == std::string::npos) return std::string();
  return text.substr(0, at);
}

namespace {

constexpr size_t kLineLimit = kLineBytes;  // bytes examined per line read

inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Eof means that only white space was left, Bad that something else than a fitting number stood
// there. ScanFail turns the two into different messages.
enum class Scan { Ok, Eof, Bad };

// Reads lines and numbers from one buffer the way buffered text reading does:
// numbers continue from wherever the last read stopped.
class Cursor {
 public:
  // Keeps a view and no copy, so the text must outlive the Cursor.
  explicit Cursor(std::string_view t) : t_(t) {}

  // The line keeps its '\n'. A line longer than kLineLimit comes in pieces, the rest being
  // returned by the next call as a line of its own. False is returned only at the end of the text,
  // with *line unchanged.
  bool ReadLine(std::string* line) {
    if (pos_ >= t_.size()) return false;
    line->clear();
    while (pos_ < t_.size() && line->size() < kLineLimit) {
      char c = t_[pos_++];
      line->push_back(c);
      if (c == '\n') break;
    }
    return true;
  }

  // Skips white space, line ends included, so a grid may be broken into lines anywhere. *v is set
  // only on Ok. On Bad the position stays at the start of the offending text. Reading stops behind
  // the last digit: "12a" gives 12 and leaves the 'a' for the next read.
  Scan Int(int* v) {
    SkipSpace();
    if (pos_ >= t_.size()) return Scan::Eof;
    size_t i = pos_;
    bool neg = false;
    if (t_[i] == '+' || t_[i] == '-') neg = t_[i++] == '-';
    size_t digits = i;
    long long n = 0;
    while (i < t_.size() && t_[i] >= '0' && t_[i] <= '9') {
      n = n * 10 + (t_[i++] - '0');
      // Tested at each digit, so n cannot overflow. The bound is on the magnitude, hence
      // -2147483648 is Bad too.
      if (n > INT_MAX) return Scan::Bad;
    }
    if (i == digits) return Scan::Bad;
    pos_ = i;
    *v = static_cast<int>(neg ? -n : n);
    return Scan::Ok;
  }

  Scan Token(std::string* s) {
    SkipSpace();
    if (pos_ >= t_.size()) return Scan::Eof;
    s->clear();
    while (pos_ < t_.size() && !IsSpace(t_[pos_])) s->push_back(t_[pos_++]);
    return Scan::Ok;
  }

  // Goes back to the start of the whole text, not of the current line.
  void Rewind() { pos_ = 0; }

  // True when nothing but blanks and line ends is left.
  bool AtEnd() const {
    size_t i = pos_;
    while (i < t_.size() && IsSpace(t_[i])) ++i;
    return i >= t_.size();
  }

  // True when the next non-empty line opens a record (or the text ends there).
  bool HeaderOrEndNext() const {
    size_t i = pos_;
    while (i < t_.size() && IsSpace(t_[i])) ++i;
    if (i >= t_.size()) return true;
    size_t line = i;
    while (line > 0 && t_[line - 1] != '\n') --line;
    // The "su" must stand in the first column, matching the header test in ParseCollectionText; an
    // indented "su" is no header. The position is not moved, so this can be asked between any two
    // reads.
    return line == i && t_.substr(i, 2) == "su";
  }

 private:
  void SkipSpace() {
    while (pos_ < t_.size() && IsSpace(t_[pos_])) ++pos_;
  }
  std::string_view t_;
  size_t pos_ = 0;
};

bool IsEmptyLine(const std::string& line) { return line.empty() || line[0] == '\r' || line[0] == '\n'; }

// Two numbers at the start of a line, as "%d %d" reads them.
bool TwoNumbers(const std::string& line, int* a, int* b) {
  Cursor c(line);
  return c.Int(a) == Scan::Ok && c.Int(b) == Scan::Ok;
}

// Text after the two numbers is ignored. *d1 and *d2 may have been written even when the result is
// false.
bool SizeLine(const std::string& line, int* d1, int* d2) {
  return TwoNumbers(line, d1, d2) && *d1 >= 1 && *d2 >= 1;
}

bool Fail(std::string* error, const char* msg) {
  *error = msg;
  return false;
}

bool ScanFail(Scan s, std::string* error) { return Fail(error, s == Scan::Eof ? kMsgTruncated : kMsgNotNumber); }

// Reads n numbers into out, counting zeros.
bool ReadValues(Cursor& cur, int n, std::vector<int>* out, int* zeros, std::string* error) {
  for (int i = 0; i < n; ++i) {
    int v = 0;
    Scan s = cur.Int(&v);
    if (s != Scan::Ok) return ScanFail(s, error);
    if (v == 0 && zeros) ++*zeros;
    out->push_back(v);
  }
  return true;
}

// Extra grid (even, colour, couple): values 0..5.
bool ReadExtraGrid(Cursor& cur, int n, std::vector<int>* out, std::string* error) {
  // out may already hold the grids of earlier sub-grids; only the values added by this call are
  // held to 0..5.
  size_t from = out->size();
  if (!ReadValues(cur, n, out, nullptr, error)) return false;
  for (size_t i = from; i < out->size(); ++i)
    if ((*out)[i] < 0 || (*out)[i] > 5) return Fail(error, kMsgExtraGridValue);
  return true;
}

void TraceBlock(int p, int zeros, int s, bool arithmetic, bool inequality) {
  // Guards the division by s below. With 81 cells and 51 zeros the line reports 30 givens and 37
  // percent.
  if (s <= 0) return;
  if (arithmetic) zeros = 0;
  if (inequality)
    TRACE_DEBUG("No.=%3d,suti0=%3d ,ﾋﾝﾄ数=%3d NN*NN=%3d ﾋﾝﾄ率=%3d ％ yoko=%3d tate=%3d yoko+tate=%3d\n", p, zeros,
                s - zeros, s, (s - zeros) * 100 / s, 0, 0, 0);
  else
    TRACE_DEBUG("No.=%3d,suti0=%3d ,ﾋﾝﾄ数=%3d NN*NN=%3d ﾋﾝﾄ率=%3d ％\n", p, zeros, s - zeros, s,
                (s - zeros) * 100 / s);
}

bool HasBorderGrids(int type) {
  return type == kTypeIrregular || type == kTypeKiller || type == kTypeInequalityBoxed || type == kTypeJoint ||
         type == kTypeArithmetic;
}

bool HasExtraGrid(int type) { return type == kTypeEven || type == kTypeColour || type == kTypeCouple; }

// The blocks of a single-grid record after its size line.
bool ParseSingle(Cursor& cur, int d1, int d2, int p, ParsedRecord* r, std::string* error) {
  const int t = r->type;
  if (IsLatticeType(t)) {
    // Lattice records have cells at every second position with signs between them, so a side of 17
    // stands for 17 / 2 + 1 = 9 cells.
    r->w = d1, r->h = d2, r->nx = d1 / 2 + 1, r->ny = d2 / 2 + 1;
  } else {
    // A size line "6 9" gives w 9, h 6, nx 6 and ny 9.
    r->w = std::max(d1, d2), r->h = std::min(d1, d2), r->nx = d1, r->ny = d2;
  }
  // Has to come before the product below: it bounds both d1 and d2, whichever of them became w.
  if (r->w > NMAX || r->h > NMAX) return Fail(error, kMsgTooLarge);
  const int n = d1 * d2;
  r->ban.clear();
  // One entry for each cell, 0 meaning no operator, so that op stays parallel to ban for all
  // types.
  r->op.assign(static_cast<size_t>(n), 0);
  r->grid1.clear();
  r->grid2.clear();
  int zeros = 0;
  // Arithmetic cells are tokens like "12+", at which Int would stop before the sign and then fail
  // on it, so they are read as whole words and split.
  if (t == kTypeArithmetic) {
    std::string tok;
    for (int i = 0; i < n; ++i) {
      Scan s = cur.Token(&tok);
      if (s != Scan::Ok) return ScanFail(s, error);
      int v = 0;
      std::string op = SplitOperatorToken(tok, &v);
      r->op[static_cast<size_t>(i)] = op.empty() ? 0 : op[0];
      r->ban.push_back(v);
    }
  } else if (!ReadValues(cur, n, &r->ban, &zeros, error)) {
    return false;
  }
  TraceBlock(p, zeros, n, t == kTypeArithmetic, t == kTypeInequalityBoxed);
  if (HasBorderGrids(t)) {
    if (!ReadValues(cur, n, &r->grid1, nullptr, error)) return false;
    if (!ReadValues(cur, n, &r->grid2, nullptr, error)) return false;
    if (t == kTypeIrregular || t == kTypeKiller) {
      // The board's last row and column, in the rows of w values in which the
      // loader lays the walls out (a record taller than wide becomes w x h).
      const int w = r->w, h = r->h;
      // For a 9 x 9 board this sets entries 72..80 of grid1 and, in the next loop, 8, 17, up to 80
      // of grid2, whatever the file had there.
      for (int x = 0; x < w; ++x) r->grid1[static_cast<size_t>((h - 1) * w + x)] = 1;
      for (int y = 0; y < h; ++y) r->grid2[static_cast<size_t>(y * w + w - 1)] = 1;
    }
  }
  if (HasExtraGrid(t) && !ReadExtraGrid(cur, n, &r->grid1, error)) return false;
  // Set last: a record without this mark is dropped by ParseCollectionText.
  r->sized = true;
  return true;
}

// Side of each sub-grid's cell block, and the side it counts with for the board extent.
void CompoundSides(const ParsedRecord& r, int k, int* side, int* extent) {
  switch (r.type) {
    case kTypeCompound12: *side = *extent = 12; return;
    case kTypeVariety12: *side = *extent = 12; return;  // a 6x6 sub-grid too stands in a 12x12 block
    case kTypeCompound6: *side = *extent = 6; return;
    case kTypeCompound16: *side = *extent = 16; return;
    case kTypeVariety9:
      *side = r.bkind[static_cast<size_t>(k)] == kSubGridSix ? 6 : 9;
      *extent = 9;
      return;
    case kTypeCompound96: *side = *extent = k <= r.nn9 ? 9 : 6; return;
    default: *side = *extent = 9; return;
  }
}

// A compound record: its header, origins and every sub-grid block.
bool ParseCompound(Cursor& cur, const std::string& header, int p, ParsedRecord* r, std::string* error) {
  const int t = r->type;
  Cursor hc(header);
  std::string keyword;
  int count = 0;
  hc.Token(&keyword);
  if (hc.Int(&count) != Scan::Ok || count < 1) return Fail(error, kMsgSubGridCount);
  if (t == kTypeCompound96) {
    // The count packs two numbers: 203 means two 9x9 sub-grids followed by three 6x6 ones, bn
    // being 5.
    r->nn9 = count / 100;
    r->bn = r->nn9 + count % 100;
  } else {
    r->bn = count;
  }
  // CommitRecords copies entries 1..kMonSubGrids only, and the arrays below are sized from bn.
  if (r->bn < 1 || r->bn > kMonSubGrids) return Fail(error, kMsgSubGridCount);
  const bool variety = t == kTypeVariety9 || t == kTypeVariety12;
  if (variety) {
    std::string note;
    if (hc.Token(&note) == Scan::Ok) r->note = note;
  }
  // Sub-grids are numbered from 1; entry 0 stays unused.
  r->bx0.assign(static_cast<size_t>(r->bn) + 1, 0);
  r->by0.assign(static_cast<size_t>(r->bn) + 1, 0);
  r->bkind.assign(static_cast<size_t>(r->bn) + 1, 0);
  for (int k = 1; k <= r->bn; ++k) {
    int kind = 0;
    // One letter for each sub-grid; where the note is shorter than the count, the remaining
    // sub-grids get kind 0.
    if (variety) kind = k - 1 < static_cast<int>(r->note.size()) ? KindOfLetter(r->note[static_cast<size_t>(k - 1)]) : 0;
    if (t == kTypeCompoundConsecutive) kind = 4;
    if (t == kTypeCompoundInequality) kind = 5;
    if (t == kTypeCompoundConsIneq) kind = 6;
    r->bkind[static_cast<size_t>(k)] = kind;
  }
  for (int k = 1; k <= r->bn; ++k) {
    Scan s = cur.Int(&r->bx0[static_cast<size_t>(k)]);
    if (s == Scan::Ok) s = cur.Int(&r->by0[static_cast<size_t>(k)]);
    if (s != Scan::Ok) return ScanFail(s, error);
  }
  const bool lattice = IsLatticeCompoundType(t);
  int lw = 0, lh = 0;
  if (lattice) {
    std::string line;
    // Int stopped right behind the last origin, so text left on that line would otherwise be taken
    // for the size line.
    cur.ReadLine(&line);  // rest of the origins line
    bool found = false;
    while (cur.ReadLine(&line)) {
      if (IsEmptyLine(line)) continue;
      found = true;
      break;
    }
    if (!found) return Fail(error, kMsgTruncated);
    // One size line serves all sub-grids of a lattice compound.
    if (!SizeLine(line, &lw, &lh)) return Fail(error, kMsgNotNumber);
    if (lw > NMAX || lh > NMAX) return Fail(error, kMsgTooLarge);
  }
  // Extents and capacity, before any block is read.
  long long cells = 0, g1 = 0, g2 = 0, stackedHeight = 0;
  int nx = 0, ny = 0;
  for (int k = 1; k <= r->bn; ++k) {
    int side, extent;
    if (lattice) {
      side = lw / 2 + 1, extent = side;
      cells += static_cast<long long>(lw) * lh;
    } else {
      CompoundSides(*r, k, &side, &extent);
      cells += side * side;
      stackedHeight += side;
      int kind = r->bkind[static_cast<size_t>(k)];
      if (variety && KindHasBorderGrids(kind)) g1 += side * side, g2 += side * side;
      if (variety && KindHasExtraGrid(kind)) g1 += side * side;
    }
    int x0 = r->bx0[static_cast<size_t>(k)], y0 = r->by0[static_cast<size_t>(k)];
    if (x0 < 1 || y0 < 1 || x0 + extent - 1 > kAxis - 1 || y0 + extent - 1 > kAxis - 1)
      return Fail(error, kMsgSubGridOrigin);
    // Origins count from 1: a 9x9 sub-grid at x0 7 ends in column 7 + 9 - 1 = 15, and the board is
    // as wide as the farthest such column.
    nx = std::max(nx, x0 + extent - 1);
    ny = std::max(ny, y0 + extent - 1);
  }
  // Here the extra grid exists for each sub-grid, 81 values apiece, and goes into grid1 like the
  // variety ones.
  if (t == kTypeCompoundEven) g1 += 81LL * r->bn;
  if (cells > kMonCells || g1 > kMonCells || g2 > kMonCells) return Fail(error, kMsgTooManyCells);
  r->nx = nx, r->ny = ny;
  if (lattice) {
    r->w = lw, r->h = lh;
  } else {
    int side0, ext0;
    CompoundSides(*r, 1, &side0, &ext0);
    r->w = side0;
    // Blocks other than variety ones are treated as stacked in one column: two of side 9 and three
    // of side 6 give h = 18 + 18 = 36.
    r->h = variety ? side0 : static_cast<int>(stackedHeight);
  }
  r->ban.clear();
  r->grid1.clear();
  r->grid2.clear();
  // A variety sub-grid's cells are followed at once by its own border and extra grids. Sub-grids
  // without such grids add nothing to grid1 and grid2, so a reader of those vectors has to count
  // up through the kinds to find a sub-grid's part.
  for (int k = 1; k <= r->bn; ++k) {
    int side, extent;
    CompoundSides(*r, k, &side, &extent);
    int n = lattice ? lw * lh : side * side;
    int zeros = 0;
    if (!ReadValues(cur, n, &r->ban, &zeros, error)) return false;
    TraceBlock(p, zeros, n, false, false);
    if (!variety) continue;
    int kind = r->bkind[static_cast<size_t>(k)];
    if (KindHasBorderGrids(kind)) {
      if (!ReadValues(cur, side * side, &r->grid1, nullptr, error)) return false;
      if (!ReadValues(cur, side * side, &r->grid2, nullptr, error)) return false;
    }
    if (KindHasExtraGrid(kind) && !ReadExtraGrid(cur, side * side, &r->grid1, error)) return false;
  }
  // Unlike the variety grids, these stand together after the cells of all sub-grids.
  if (t == kTypeCompoundEven && !ReadExtraGrid(cur, 81 * r->bn, &r->grid1, error)) return false;
  r->op.assign(r->ban.size(), 0);
  r->sized = true;
  return true;
}

// The saved-progress tail of an own-puzzle file. A record that the next
// record's header follows (a collection file) has no tail.
bool ParseTail(Cursor& cur, const ParsedRecord& r, OwnTail* tail, std::string* error) {
  tail->elapsed = 0;
  if (cur.HeaderOrEndNext()) {
    // Tells a file that simply ends from one in which another record follows.
    tail->moreRecords = !cur.AtEnd();
    return true;
  }
  int elapsed = 0;
  Scan s = cur.Int(&elapsed);
  if (s == Scan::Eof) return true;
  if (s == Scan::Bad) return Fail(error, kMsgBadTail);
  tail->elapsed = elapsed;
  // Without elapsed time there is no saved state: cells and memos stay empty and what follows is
  // not read.
  if (elapsed < 1) return true;
  int nx = 0, ny = 0;
  LoadedExtent(r, &nx, &ny);
  const int n = nx * ny, range = LoadedValueRange(r);
  if (n <= 0 || n > (kAxis - 1) * (kAxis - 1)) return Fail(error, kMsgBadTail);
  // First n cells, then four memo values for each cell: a 9x9 board has 81 + 324 = 405 numbers.
  // Cells may be -1, memos may not, and neither may exceed the range. One missing or wrong number
  // fails the whole parse.
  for (int i = 0; i < n * 5; ++i) {
    int v = 0;
    if (cur.Int(&v) != Scan::Ok) return Fail(error, kMsgBadTail);
    bool cell = i < n;
    if (v < (cell ? -1 : 0) || v > range) return Fail(error, kMsgBadTail);
    (cell ? tail->cells : tail->memos).push_back(v);
  }
  return true;
}

}  // namespace

// Largest value a cell may hold. For the remaining compound types it is 9 and not w, since w comes
// from the first sub-grid and is 6 when that one is 6x6.
int LoadedValueRange(const ParsedRecord& r) {
  if (IsLatticeType(r.type) || IsLatticeCompoundType(r.type)) return r.w / 2 + 1;
  if (IsCompoundType(r.type)) {
    switch (r.type) {
      case kTypeCompound12: case kTypeCompound6: case kTypeCompound16: case kTypeVariety12: return r.w;
      default: return 9;
    }
  }
  return r.w;
}

void LoadedExtent(const ParsedRecord& r, int* nx, int* ny) {
  *nx = r.nx, *ny = r.ny;
  if (!IsCompoundType(r.type) || IsLatticeCompoundType(r.type)) return;
  switch (r.type) {
    case kTypeCompound12: case kTypeCompound6: case kTypeCompound16: case kTypeVariety12: return;
    default: break;
  }
  // Sub-grids count with their own side here (6x6 ones of variety boards too).
  *nx = *ny = 0;
  // A 6x6 sub-grid at x0 10 of a kTypeVariety9 board reaches column 15 here, while r.nx counted it
  // up to 18. ParseTail sizes the saved state by this smaller extent.
  for (int k = 1; k <= r.bn; ++k) {
    int side, extent;
    CompoundSides(r, k, &side, &extent);
    *nx = std::max(*nx, r.bx0[static_cast<size_t>(k)] + side - 1);
    *ny = std::max(*ny, r.by0[static_cast<size_t>(k)] + side - 1);
  }
}

// Reads all records of a collection, or with ownPuzzle just the first complete record and its
// tail. Lines that are neither headers nor size lines are passed over as remarks.
bool ParseCollectionText(std::string_view text, bool ownPuzzle, ParsedCollection* out, std::string* error) {
  out->records.clear();
  out->overLimit = false;
  out->tail = OwnTail{};
  Cursor cur(text);
  std::string line;
  bool open = false;
  while (cur.ReadLine(&line)) {
    if (IsEmptyLine(line)) continue;
    const bool header = line.size() >= 2 && line[0] == 's' && line[1] == 'u';
    if (!open) {
      if (line[0] != 's') {
        ParsedRecord r;
        r.title = "sudoku";
        out->records.push_back(std::move(r));
        open = true;
        // A bare puzzle has no header: it gets a made-up one, and the text is read again from the
        // start so that this line can serve as its size line. open is set by now, so this happens
        // once at most.
        cur.Rewind();
        continue;
      }
      if (!header) continue;
    }
    if (header) {
      // A header with no record after it before the next one is no problem.
      if (!out->records.empty() && !out->records.back().sized) out->records.pop_back();
      const int p = static_cast<int>(out->records.size());
      // Reached by the header after the last one that fits. The records read so far are kept and
      // the result is still true; overLimit is the sign that some were left out.
      if (p >= MONDAINZ) {
        out->overLimit = true;
        break;
      }
      ParsedRecord r;
      // The seventh character of the header chooses the type; a shorter line gives type 0.
      r.type = line.size() > 6 ? TypeOfLetter(line[6]) : 0;
      r.title = line;
      out->records.push_back(std::move(r));
      open = true;
      ParsedRecord& rec = out->records.back();
      // The grids of a compound record start directly after its header. When another header or the
      // end follows instead, the record stays unsized and is dropped later.
      if (IsCompoundType(rec.type) && !cur.HeaderOrEndNext()) {
        if (!ParseCompound(cur, line, p + 1, &rec, error)) return false;
        if (ownPuzzle) return ParseTail(cur, rec, &out->tail, error);
      }
      continue;
    }
    // The current record is already in the list, so its size is the problem number counted from 1,
    // the same number that p + 1 gives in the header branch.
    const int p = static_cast<int>(out->records.size());
    ParsedRecord& rec = out->records.back();
    int d1, d2;
    if (!IsCompoundType(rec.type) && SizeLine(line, &d1, &d2)) {
      if (!ParseSingle(cur, d1, d2, p, &rec, error)) return false;
      if (ownPuzzle) return ParseTail(cur, rec, &out->tail, error);
    }
  }
  // A file without any record is no collection.
  if (!out->records.empty() && !out->records.back().sized) out->records.pop_back();
  if (out->records.empty()) return Fail(error, kMsgTruncated);
  return true;
}

// Expects at most MONDAINZ records, which ParseCollectionText ensures. The record at index i
// becomes problem i + 1.
void CommitRecords(const ParsedCollection& pc) {
  const int n = static_cast<int>(pc.records.size());
  for (int i = 0; i < n; ++i) {
    const ParsedRecord& r = pc.records[static_cast<size_t>(i)];
    const int p = i + 1;
    coll.montype[p] = r.type;
    coll.montitle[p] = r.title;
    coll.monw[p] = r.w, coll.monh[p] = r.h;
    coll.monnx[p] = r.nx, coll.monny[p] = r.ny;
    coll.monbn[p] = r.bn, coll.monnn9[p] = r.nn9;
    coll.monnote[p] = r.note;
    // Runs over all slots, not just bn, so that origins and kinds of an earlier record with more
    // sub-grids are zeroed.
    for (int k = 0; k <= kMonSubGrids; ++k) {
      bool in = k >= 1 && k <= r.bn;
      coll.monbx0[p][k] = in ? r.bx0[static_cast<size_t>(k)] : 0;
      coll.monby0[p][k] = in ? r.by0[static_cast<size_t>(k)] : 0;
      coll.monbkind[p][k] = in ? r.bkind[static_cast<size_t>(k)] : 0;
    }
    // Copy, and clear what an earlier, longer record left behind.
    auto put = [](int* dst, int oldCount, const std::vector<int>& src) {
      std::copy(src.begin(), src.end(), dst);
      // If 36 values replace 81, entries 36..80 are set to 0.
      if (oldCount > static_cast<int>(src.size())) std::fill(dst + src.size(), dst + oldCount, 0);
    };
    // Taken before moncells is overwritten below, because the operators need the old length as
    // well.
    const int oldCells = std::clamp(coll.moncells[p], 0, kMonCells);
    put(coll.monban[p], oldCells, r.ban);
    put(coll.mongrid1[p], std::clamp(coll.mongrid1n[p], 0, kMonCells), r.grid1);
    put(coll.mongrid2[p], std::clamp(coll.mongrid2n[p], 0, kMonCells), r.grid2);
    const size_t ops = std::min(r.op.size(), r.ban.size());
    std::copy(r.op.begin(), r.op.begin() + static_cast<long>(ops), coll.monop[p]);
    if (oldCells > static_cast<int>(ops)) std::fill(coll.monop[p] + ops, coll.monop[p] + oldCells, 0);
    coll.moncells[p] = static_cast<int>(r.ban.size());
    coll.mongrid1n[p] = static_cast<int>(r.grid1.size());
    coll.mongrid2n[p] = static_cast<int>(r.grid2.size());
  }
  // Entries above n keep what an earlier collection put there, so moncount is the bound for any
  // loop over problems.
  coll.moncount = n;
  coll.ansloaded = 0;
}

// Gives one vector for each header, in file order. A header without a grid keeps an empty vector,
// so the later answers stay in step with their headers.
bool ParseAnswerText(std::string_view text, bool compoundLoaded, std::vector<std::vector<int>>* answers,
                     std::string* error) {
  answers->clear();
  Cursor cur(text);
  std::string line;
  bool compoundSeen = false, skipNext = false;
  while (cur.ReadLine(&line)) {
    if (IsEmptyLine(line) || line[0] == ' ') continue;
    if (skipNext) {  // the origins of a compound record
      skipNext = false;
      continue;
    }
    if (line.size() >= 2 && line[0] == 's' && line[1] == 'u') {
      // Too many answers are an error here, whereas too many problems merely set overLimit.
      if (static_cast<int>(answers->size()) >= MONDAINZ) return Fail(error, kMsgTooManyAnswers);
      answers->emplace_back();
      if (line.size() > 6 && IsCompoundType(TypeOfLetter(line[6]))) {
        skipNext = true;
        compoundSeen = true;
      }
      continue;
    }
    int w, h;
    if (answers->empty() || !SizeLine(line, &w, &h)) continue;
    // Checked before w * h is formed, which keeps that product small.
    if (w > kAnswerMax || h > kAnswerMax) return Fail(error, kMsgAnswerTooLarge);
    if (w * h > kMonCells) return Fail(error, kMsgTooManyCells);
    // A grid taller than wide is stored lying down, unless compound records are involved;
    // compoundSeen stays set for the rest of the file.
    const bool turned = h > w && !compoundSeen && !compoundLoaded;
    std::vector<int>& a = answers->back();
    // A further size line under the same header replaces the earlier grid.
    a.assign(static_cast<size_t>(w) * h, 0);
    for (int i = 1; i <= h; ++i)
      for (int j = 1; j <= w; ++j) {
        int v = 0;
        Scan s = cur.Int(&v);
        if (s != Scan::Ok) return ScanFail(s, error);
        // The turn is a quarter to the left. With w 6 and h 9 the first row's first value goes to
        // 5 * 9 + 0 = 45, its last to 0, giving six rows of nine.
        size_t at = turned ? static_cast<size_t>((w - j) * h + (i - 1)) : static_cast<size_t>((i - 1) * w + (j - 1));
        a[at] = v;
      }
  }
  return true;
}
