// Shared helpers of the play tests: a host that records what the view asks
// of its window, scripted message boxes, and a board laid out as the painter
// lays it out.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <deque>
#include <string>
#include <vector>

#include "app/view.h"
#include "files/document.h"
#include "platform/msgbox.h"
#include "support/fixture.h"

namespace play {

// Three unique 9x9 puzzles with their solutions (from the tdoku test set).
struct Puzzle {
  const char* givens;
  const char* solution;
};
inline const Puzzle kPuzzles[] = {
    {".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4",
     "652483917978162435314975628825736149791824563436519872269348751547291386183657294"},
    {"2.6.3......1.65.7..471.8.5.5......29..8.194.6...42...1....428..6.93....5.7.....13",
     "256734198891265374347198652514683729728519436963427581135942867689371245472856913"},
    {"..45.21781...9..3....8....46..45.....7.9...128.12.35..4.......935..6.8.7.9.3..62.",
     "964532178187694235235817964629451783573986412841273596416728359352169847798345621"},
};

inline int Digit(char c) { return c >= '1' && c <= '9' ? c - '0' : 0; }

struct RecordingHost : ViewHost {
  int invalidates = 0;
  int sounds = 0;
  int timerId = 0;
  bool timerFails = false;
  int frameW = 0, frameH = 0;
  int scrollX = 0, scrollY = 0;
  int fullScreenHeight = 1000;
  std::string pane[3];
  int paneWrites = 0;

  void Invalidate() override { ++invalidates; }
  void ScrollPosition(int* x, int* y) const override {
    *x = scrollX;
    *y = scrollY;
  }
  void SetStatusText(int p, const std::string& text) override {
    if (p >= 0 && p < 3) pane[p] = text;
    ++paneWrites;
  }
  void ResizeFrame(int w, int h) override {
    frameW = w;
    frameH = h;
  }
  int FullScreenClientHeight() const override { return fullScreenHeight; }
  bool SetTimer(int id, int) override {
    if (timerFails) return false;
    timerId = id;
    return true;
  }
  void KillTimer(int id) override {
    if (timerId == id) timerId = 0;
  }
  void PlaySound(const std::vector<std::uint8_t>&) override { ++sounds; }
};

// Message boxes answered from a queue; every text is recorded.
struct ScriptedBoxes {
  std::deque<ui::Answer> answers;
  std::vector<std::string> texts;
  ScriptedBoxes() {
    ui::SetMessageBoxFn([this](const std::string& text, const std::string&, ui::Buttons b) {
      texts.push_back(text);
      if (!answers.empty()) {
        ui::Answer a = answers.front();
        answers.pop_front();
        return a;
      }
      return b == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Cancel;
    });
  }
  ~ScriptedBoxes() { ui::SetMessageBoxFn(nullptr); }
  ScriptedBoxes(const ScriptedBoxes&) = delete;
  ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;
};

// The hit rectangles as the board painter sets them for the current board.
inline void LayOutBoard(CVorlanView& v) {
  const int c = CellSize;
  const int palette = (vflags.samuraic == 1 || vflags.cluelessc == 1) ? 9 : NN;
  v.m_rectPalette = ui::Rect{c, c, (palette + 4) * c, 2 * c};
  if (CVorlanView::IsLatticeBoard()) {
    v.m_rectBoard = ui::Rect{c, 3 * c, c + (2 * NX - 1) * c, 3 * c + (2 * NY - 1) * c};
  } else {
    v.m_rectBoard = ui::Rect{c, 3 * c, c + NX * c, 3 * c + NY * c};
  }
}

// A point inside quarter q (1..4) of cell (x, y) of a plain board.
inline ui::Point CellPoint(int x, int y, int q) {
  const int c = CellSize, h = c / 2;
  const int px = x * c + ((q == 2 || q == 4) ? h + 1 : 1);
  const int py = (y + 2) * c + ((q >= 3) ? h + 1 : 1);
  return ui::Point{px, py};
}

// Every table the play tests touch back to its start state.
inline void ResetPlay() {
  fixture::ResetAll();
  ResetPlayState();
  ResetViewState();
}

// Digit counts of the board as the loader makes them.
inline void CountDigits() {
  for (int v = 0; v < kValues; ++v) DigitCounts[v] = 0;
  for (int y = 1; y <= NY; ++y)
    for (int x = 1; x <= NX; ++x)
      if (aa2[x][y] > 0 && aa2[x][y] <= paletten) ++DigitCounts[aa2[x][y]];
}


// Runs a test in a fresh temporary folder of its own, as the program's
// current folder (the program reads and writes its files there).
class InTempDir {
 public:
  InTempDir() {
    old_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("vorlan_play_" + std::to_string(::getpid()) + "_" + std::to_string(++n_));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  ~InTempDir() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

 private:
  static inline int n_ = 0;
  std::filesystem::path old_, dir_;
};

}  // namespace play
