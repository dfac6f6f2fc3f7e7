// Qt windows behind ui::Window and ui::Frame.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <map>
#include <memory>

#include "platform/backend.h"
#include "platform/window.h"

class QLabel;
class QAction;

namespace ui {

// Maps a Qt key to the program's key codes (0 when it has none).
int KeyCodeOfQt(int qtKey);

// The outer rectangle of a top-level window moved (and, when larger, cut)
// into the available area of the screen that holds its centre, or of the
// primary screen: every window the program places stays where it can be used.
QRect KeepOnScreen(const QRect& outer);

// Width and height the window manager's decoration adds round a top-level widget.
QSize Decoration(const QWidget* w);

// A scrolling drawing area with a backing image. Top-level when it has no parent.
class QtViewWidget : public QAbstractScrollArea {
 public:
  explicit QtViewWidget(QWidget* parent);

  WindowHandler* handler = nullptr;
  // Top-level windows: asked before closing.
  bool closeAsked = false;

  void RequestRepaint(bool erase);
  void SetLogicalSize(Size s);
  Size LogicalSize() const { return logical_; }
  Point Scroll() const;
  void ScrollTo(Point p);
  QImage& Backing();
  // Renders the view as it would show (for smoke tests).
  QImage Snapshot();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Render();
  void UpdateScrollBars();
  QImage backing_;
  Size logical_;
  bool full_ = true;
  bool erase_ = true;
};

// ui::Window over a QtViewWidget.
class QtWindow : public Window {
 public:
  // Takes a widget made by the caller (owned by Qt's parent, or by this when top-level).
  QtWindow(QtViewWidget* w, bool topLevel);
  ~QtWindow() override;

  QtViewWidget* widget() const { return w_; }

  void SetHandler(WindowHandler* h) override;
  Size ClientSize() const override;
  void Invalidate(bool erase) override;
  void InvalidateRect(const Rect& r, bool erase) override;
  void Update() override;
  void SetScrollSizes(Size logical) override;
  Size ScrollSizes() const override;
  Point ScrollPosition() const override;
  void ScrollTo(Point p) override;
  std::unique_ptr<Canvas> DrawNow() override;
  Image CaptureClient() override;
  bool SetTimer(int id, int periodMs) override;
  void KillTimer(int id) override;
  void SetCursor(CursorShape shape) override;
  void SetCaption(const std::string& text) override;
  std::string Caption() const override;
  Rect FrameRect() const override;
  void MoveFrame(const Rect& outer) override;
  void Show() override;
  bool Close() override;
  void Destroy() override;
  bool IsOpen() const override;

 private:
  QPointer<QtViewWidget> w_;
  bool topLevel_;
  std::map<int, std::unique_ptr<QTimer>> timers_;
};

class QtFrame;

class QtMainWindow : public QMainWindow {
 public:
  explicit QtMainWindow(QtFrame& owner) : owner_(owner) {}

 protected:
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  QtFrame& owner_;
};

class QtFrame : public Frame {
 public:
  QtFrame(const FrameSpec& spec, FrameHandler& handler);
  ~QtFrame() override;

  FrameHandler& handler() { return handler_; }
  QtMainWindow* mainWindow() const { return win_; }
  bool closing = false;

  Window& View() override { return *view_; }
  void SetMenu(const MenuBar& menu) override;
  void SetToolbar(const std::vector<ToolButton>& buttons, const std::vector<Image>& images) override;
  void SetAccelerators(const std::vector<Accelerator>& keys) override;
  void SetStatusPanes(const std::vector<StatusPane>& panes) override;
  void SetStatusText(int pane, const std::string& text) override;
  std::string StatusText(int pane) const override;
  void AcceptDrops(bool on) override;
  void RefreshCommandStates() override;
  FrameMetrics Metrics() const override;

  void SetHandler(WindowHandler*) override {}
  Size ClientSize() const override;
  void Invalidate(bool erase) override { view_->Invalidate(erase); }
  void InvalidateRect(const Rect& r, bool erase) override { view_->InvalidateRect(r, erase); }
  void Update() override { view_->Update(); }
  void SetScrollSizes(Size) override {}
  Size ScrollSizes() const override { return {}; }
  Point ScrollPosition() const override { return {}; }
  void ScrollTo(Point) override {}
  std::unique_ptr<Canvas> DrawNow() override { return view_->DrawNow(); }
  bool SetTimer(int id, int ms) override { return view_->SetTimer(id, ms); }
  void KillTimer(int id) override { view_->KillTimer(id); }
  void SetCursor(CursorShape s) override { view_->SetCursor(s); }
  void SetCaption(const std::string& text) override;
  std::string Caption() const override;
  Rect FrameRect() const override;
  void MoveFrame(const Rect& outer) override;
  void Show() override;
  bool Close() override;
  void Destroy() override;
  bool IsOpen() const override;

  // Dispatches a command and refreshes the states.
  void Run(int id);
  QtViewWidget* viewWidget() const { return view_->widget(); }

 private:
  QAction* ActionFor(int id, const std::string& text);
  FrameHandler& handler_;
  QPointer<QtMainWindow> win_;
  std::unique_ptr<QtWindow> view_;
  std::map<int, QAction*> actions_;
  std::vector<QLabel*> panes_;
  std::vector<QObject*> shortcuts_;
  QTimer refresh_;
  QSize wantedOuter_;
};

}  // namespace ui
