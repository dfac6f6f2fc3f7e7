#include "files/progress.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/document.h"
#include "files/playstate.h"
#include "files/reader.h"
#include "platform/msgbox.h"
#include "platform/safe_file.h"

std::string ProgressPath(const std::string& collectionPath) { return collectionPath + ".rec"; }

BoardOwner CurrentBoardOwner() {
  // A set sdkboard wins over any open collection. Otherwise the problem number alone is not
  // enough, since two collections can both have a problem 3; the generation tells them apart.
  if (sdkboard) return BoardOwner::kDocument;
  if (collopen && mondain >= 1 && mondain <= coll.moncount && boardgeneration == collgeneration &&
      boardproblem == mondain)
    return OwnPuzzleOpen() ? BoardOwner::kOwnPuzzle : BoardOwner::kCollectionProblem;
  return BoardOwner::kNobody;
}

bool BoardHasProgress() {
  const BoardOwner o = CurrentBoardOwner();
  return o == BoardOwner::kCollectionProblem || o == BoardOwner::kOwnPuzzle;
}

void DisownBoard() {
  // No collection has generation -1, so after this the board has no owner until a load sets one.
  boardgeneration = -1;
  sdkboard = 0;
}

namespace {

// Low byte first whatever the machine's own order: 300 is written as the bytes 2C 01 00 00 (hex).
void PutInt(std::string* out, int v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

bool GetInt(std::string_view b, size_t at, int* v) {
  // With fewer than four bytes left *v is not touched, and DecodeProgress then keeps the cleared
  // value.
  if (at + 4 > b.size()) return false;
  uint32_t u = 0;
  // Going through unsigned char keeps a byte of 80 hex or more from being sign-extended over the
  // higher bytes.
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
  *v = static_cast<int32_t>(u);
  return true;
}

// Cuts or pads to exactly len bytes. One text of another length would move every block behind it.
void PutText(std::string* out, const std::string& text, size_t len) {
  size_t n = std::min(text.size(), len);
  out->append(text, 0, n);
  out->append(len - n, ' ');
}

// len bytes from at, blank where the file has ended.
std::string GetText(std::string_view b, size_t at, size_t len) {
  std::string s(len, ' ');
  if (at < b.size()) {
    size_t n = std::min(len, b.size() - at);
    s.replace(0, n, b.substr(at, n));
  }
  return s;
}

}  // namespace

std::string EncodeProgress(const ProgressImage& img) {
  std::string out;
  size_t total = 0;
  // Five bytes per cell: one for its value and four for its memo slots.
  for (int p = 1; p <= MONDAINZ; ++p) total += static_cast<size_t>(img.reclen[p]) * 5;
  out.reserve(kOffsetCells + total);
  // The layout goes by kind, not by problem: all dates, then best times, elapsed times, cells and
  // memos. Unused problems keep their date and time entries, so those blocks have a fixed size.
  for (int p = 1; p <= MONDAINZ; ++p) out.append(img.recdate[p], kDateBytes);
  for (int p = 1; p <= MONDAINZ; ++p) PutInt(&out, img.recbest[p]);
  for (int p = 1; p <= MONDAINZ; ++p) PutInt(&out, img.recelapsed[p]);
  for (int p = 1; p <= MONDAINZ; ++p) PutText(&out, img.reccells[p], static_cast<size_t>(img.reclen[p]));
  for (int p = 1; p <= MONDAINZ; ++p) PutText(&out, img.recmemos[p], static_cast<size_t>(img.reclen[p]) * 4);
  return out;
}

BlockCheck BlockCheckOf(const ParsedRecord& r) {
  BlockCheck c;
  if (!r.sized) return c;
  int nx = 0, ny = 0;
  LoadedExtent(r, &nx, &ny);
  if (nx < 1 || ny < 1 || nx >= kAxis || ny >= kAxis) return c;
  c.cells = nx * ny;
  c.range = LoadedValueRange(r);
  c.givens.assign(static_cast<size_t>(c.cells), 0);
  const int t = r.type;
  auto ban = [&](size_t i) { return i < r.ban.size() ? r.ban[i] : 0; };
  // Givens of overlapping sub-grids: the first one wins, as on the board.
  auto put = [&](int x, int y, int v) {
    if (x < 1 || y < 1 || x > nx || y > ny || v <= 0) return;
    int& g = c.givens[static_cast<size_t>((y - 1) * nx + (x - 1))];
    if (g <= 0) g = v;
  };
  if (!IsCompoundType(t)) {
    if (t == kTypeKiller || t == kTypeArithmetic) return c;  // cage totals, no givens
    if (IsLatticeType(t)) {
      // Cells at odd columns and rows of the lattice; a lattice of even
      // width or height leaves its last cells without a value.
      for (int y = 1; 2 * y - 1 <= r.h; ++y)
        for (int x = 1; 2 * x - 1 <= r.w; ++x) put(x, y, ban(static_cast<size_t>((2 * y - 2) * r.w + 2 * x - 2)));
    } else {
      // The board takes the values in reading order, row by row.
      for (int i = 0; i < c.cells; ++i)
        if (ban(static_cast<size_t>(i)) > 0) c.givens[static_cast<size_t>(i)] = ban(static_cast<size_t>(i));
    }
    return c;
  }
  const bool lattice = IsLatticeCompoundType(t);
  const bool sided = t == kTypeCompound12 || t == kTypeCompound6 || t == kTypeCompound16 || t == kTypeVariety12;
  size_t at = 0;
  for (int k = 1; k <= r.bn && k < static_cast<int>(r.bx0.size()); ++k) {
    const int x0 = r.bx0[static_cast<size_t>(k)], y0 = r.by0[static_cast<size_t>(k)];
    if (lattice) {
      for (int row = 1; row <= r.h; ++row)
        for (int col = 1; col <= r.w; ++col, ++at)
          if (row % 2 == 1 && col % 2 == 1) put(x0 + col / 2, y0 + row / 2, ban(at));
      continue;
    }
    const int kind = t == kTypeCompound9 ? 0 : r.bkind[static_cast<size_t>(k)];
    const bool six = (t == kTypeCompound96 && k > r.nn9) || kind == kSubGridSix;
    const int block = sided ? r.w : six ? 6 : 9, side = six ? 6 : block;
    for (int row = 1; row <= block; ++row)
      for (int col = 1; col <= block; ++col, ++at)
        if (row <= side && col <= side) put(x0 + col - 1, y0 + row - 1, ban(at));
  }
  return c;
}

namespace {

bool IsCodecChar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'p') || c == 'x'; }

// Characters outside the codec read as blanks (empty).
void Clean(std::string* text) {
  for (char& c : *text)
    if (!IsCodecChar(c)) c = ' ';
}

int ClampTime(int v) { return std::clamp(v, 0, kLongestTime); }

int ClampBest(int v) {
  if (v < 0 || v == kNeverCompleted) return kNeverCompleted;
  return std::min(v, kLongestTime);
}

// True when a saved cell text (and memo text, when the file has the memo
// block) looks like the problem's own: its cells hold values of the board,
// its givens where the problem has them. A few stray values are let through
// (a given rewritten in play, a damaged byte); a block of another problem is not.
bool LooksLikeItsProblem(const std::string& cells, const std::string* memos, const BlockCheck& c) {
  if (c.cells <= 0) return true;
  const size_t n = std::min(static_cast<size_t>(c.cells), cells.size());
  if (n == 0) return false;
  size_t bad = 0, givens = 0, missed = 0;
  for (size_t i = 0; i < n; ++i) {
    const int v = TextToValue(cells[i]);
    if (!IsCodecChar(cells[i]) || v > c.range) ++bad;
    if (i < c.givens.size() && c.givens[i] > 0) {
      ++givens;
      if (cells[i] != ValueToChar(c.givens[i])) ++missed;
    }
  }
  if (bad * 4 > n || missed * 4 > givens) return false;
  if (!memos) return true;
  // Blank memo slots are empty ones (files of before the memo marks).
  const size_t m = std::min(4 * n, memos->size());
  bad = 0;
  for (size_t i = 0; i < m; ++i) {
    const char ch = (*memos)[i];
    const int v = TextToValue(ch);
    if (ch != ' ' && (!IsCodecChar(ch) || v < 0 || v > c.range)) ++bad;
  }
  return bad * 4 <= m;
}

// Where the file's texts lie: its cell texts end at cellEnd (from the start
// of the cell block); the memo block, when there is one, follows.
struct Layout {
  size_t cellEnd = 0;
  bool memos = false;
};

}  // namespace

int DecodeProgress(std::string_view b, ProgressImage* img, const std::vector<BlockCheck>* checks) {
  ClearProgressImage(img);
  for (int p = 1; p <= MONDAINZ; ++p) {
    size_t at = static_cast<size_t>(p - 1) * kDateBytes;
    if (at < b.size()) std::memcpy(img->recdate[p], b.data() + at, std::min<size_t>(kDateBytes, b.size() - at));
    int v;
    if (GetInt(b, kOffsetBest + 4 * static_cast<size_t>(p - 1), &v)) img->recbest[p] = ClampBest(v);
    // A problem the collection does not hold has no saved state.
    if (GetInt(b, kOffsetElapsed + 4 * static_cast<size_t>(p - 1), &v) && img->reclen[p] > 0)
      img->recelapsed[p] = ClampTime(v);
  }
  std::vector<size_t> start(MONDAINZ + 2, 0);  // offset of each problem's cell text under today's sizes
  for (int p = 1; p <= MONDAINZ; ++p) start[p + 1] = start[p] + static_cast<size_t>(std::max(img->reclen[p], 0));

  // The file's length tells where the cell texts end: a file with memos holds
  // five bytes per cell byte, one without them (an old file) one. A file
  // written before problems were appended, or with blocks beyond the last
  // problem, keeps the earlier cell texts where today's sizes put them.
  std::vector<Layout> layouts;
  if (b.size() > static_cast<size_t>(kOffsetCells)) {
    const size_t rest = b.size() - kOffsetCells;
    if (rest % 5 == 0) layouts.push_back({rest / 5, true});
    layouts.push_back({rest, false});
  } else {
    layouts.push_back({0, false});
  }
  auto block = [&](int p, const Layout& lay, long long shift, std::string* cells, std::string* memos) {
    const size_t len = static_cast<size_t>(img->reclen[p]);
    const long long from = static_cast<long long>(start[p]) + shift;
    if (from < 0 || static_cast<size_t>(from) + len > lay.cellEnd) return false;
    const size_t memoAt = kOffsetCells + lay.cellEnd + 4 * static_cast<size_t>(from);
    if (lay.memos && memoAt + 4 * len > b.size()) return false;
    *cells = GetText(b, kOffsetCells + static_cast<size_t>(from), len);
    *memos = lay.memos ? GetText(b, memoAt, 4 * len) : std::string(4 * len, ' ');
    return true;
  };
  int last = 0;  // the last problem of the collection
  for (int p = 1; p <= MONDAINZ; ++p)
    if (img->reclen[p] > 0) last = p;
  // A problem's block is searched where today's sizes put it and, when
  // problems before it changed size, where that moved it: the file then
  // ends where today's sizes end the cell texts of some problem k >= p
  // (k < last when problems were appended since).
  auto find = [&](int p, const Layout& lay, std::string* cells, std::string* memos) {
    const BlockCheck* c = checks && static_cast<size_t>(p) < checks->size() ? &(*checks)[static_cast<size_t>(p)] : nullptr;
    // Nothing known of the problem: only where today's sizes put it.
    if (!c || c->cells <= 0) return block(p, lay, 0, cells, memos);
    for (int k = last + 1; k >= p; --k) {
      const long long shift = k > last ? 0 : static_cast<long long>(lay.cellEnd) - static_cast<long long>(start[k + 1]);
      if (k <= last && shift == 0) continue;
      if (block(p, lay, shift, cells, memos) && LooksLikeItsProblem(*cells, lay.memos ? memos : nullptr, *c))
        return true;
    }
    return false;
  };
  size_t chosen = 0;
  int bestScore = -1;
  for (size_t i = 0; i < layouts.size(); ++i) {
    int score = 0;
    for (int p = 1; p <= MONDAINZ; ++p) {
      std::string cells, memos;
      if (img->recelapsed[p] > 0 && find(p, layouts[i], &cells, &memos)) ++score;
    }
    if (score > bestScore) bestScore = score, chosen = i;
  }
  const Layout& lay = layouts[chosen];
  int dropped = 0;
  for (int p = 1; p <= MONDAINZ; ++p) {
    const size_t len = static_cast<size_t>(img->reclen[p]);
    std::string cells, memos;
    if (img->recelapsed[p] > 0) {
      if (!find(p, lay, &cells, &memos)) {
        // Not this problem's: it starts fresh.
        img->recelapsed[p] = 0;
        ++dropped;
        continue;
      }
    } else {
      // No saved state: the texts are kept as they lie.
      cells = GetText(b, kOffsetCells + start[p], std::min(len, lay.cellEnd > start[p] ? lay.cellEnd - start[p] : 0));
      cells.resize(len, ' ');
      memos = lay.memos ? GetText(b, kOffsetCells + lay.cellEnd + 4 * start[p], 4 * len) : std::string(4 * len, ' ');
    }
    Clean(&cells);
    Clean(&memos);
    img->reccells[p] = std::move(cells);
    img->recmemos[p] = std::move(memos);
  }
  return dropped;
}

bool ReadProgressFile(const std::string& path, ProgressImage* img, const std::vector<BlockCheck>* checks,
                      int* dropped) {
  if (dropped) *dropped = 0;
  std::string bytes;
  if (!safefile::ReadAll(path, &bytes)) {
    ClearProgressImage(img);
    return false;
  }
  const int n = DecodeProgress(bytes, img, checks);
  if (dropped) *dropped = n;
  return true;
}

bool WriteProgressFile(const std::string& path, const ProgressImage& img, std::string* error) {
  return safefile::WriteAtomically(path, EncodeProgress(img), error);
}

std::string DateText(const ProgressImage& img, int p) {
  // A date may fill all kDateBytes without a terminating zero, so the search for its end is
  // bounded.
  return std::string(img.recdate[p], strnlen(img.recdate[p], kDateBytes));
}

bool RewriteProgressFile() {
  if (!collopen || coll.path.empty()) return false;
  if (!coll.writable || !WriteProgressFile(ProgressPath(coll.path), coll)) {
    ui::MessageBox(kMsgRecWriteError);
    return false;
  }
  return true;
}

bool DropSavedStateOf(const std::string& path) {
  if (OwnPuzzleOpen() && coll.path == path) coll.recelapsed[1] = 0;
  const std::string rec = safefile::FindIgnoringCase(ProgressPath(path));
  std::string bytes;
  int v = 0;
  if (!safefile::ReadAll(rec, &bytes) || !GetInt(bytes, kOffsetElapsed, &v) || v == 0) return true;
  for (int i = 0; i < 4; ++i) bytes[kOffsetElapsed + i] = 0;
  if (!safefile::WriteAtomically(rec, bytes)) {
    ui::MessageBox(kMsgRecWriteError);
    return false;
  }
  return true;
}

bool SaveRec(int notify, int elapsed) {
  if (!collopen) return false;
  const int p = mondain;
  if (!BoardHasProgress()) {
    if (notify) ui::MessageBox(kMsgNotOfCollection);
    return false;
  }
  for (int y = 1; y <= NY; ++y)
    for (int x = 1; x <= NX; ++x)
      if (aa2[x][y] < -1 || aa2[x][y] > 25) {
        ui::MessageBox(kMsgCannotSaveValues);
        return false;
      }
  std::string cells, memos;
  for (int y = 1; y <= NY; ++y)
    for (int x = 1; x <= NX; ++x) {
      cells.push_back(ValueToChar(aa2[x][y]));
      for (int s = 1; s <= 4; ++s) memos.push_back(ValueToChar(MemoMarks[x][y][s]));
    }
  coll.recelapsed[p] = ClampTime(elapsed);
  coll.reccells[p] = cells;
  coll.recmemos[p] = memos;
  // An own puzzle's file is never rewritten: its state goes to its own
  // progress file, as a collection's does, and is read back from there.
  if (!RewriteProgressFile()) return false;
  if (notify) ui::MessageBox(kMsgProgressSaved);
  movecount = 0;
  return true;
}

// Seconds become hours, minutes and seconds: 3725 gives 01:02:05 and 59 gives 00:00:59.
std::string FormatTime(int s) {
  char buf[32];
  if (s < 3600)
    std::snprintf(buf, sizeof buf, "00:%02d:%02d", s / 60, s % 60);
  else
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
  return buf;
}

std::string SelectListLine(const ProgressImage& img, int p, int nx, int ny) {
  char buf[96];
  // A problem never completed shows only its number and size, without date or time.
  if (img.recbest[p] >= kNeverCompleted) {
    std::snprintf(buf, sizeof buf, "%3d  %2d x %2d", p, nx, ny);
  } else {
    // Sixteen characters fill the date column exactly, which keeps the times aligned.
    std::string date = DateText(img, p).substr(0, 16);
    std::snprintf(buf, sizeof buf, "%3d  %2d x %2d %16s  %s", p, nx, ny, date.c_str(), FormatTime(img.recbest[p]).c_str());
  }
  return buf;
}

std::string SelectListLine(int p) { return SelectListLine(coll, p, coll.monnx[p], coll.monny[p]); }

// The lines are snapshots: a later change of a date or best time shows only after a rebuild.
void BuildSelectList() {
  for (int p = 1; p <= coll.moncount; ++p) coll.monlist[p] = SelectListLine(p);
}
