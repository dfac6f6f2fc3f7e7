/*
 * Puts Qt widgets behind the program's windows and main frame. Qt events are translated into the
 * program's own types and passed to a handler. The view draws into a backing image: requests only
 * set flags, Render has the handler paint into the image, and paintEvent copies it to the screen.
 * In the frame, menus, the tool bar and shortcuts lead to Run, which passes the command on and
 * then refreshes the state of the actions. Destructors and Destroy cut the handler off before the
 * widgets go, because Qt may still deliver events to them.
 */
#include "platform/qt/qt_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "platform/keys.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_canvas.h"

namespace ui {

// Returns 0 for a key the program has no code for. Ranges are mapped by offset, so F3 becomes
// key::F1 + 2, which needs the program's function key codes to be consecutive.
int KeyCodeOfQt(int k) {
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return key::F1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Space: return key::Space;
    case Qt::Key_Backspace: return key::Backspace;
    case Qt::Key_Tab: return key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Enter;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_PageUp: return key::PageUp;
    case Qt::Key_PageDown: return key::PageDown;
    case Qt::Key_End: return key::End;
    case Qt::Key_Home: return key::Home;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Insert: return key::Insert;
    case Qt::Key_Delete: return key::Delete;
    default: return 0;
  }
}

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// A canvas over the backing image that shows its drawing when released.
class NowCanvas final : public QtCanvas {
 public:
  NowCanvas(QImage* img, QtViewWidget* w) : QtCanvas(img), w_(w) {}
  // update only queues a paint event, so the base class has ended its painter by the time the
  // image is copied to the screen.
  ~NowCanvas() override {
    if (w_) w_->viewport()->update();
  }

 private:
  QPointer<QtViewWidget> w_;
};

// The pen and brush of an empty canvas keep the program's defaults; nothing to set.

}  // namespace

// ---- QtViewWidget

QtViewWidget::QtViewWidget(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  horizontalScrollBar()->setSingleStep(16);
  verticalScrollBar()->setSingleStep(16);
  // paintEvent covers the whole viewport from the backing image, so Qt need not clear it first,
  // which avoids flicker.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& QtViewWidget::Backing() {
  // A QImage without width or height is null and cannot be painted on, so the size is at least 1
  // by 1.
  QSize vs = viewport()->size().expandedTo(QSize(1, 1));
  if (backing_.size() != vs) {
    QImage next(vs, QImage::Format_ARGB32_Premultiplied);
    next.fill(Qt::white);
    // The old picture is kept at the top left until the next Render. Because a new size replaces
    // the image, a painter working on it must have ended before then.
    if (!backing_.isNull()) {
      QPainter p(&next);
      p.drawImage(0, 0, backing_);
    }
    backing_ = next;
    full_ = true;
  }
  return backing_;
}

void QtViewWidget::RequestRepaint(bool erase) {
  full_ = true;
  // An erase once asked for stays pending until Render, even if later requests do not ask for one.
  erase_ = erase_ || erase;
  viewport()->update();
}

void QtViewWidget::Render() {
  QImage& img = Backing();
  if (erase_) img.fill(Qt::white);
  // The flags are cleared before OnPaint, so a repaint requested while painting is kept for the
  // next round.
  full_ = false;
  erase_ = false;
  if (!handler) return;
  QtCanvas c(&img);
  Point s = Scroll();
  // With the view scrolled down by 120, a point at logical y 150 lands on row 30 of the image.
  c.SetOrigin(Point{-s.x, -s.y});
  handler->OnPaint(c);
}

QImage QtViewWidget::Snapshot() {
  // Brings a pending repaint into the picture first. The copy keeps later drawing out of the
  // snapshot.
  if (full_) Render();
  return Backing().copy();
}

void QtViewWidget::paintEvent(QPaintEvent*) {
  // Called before full_ is tested, because a change of size sets that flag.
  Backing();
  if (full_) Render();
  QPainter p(viewport());
  p.drawImage(0, 0, backing_);
}

void QtViewWidget::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // The scroll ranges are brought up to date before OnSize, so the handler sees a position that
  // fits the new size.
  UpdateScrollBars();
  erase_ = true;
  full_ = true;
  if (handler) handler->OnSize(Size{viewport()->width(), viewport()->height()});
}

// The view is painted afresh at the new position instead of shifting pixels. Anything drawn
// through DrawNow that OnPaint does not repeat is lost.
void QtViewWidget::scrollContentsBy(int, int) { RequestRepaint(true); }

void QtViewWidget::SetLogicalSize(Size s) {
  logical_ = s;
  UpdateScrollBars();
}

void QtViewWidget::UpdateScrollBars() {
  QSize vs = viewport()->size();
  // The range is the part that does not fit: 1000 logical pixels in a viewport of 400 scroll from
  // 0 to 600. When everything fits, the range is 0 to 0.
  horizontalScrollBar()->setRange(0, std::max(0, logical_.width - vs.width()));
  horizontalScrollBar()->setPageStep(std::max(1, vs.width()));
  verticalScrollBar()->setRange(0, std::max(0, logical_.height - vs.height()));
  verticalScrollBar()->setPageStep(std::max(1, vs.height()));
}

Point QtViewWidget::Scroll() const { return Point{horizontalScrollBar()->value(), verticalScrollBar()->value()}; }

void QtViewWidget::ScrollTo(Point p) {
  // Qt limits the value to the current range, so the logical size must be set before scrolling to
  // a point that depends on it.
  horizontalScrollBar()->setValue(p.x);
  verticalScrollBar()->setValue(p.y);
}

namespace {
MouseEvent ToMouse(QMouseEvent* e) {
  MouseEvent m;
  QPoint p = e->position().toPoint();
  // The position is relative to the viewport, without the scroll offset. A button other than right
  // or middle is reported as left.
  m.pos = Point{p.x(), p.y()};
  m.button = e->button() == Qt::RightButton ? MouseButton::Right
             : e->button() == Qt::MiddleButton ? MouseButton::Middle
                                               : MouseButton::Left;
  m.shift = e->modifiers() & Qt::ShiftModifier;
  m.ctrl = e->modifiers() & Qt::ControlModifier;
  return m;
}
}  // namespace

void QtViewWidget::mousePressEvent(QMouseEvent* e) {
  setFocus();
  if (handler) handler->OnMouseDown(ToMouse(e));
}

void QtViewWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (handler) handler->OnMouseUp(ToMouse(e));
}

void QtViewWidget::keyPressEvent(QKeyEvent* e) {
  int k = KeyCodeOfQt(e->key());
  // A key without a program code skips the handler but still goes to the base class.
  if (handler && k) {
    KeyEvent ke{k, bool(e->modifiers() & Qt::ShiftModifier), bool(e->modifiers() & Qt::ControlModifier),
                bool(e->modifiers() & Qt::AltModifier)};
    // Scroll keys keep their usual meaning as well.
    handler->OnKeyDown(ke);
  }
  QAbstractScrollArea::keyPressEvent(e);
}

void QtViewWidget::closeEvent(QCloseEvent* e) {
  // This matters when the view is a window of its own; a view inside a frame is closed through
  // QtMainWindow. Without a handler nobody can refuse.
  if (handler && !handler->OnCloseRequest()) {
    e->ignore();
    return;
  }
  e->accept();
}

QRect KeepOnScreen(const QRect& outer) {
  QScreen* s = QGuiApplication::screenAt(outer.center());
  // The centre may lie outside all screens, for instance when a saved position came from a monitor
  // that is gone.
  if (!s) s = QGuiApplication::primaryScreen();
  if (!s) return outer;
  const QRect a = s->availableGeometry();
  // Shrunk to the screen first, so the moves below can succeed. On a screen 1920 wide starting at
  // 0, a window 300 wide at x 1800 moves to 1620.
  QRect r(outer.topLeft(), QSize(std::min(outer.width(), a.width()), std::min(outer.height(), a.height())));
  if (r.right() > a.right()) r.moveRight(a.right());
  if (r.bottom() > a.bottom()) r.moveBottom(a.bottom());
  if (r.left() < a.left()) r.moveLeft(a.left());
  if (r.top() < a.top()) r.moveTop(a.top());
  return r;
}

// The result is zero until the window manager has put its frame on, so code that needs the real
// size must run after the window is shown.
QSize Decoration(const QWidget* w) {
  const QRect fg = w->frameGeometry(), g = w->geometry();
  return QSize(fg.width() - g.width(), fg.height() - g.height());
}

namespace {

// The outer rectangle of a top-level widget, decoration included.
Rect OuterRect(const QWidget* w) {
  const QRect r = w->frameGeometry();
  // Built from width and height because QRect's right and bottom are one less than the exclusive
  // edges used here.
  return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Moves and sizes a top-level widget so that its outer rectangle is outer,
// kept on the screen.
void MoveOuter(QWidget* w, const Rect& outer) {
  const QSize d = Decoration(w);
  const QRect r = KeepOnScreen(QRect(outer.left, outer.top, outer.Width(), outer.Height()));
  w->move(r.topLeft());
  // Qt's move places the outer frame but resize sets the inside, so the decoration is taken off
  // the size only.
  w->resize(std::max(1, r.width() - d.width()), std::max(1, r.height() - d.height()));
}

}  // namespace

// ---- QtWindow

QtWindow::QtWindow(QtViewWidget* w, bool topLevel) : w_(w), topLevel_(topLevel) {}

QtWindow::~QtWindow() {
  // Timers go first and the handler next, so that a late event finds nobody to call. A view that
  // is not top level is left to its Qt parent to delete.
  timers_.clear();
  if (w_) {
    w_->handler = nullptr;
    if (topLevel_) {
      w_->hide();
      w_->deleteLater();  // we may be inside one of its events
    }
  }
}

void QtWindow::SetHandler(WindowHandler* h) {
  if (w_) w_->handler = h;
}

Size QtWindow::ClientSize() const {
  if (!w_) return {};
  return Size{w_->viewport()->width(), w_->viewport()->height()};
}

void QtWindow::Invalidate(bool erase) {
  if (w_) w_->RequestRepaint(erase);
}

// The rectangle is ignored and the whole view is repainted.
void QtWindow::InvalidateRect(const Rect&, bool erase) { Invalidate(erase); }

void QtWindow::Update() {
  // repaint paints before returning, where update would wait for the event loop.
  if (w_) w_->viewport()->repaint();
}

void QtWindow::SetScrollSizes(Size logical) {
  if (w_) w_->SetLogicalSize(logical);
}

Size QtWindow::ScrollSizes() const { return w_ ? w_->LogicalSize() : Size{}; }

Point QtWindow::ScrollPosition() const { return w_ ? w_->Scroll() : Point{}; }

void QtWindow::ScrollTo(Point p) {
  if (w_) w_->ScrollTo(p);
}

std::unique_ptr<Canvas> QtWindow::DrawNow() {
  if (!w_) return nullptr;
  // Draws straight into the backing image, and the result shows once the canvas is released.
  // Unlike Render, this sets no origin for the scroll position.
  return std::make_unique<NowCanvas>(&w_->Backing(), w_);
}

Image QtWindow::CaptureClient() {
  if (!w_) return Image();
  return FromQImage(w_->Snapshot());
}

bool QtWindow::SetTimer(int id, int periodMs) {
  if (!w_ || periodMs <= 0) return false;
  auto& t = timers_[id];
  // The signal is connected only when the timer is made. Setting the same id again just restarts
  // it with the new period, where a second connection would call OnTimer twice.
  if (!t) {
    t = std::make_unique<QTimer>();
    QPointer<QtViewWidget> w = w_;
    QObject::connect(t.get(), &QTimer::timeout, [w, id] {
      if (w && w->handler) w->handler->OnTimer(id);
    });
  }
  t->start(periodMs);
  return true;
}

void QtWindow::KillTimer(int id) { timers_.erase(id); }

void QtWindow::SetCursor(CursorShape shape) {
  if (!w_) return;
  Qt::CursorShape c = shape == CursorShape::Wait    ? Qt::WaitCursor
                      : shape == CursorShape::Cross ? Qt::CrossCursor
                      : shape == CursorShape::Hand  ? Qt::PointingHandCursor
                                                    : Qt::ArrowCursor;
  w_->viewport()->setCursor(c);
}

void QtWindow::SetCaption(const std::string& text) {
  if (w_ && topLevel_) w_->setWindowTitle(Q(text));
}

std::string QtWindow::Caption() const { return w_ && topLevel_ ? S(w_->windowTitle()) : std::string(); }

Rect QtWindow::FrameRect() const {
  if (!w_) return {};
  // For a view inside a frame this is the rectangle of the enclosing top-level window, although
  // MoveFrame does nothing for such a view.
  return OuterRect(w_->window());
}

void QtWindow::MoveFrame(const Rect& outer) {
  if (!w_ || !topLevel_) return;
  MoveOuter(w_, outer);
}

void QtWindow::Show() {
  if (w_) w_->show();
}

// Goes through closeEvent, so it returns false when the handler refuses.
bool QtWindow::Close() { return w_ ? w_->close() : false; }

void QtWindow::Destroy() {
  timers_.clear();
  if (w_) {
    // Hides without asking OnCloseRequest. The widget itself stays until the destructor, but with
    // no handler IsOpen is already false.
    w_->handler = nullptr;
    w_->hide();
  }
}

// A view inside a frame counts as open while it has a handler, even when hidden.
bool QtWindow::IsOpen() const { return w_ && w_->handler && (w_->isVisible() || !topLevel_); }

// ---- QtMainWindow

void QtMainWindow::closeEvent(QCloseEvent* e) {
  if (owner_.closing || owner_.handler().OnCloseRequest()) {
    e->accept();
    // Set before quit, which can send the window another close event. The test above then accepts
    // it without asking the handler twice.
    owner_.closing = true;
    QCoreApplication::quit();
    return;
  }
  e->ignore();
}

void QtMainWindow::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void QtMainWindow::dropEvent(QDropEvent* e) {
  std::vector<std::string> paths;
  for (const QUrl& u : e->mimeData()->urls())
    if (u.isLocalFile()) paths.push_back(S(u.toLocalFile()));
  e->acceptProposedAction();
  // Only local files are passed on; a drop of web links alone does not reach the handler.
  if (!paths.empty()) owner_.handler().OnDropFiles(paths);
}

// ---- QtFrame

QtFrame::QtFrame(const FrameSpec& spec, FrameHandler& handler) : handler_(handler) {
  win_ = new QtMainWindow(*this);
  // Closing only hides the window, because its deletion is left to the frame's destructor.
  win_->setAttribute(Qt::WA_DeleteOnClose, false);
  win_->setWindowTitle(Q(spec.caption));
  auto* vw = new QtViewWidget(win_);
  win_->setCentralWidget(vw);
  view_ = std::make_unique<QtWindow>(vw, false);
  win_->resize(spec.size.width, spec.size.height);
  // Remembered as the outer size. The resize above sets the inside, and Show corrects the
  // difference once the decoration is known.
  wantedOuter_ = QSize(spec.size.width, spec.size.height);
  // Command states can change without a command having run, so they are also polled twice a
  // second.
  refresh_.setInterval(500);
  QObject::connect(&refresh_, &QTimer::timeout, [this] { RefreshCommandStates(); });
  refresh_.start();
}

QtFrame::~QtFrame() {
  if (QtBackend* b = CurrentQtBackend()) b->ForgetFrame(this);
  refresh_.stop();
  // The view is released while its widget still exists, so that it can take its handler out of it.
  view_.reset();
  if (win_) {
    win_->hide();
    win_->deleteLater();
  }
}

void QtFrame::Run(int id) {
  handler_.OnCommand(id);
  // Refreshing at once shows the command's effect without waiting for the timer.
  RefreshCommandStates();
}

QAction* QtFrame::ActionFor(int id, const std::string& text) {
  auto it = actions_.find(id);
  // Each id has one action, shared by menu and tool bar, so enabling or checking it affects both.
  // The text given first stays.
  if (it != actions_.end()) return it->second;
  auto* a = new QAction(Q(text), win_);
  std::string prompt = handler_.CommandPrompt(id);
  std::string tip = handler_.CommandTooltip(id);
  a->setStatusTip(Q(prompt));
  if (!tip.empty()) a->setToolTip(Q(tip));
  QObject::connect(a, &QAction::triggered, [this, id] { Run(id); });
  actions_[id] = a;
  return a;
}

void QtFrame::SetMenu(const MenuBar& menu) {
  QMenuBar* bar = win_->menuBar();
  bar->clear();
  for (const MenuPopup& p : menu) {
    QMenu* m = bar->addMenu(Q(p.title));
    for (const MenuItem& i : p.items) {
      if (i.id == 0) {
        m->addSeparator();
        continue;
      }
      // The text after a tab is a shortcut label only.
      m->addAction(ActionFor(i.id, i.text));
    }
    // Brings the states up to date as the menu opens, since the last poll may be up to half a
    // second old.
    QObject::connect(m, &QMenu::aboutToShow, [this] { RefreshCommandStates(); });
  }
}

void QtFrame::SetToolbar(const std::vector<ToolButton>& buttons, const std::vector<Image>& images) {
  QToolBar* tb = win_->addToolBar(QStringLiteral("toolbar"));
  tb->setObjectName(QStringLiteral("toolbar"));
  tb->setIconSize(QSize(16, 15));
  tb->setMovable(true);
  for (const ToolButton& b : buttons) {
    if (b.id == 0) {
      tb->addSeparator();
      continue;
    }
    auto it = actions_.find(b.id);
    // An action made by SetMenu keeps its menu text. With no such action the id serves as the
    // text, so 120 shows as "120"; the menu should therefore be set first.
    QAction* a = it != actions_.end() ? it->second : ActionFor(b.id, std::to_string(b.id));
    // An index outside the list, such as -1, leaves the action without a new icon.
    if (b.image >= 0 && b.image < static_cast<int>(images.size()))
      a->setIcon(QIcon(QPixmap::fromImage(ToQImage(images[b.image]))));
    tb->addAction(a);
  }
}

void QtFrame::SetAccelerators(const std::vector<Accelerator>& keys) {
  // Old shortcuts must go first, because Qt treats two with the same keys as ambiguous and
  // activates neither in the normal way.
  for (QObject* s : shortcuts_) delete s;
  shortcuts_.clear();
  for (const Accelerator& k : keys) {
    int qk = 0;
    // Turns program codes back into Qt keys, so key::F1 + 4 becomes Key_F5. Codes outside these
    // cases, digits and arrows among them, get no shortcut.
    if (k.key >= 'A' && k.key <= 'Z') qk = Qt::Key_A + (k.key - 'A');
    else if (k.key >= key::F1 && k.key < key::F1 + 12) qk = Qt::Key_F1 + (k.key - key::F1);
    else if (k.key == key::Backspace) qk = Qt::Key_Backspace;
    else if (k.key == key::Delete) qk = Qt::Key_Delete;
    else if (k.key == key::Insert) qk = Qt::Key_Insert;
    else continue;
    QKeyCombination combo(Qt::KeyboardModifiers((k.ctrl ? Qt::ControlModifier : Qt::NoModifier) |
                                                (k.shift ? Qt::ShiftModifier : Qt::NoModifier) |
                                                (k.alt ? Qt::AltModifier : Qt::NoModifier)),
                          Qt::Key(qk));
    auto* s = new QShortcut(QKeySequence(combo), win_);
    s->setContext(Qt::WindowShortcut);
    int id = k.id;
    QObject::connect(s, &QShortcut::activated, [this, id] { Run(id); });
    shortcuts_.push_back(s);
  }
}

void QtFrame::SetStatusPanes(const std::vector<StatusPane>& panes) {
  QStatusBar* sb = win_->statusBar();
  for (QLabel* l : panes_) delete l;
  panes_.clear();
  for (std::size_t i = 0; i < panes.size(); ++i) {
    if (i == 0) {
      // The empty slot keeps indices in panes_ equal to pane numbers. Deleting it later as a null
      // pointer does nothing.
      panes_.push_back(nullptr);  // the message line
      continue;
    }
    auto* l = new QLabel(sb);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    // Room for the sample text plus 12 pixels, so that shorter texts do not make the pane change
    // width.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(Q(panes[i].sizeText)) + 12);
    sb->addPermanentWidget(l);
    panes_.push_back(l);
  }
}

void QtFrame::SetStatusText(int pane, const std::string& text) {
  if (pane == 0) {
    // Qt shows the status tips of actions in this same line, so StatusText(0) can return one of
    // those instead of the text set here.
    win_->statusBar()->showMessage(Q(text));
    return;
  }
  if (pane > 0 && pane < static_cast<int>(panes_.size()) && panes_[pane]) panes_[pane]->setText(Q(text));
}

std::string QtFrame::StatusText(int pane) const {
  if (pane == 0) return S(win_->statusBar()->currentMessage());
  if (pane > 0 && pane < static_cast<int>(panes_.size()) && panes_[pane]) return S(panes_[pane]->text());
  return {};
}

void QtFrame::AcceptDrops(bool on) { win_->setAcceptDrops(on); }

void QtFrame::RefreshCommandStates() {
  for (auto& [id, a] : actions_) {
    CommandState st;
    handler_.OnUpdateCommand(id, st);
    a->setEnabled(st.enabled);
    // An action becomes checkable when first reported as checked and stays so; until then it shows
    // no check mark. Setting the mark does not emit triggered, so Run is not called from here.
    if (a->isCheckable() != st.checked && st.checked) a->setCheckable(true);
    if (a->isCheckable()) a->setChecked(st.checked);
  }
}

FrameMetrics QtFrame::Metrics() const {
  FrameMetrics m;
  const QSize d = Decoration(win_);
  const int dw = d.width(), dh = d.height();
  // A decoration of 8 by 34 gives borders of 4 and a caption of 34 - 2 * 4 = 26. While there is no
  // decoration, the defaults of FrameMetrics stand.
  if (dw > 0) m.frameWidth = dw / 2;
  if (dh > 0) {
    m.frameHeight = m.frameWidth;
    m.captionHeight = std::max(0, dh - 2 * m.frameHeight);
  }
  if (QScreen* s = win_->screen() ? win_->screen() : QGuiApplication::primaryScreen()) {
    QRect avail = s->availableGeometry();
    m.screenWidth = avail.width();
    // The height left for a window's inside: 1040 available with a decoration of 34 gives 1006.
    // The width is not reduced in this way.
    m.screenHeight = std::max(0, avail.height() - (dh > 0 ? dh : m.captionHeight + 2 * m.frameHeight));
  }
  return m;
}

// The inside of the whole main window, with menu bar, tool bar and status bar, not just the view.
Size QtFrame::ClientSize() const { return Size{win_->width(), win_->height()}; }

void QtFrame::SetCaption(const std::string& text) { win_->setWindowTitle(Q(text)); }

std::string QtFrame::Caption() const { return S(win_->windowTitle()); }

Rect QtFrame::FrameRect() const { return OuterRect(win_); }

void QtFrame::MoveFrame(const Rect& outer) { MoveOuter(win_, outer); }

void QtFrame::Show() {
  win_->show();
  view_->widget()->setFocus();
  RefreshCommandStates();
  // The size asked for is the outer size: take the decoration off once the
  // window manager has put it on.
  QPointer<QtMainWindow> w = win_;
  QSize want = wantedOuter_;
  QTimer::singleShot(100, win_, [w, want] {
    if (!w) return;
    const QSize d = Decoration(w);
    // Corrects only if the size is still the one asked for, so a resize in the meantime is not
    // undone. A wanted 800 by 600 with a decoration of 8 by 34 becomes 792 by 566 inside.
    if ((d.width() > 0 || d.height() > 0) && w->geometry().size() == want)
      w->resize(want.width() - d.width(), want.height() - d.height());
  });
}

bool QtFrame::Close() {
  if (!win_) return false;
  return win_->close();
}

void QtFrame::Destroy() {
  refresh_.stop();
  // With this set, a later close event is accepted without asking the handler, and IsOpen returns
  // false.
  closing = true;
  view_->Destroy();
  if (win_) win_->hide();
}

bool QtFrame::IsOpen() const { return win_ && win_->isVisible() && !closing; }

}  // namespace ui
