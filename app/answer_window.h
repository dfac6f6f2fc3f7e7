// The answer window: a top-level window that draws the solution grid at its
// own cell size. It keeps its own copy of the answer and of the board's shape
// from the moment it opened, so later play, hints or solves do not change it.
#pragma once

#include <memory>
#include <string>

#include "engine/board.h"
#include "platform/canvas.h"
#include "platform/window.h"

// What the window shows, taken when it opens.
struct AnswerPicture {
  VariantFlags flags;
  int nn = 9, nx = 9, ny = 9;
  int boxw = 3, boxh = 3;
  int recw = 0;
  int type = 0;       // type code of the problem (compound sub-grid sides)
  int ninecount = 0;  // 9x9 sub-grids of a type-18 problem
  int bkn = 0;
  int bktype[kMaxSubGrids + 1] = {};
  int bksize[kMaxSubGrids + 1] = {};
  int bkx0[kMaxSubGrids + 1] = {};
  int bky0[kMaxSubGrids + 1] = {};
  int value[kAxis][kAxis] = {};   // the answer
  int givens[kAxis][kAxis] = {};  // sban
  int wallx[kAxis][kAxis] = {};   // markx
  int wally[kAxis][kAxis] = {};   // marky
  std::string caption;

  // The answer in aa (slot 0) and the current board's shape and givens.
  void TakeFromBoard(const VariantFlags& boardFlags, const std::string& captionText);
};

// The caption for the current verdict (kaiumu, kailevel).
std::string AnswerCaption();

// Pixel side of a cell of the answer window for the board of these flags.
int AnswerCellSize(const VariantFlags& f, int nn);

// True on the boards the window draws on the mark lattice.
bool AnswerOnLattice(const VariantFlags& f);

class CAnswerWind : public ui::WindowHandler {
 public:
  // Takes the picture; the platform window is created by Create.
  explicit CAnswerWind(std::unique_ptr<AnswerPicture> picture);
  ~CAnswerWind() override;
  CAnswerWind(const CAnswerWind&) = delete;
  CAnswerWind& operator=(const CAnswerWind&) = delete;

  // Creates and shows the platform window placed by the main window's outer
  // rectangle and its decoration sizes. False when the desktop gave none (the
  // object still draws onto any canvas handed to OnPaint).
  bool Create(const ui::Rect& mainRect, const ui::FrameMetrics& metrics);
  // The window's outer rectangle for a main window at mainRect.
  ui::Rect PlacedRect(const ui::Rect& mainRect, const ui::FrameMetrics& metrics) const;

  // Hides and releases the platform window; its handlers no longer run.
  void DestroyWindow();

  // A new answer while the window is open: caption and values, then a repaint.
  void Replace(std::unique_ptr<AnswerPicture> picture);

  const AnswerPicture& Picture() const { return *picture_; }
  ui::Window* Window() const { return window_.get(); }
  // True while one of its own handlers runs (the window must not be deleted).
  bool InHandler() const { return depth_ > 0; }

  // ui::WindowHandler
  void OnPaint(ui::Canvas& dc) override;
  bool OnCloseRequest() override;
  void OnKeyDown(const ui::KeyEvent& e) override;

  int m_nCellSize = 25;

 private:
  void DrawGrid(ui::Canvas& dc, int b, int h, int g);
  void DrawLines(ui::Canvas& dc, int x0, int y0, int side, int bw, int bh);

  std::unique_ptr<AnswerPicture> picture_;
  std::unique_ptr<ui::Window> window_;
  int depth_ = 0;
};
