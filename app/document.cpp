/*
 * Turns the global board into the bytes of an .sdk file and back, with the file access and
 * messages around it. Storing checks that the board fits, builds the bytes and writes them
 * atomically. Loading reads the whole file, has every number checked before a cell changes, then
 * resets the moves, memo marks and counts. The file holds no side length, so the current NN
 * decides which files fit.
 */
#include "app/document.h"

#include <algorithm>
#include <cstdio>

#include "engine/board.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/playstate.h"
#include "platform/msgbox.h"
#include "platform/safe_file.h"

CVorlanDoc* pDoc = nullptr;

namespace {

// Cuts after the last slash or backslash; a path with neither is returned whole.
std::string BaseName(const std::string& path) {
  auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Lowest byte first: 258 becomes 2, 1, 0, 0 and -1 becomes four bytes of 255.
void PutInt(std::vector<std::uint8_t>& out, int v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

int GetInt(const std::string& b, std::size_t at) {
  std::uint32_t u = 0;
  // The step through unsigned char matters where char is signed: a byte of 255 would otherwise
  // extend its sign into the higher bytes.
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
  return static_cast<int>(u);
}

// The side the format stores: the board is whole only when NN covers it.
bool BoardFitsFormat() { return NN >= 1 && NN < kAxis && NX <= NN && NY <= NN; }

}  // namespace

CVorlanDoc::CVorlanDoc() { doctitle.clear(); }

const std::string& CVorlanDoc::GetTitle() const { return doctitle; }

void CVorlanDoc::SetTitle(const std::string& title) { doctitle = title; }

std::vector<std::uint8_t> CVorlanDoc::SdkBytes() {
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(NN) * NN * 8);
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) PutInt(out, sban[x][y]);
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x) PutInt(out, aa2[x][y]);
  return out;
}

std::string CVorlanDoc::ApplySdkBytes(const std::string& bytes) {
  if (NN < 1 || NN >= kAxis) return "盤面の大きさが正しくありません。";
  const std::size_t cells = static_cast<std::size_t>(NN) * NN;
  // Two grids of four-byte numbers: a side of 9 needs exactly 81 * 8 = 648 bytes.
  if (bytes.size() != cells * 8) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "ファイルの長さが %dx%d の盤面に合いません (%zu バイト, 必要 %zu バイト)。", NN, NN,
                  bytes.size(), cells * 8);
    return buf;
  }
  // This pass covers both grids before anything is written, so a bad number in the second cannot
  // leave the first half applied.
  for (std::size_t i = 0; i < cells * 2; ++i) {
    int v = GetInt(bytes, i * 4);
    if (v < -1 || v > NN) return "ファイルに盤面の値でない数があります。";
  }
  // The offset runs on from the first grid into the second, so these loops must keep the order in
  // which SdkBytes writes.
  std::size_t at = 0;
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x, at += 4) {
      sban[x][y] = GetInt(bytes, at);
      // Slot 0 of aa receives the givens as well, keeping it in step with sban.
      aa[x][y][0] = sban[x][y];
    }
  for (int y = 1; y <= NN; ++y)
    for (int x = 1; x <= NN; ++x, at += 4) aa2[x][y] = GetInt(bytes, at);
  loadedflag = 1;
  // No problem of the open collection is on the board now: its progress,
  // best times and prompts leave this board alone until the next load.
  boardgeneration = -1;
  return {};
}

bool CVorlanDoc::StoreSdk(const std::string& path) {
  if (!BoardFitsFormat()) {
    ui::MessageBox("この盤面は Sudoku ﾌｧｲﾙ (*.sdk) には保存できません。\n(盤面全体が入りません)", "", ui::Buttons::Ok);
    return false;
  }
  std::vector<std::uint8_t> bytes = SdkBytes();
  std::string err;
  if (!safefile::WriteAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                 &err)) {
    ui::MessageBox("can not open the File! File neme=" + path, "", ui::Buttons::Ok);
    return false;
  }
  return true;
}

bool CVorlanDoc::LoadSdk(const std::string& path) {
  std::string bytes;
  if (!safefile::ReadAll(path, &bytes)) {
    ui::MessageBox("can not open the File! File neme=" + path, "", ui::Buttons::Ok);
    return false;
  }
  std::string why = ApplySdkBytes(bytes);
  if (!why.empty()) {
    ui::MessageBox("Sudoku ﾌｧｲﾙとして読み込めません。盤面は変わりません。\n" + why + "\nFile neme=" + path, "",
                   ui::Buttons::Ok);
    return false;
  }
  sdkboard = 1;
  // A board read afresh has no moves of its own yet, nor the memo marks
  // of the board it replaced; the counts shown are of its own cells.
  movecount = 0;
  doctitle = BaseName(path);
  // Counted only now, because the new cells must already be in place.
  hintn = CountHints();
  for (int v = 0; v < kValues; ++v) DigitCounts[v] = 0;
  // ApplySdkBytes checks NN alone, so NX and NY are limited here before they serve as indexes.
  const int nx = std::clamp(NX, 0, kAxis - 1), ny = std::clamp(NY, 0, kAxis - 1);
  for (int x = 1; x <= nx; ++x)
    for (int y = 1; y <= ny; ++y) {
      for (int s = 1; s <= 4; ++s) MemoMarks[x][y][s] = 0;
      // Empty or negative cells are not counted, and the kValues test keeps the index inside
      // DigitCounts.
      if (aa2[x][y] >= 1 && aa2[x][y] <= paletten && aa2[x][y] < kValues) ++DigitCounts[aa2[x][y]];
    }
  return true;
}
