/*
 * Keeps the progress of a game: decides whose board is showing, turns dates, times, cells and
 * memos into bytes and back, and formats the lines of the select dialog. Encoding and decoding
 * share one layout whose block sizes come from reclen; the file does not hold these lengths, so
 * they must be set before decoding. SaveRec copies the board into coll, then rewrites the progress
 * file or, for an own puzzle, the puzzle file itself.
 */
#include "files/progress.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/document.h"
#include "files/playstate.h"
#include "files/reader.h"
#include "files/writer.h"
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

void DecodeProgress(std::string_view b, ProgressImage* img) {
  // Whatever a short file does not reach keeps its cleared value or, for cells and memos, becomes
  // blanks.
  ClearProgressImage(img);
  for (int p = 1; p <= MONDAINZ; ++p) {
    size_t at = static_cast<size_t>(p - 1) * kDateBytes;
    if (at < b.size()) std::memcpy(img->recdate[p], b.data() + at, std::min<size_t>(kDateBytes, b.size() - at));
    int v;
    // A negative best time is read as never completed, and a negative elapsed time below as 0.
    if (GetInt(b, kOffsetBest + 4 * static_cast<size_t>(p - 1), &v)) img->recbest[p] = v < 0 ? kNeverCompleted : v;
    if (GetInt(b, kOffsetElapsed + 4 * static_cast<size_t>(p - 1), &v)) img->recelapsed[p] = v < 0 ? 0 : v;
  }
  size_t sum = 0;
  for (int p = 1; p <= MONDAINZ; ++p) sum += static_cast<size_t>(img->reclen[p]);
  // Files written while an earlier collection's sizes stood beyond the last
  // problem hold extra cell blocks; the memo block then starts after them.
  size_t memoAt = kOffsetCells + sum;
  const size_t full = kOffsetCells + 5 * sum;
  // Each extra cell adds five bytes, one of them in the cell block. With sum 100 and a file 50
  // bytes longer than full, 10 extra cells precede the memos, which start at kOffsetCells + 110.
  // An excess not divisible by 5 is ignored.
  if (b.size() > full && (b.size() - full) % 5 == 0) memoAt += (b.size() - full) / 5;
  size_t cellAt = kOffsetCells, memoPos = memoAt;
  for (int p = 1; p <= MONDAINZ; ++p) {
    size_t len = static_cast<size_t>(img->reclen[p]);
    img->reccells[p] = GetText(b, cellAt, len);
    img->recmemos[p] = GetText(b, memoPos, len * 4);
    cellAt += len;
    memoPos += len * 4;
  }
}

bool ReadProgressFile(const std::string& path, ProgressImage* img) {
  std::string bytes;
  if (!safefile::ReadAll(path, &bytes)) {
    ClearProgressImage(img);
    return false;
  }
  DecodeProgress(bytes, img);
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
  if (!WriteProgressFile(ProgressPath(coll.path), coll)) {
    ui::MessageBox(kMsgRecWriteError);
    return false;
  }
  return true;
}

namespace {

// The own puzzle's file rewritten with the board's state as its tail.
bool RewriteOwnPuzzle(int elapsed) {
  std::string text, error;
  if (!FormatOwnPuzzle(true, elapsed, &text, &error)) {
    ui::MessageBox(error);
    return false;
  }
  if (!safefile::WriteAtomically(coll.path, text, &error)) {
    ui::MessageBox(std::string(kMsgCannotOpen) + coll.path);
    return false;
  }
  return true;
}

}  // namespace

bool SaveRec(int notify, int elapsed) {
  if (!collopen) return false;
  const int p = mondain;
  if (!BoardHasProgress()) {
    if (notify) ui::MessageBox(kMsgNotOfCollection);
    return false;
  }
  // The whole board is checked before coll is touched, so a refused value leaves the stored
  // progress as it was.
  for (int y = 1; y <= NY; ++y)
    for (int x = 1; x <= NX; ++x)
      if (aa2[x][y] < -1 || aa2[x][y] > 25) {
        ui::MessageBox(kMsgCannotSaveValues);
        return false;
      }
  std::string cells, memos;
  // Row by row, with four memo characters in slot order for each cell; a 9 x 9 board gives 81 cell
  // and 324 memo characters.
  for (int y = 1; y <= NY; ++y)
    for (int x = 1; x <= NX; ++x) {
      cells.push_back(ValueToChar(aa2[x][y]));
      for (int s = 1; s <= 4; ++s) memos.push_back(ValueToChar(MemoMarks[x][y][s]));
    }
  coll.recelapsed[p] = elapsed;
  coll.reccells[p] = cells;
  coll.recmemos[p] = memos;
  if (OwnPuzzleOpen() ? !RewriteOwnPuzzle(elapsed) : !RewriteProgressFile()) return false;
  if (notify) ui::MessageBox(kMsgProgressSaved);
  // Reached only after a successful write, so a failed save keeps the count of undoable moves.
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
