/*
 * Lets the program run without a screen, driven by a test that then inspects the outcome. One
 * State behind S() is shared by all: the test's free functions fill its queues and read its
 * records, while HeadlessBackend takes from the queues and adds to the records. Windows and frames
 * register themselves there too, which is how TickTimers and PaintAll reach them. Invalidate only
 * sets a flag; Update or PaintAll then calls the handler's OnPaint with a canvas over the window's
 * backing record, or one from the test's factory. Install comes first, as it resets State.
 */
#include <algorithm>
#include <set>

#include "platform/headless/headless.h"
#include "platform/shell.h"

namespace headless {

namespace {

// Draws nothing; stands in until a test sets a canvas of its own.
class BlankCanvas final : public ui::Canvas {
 public:
  void Fill(const ui::Rect&, ui::Color) override {}
  void Rectangle(const ui::Rect&) override {}
  void Ellipse(const ui::Rect&) override {}
  void Polygon(const std::vector<ui::Point>&) override {}
  void DrawText(const std::string&, const ui::Rect&, unsigned) override {}
  void DrawImage(const ui::Image&, const ui::Rect&, const ui::Rect&) override {}

 protected:
  void DoLine(ui::Point, ui::Point) override {}
};

// Draws onto a window's backing record with its own drawing state.
class BackingProxy final : public ui::Canvas {
 public:
  explicit BackingProxy(ui::RecordingCanvas& target) : t_(target) {}
  void Fill(const ui::Rect& r, ui::Color c) override {
    Sync();
    t_.Fill(r, c);
  }
  void Rectangle(const ui::Rect& r) override {
    Sync();
    t_.Rectangle(r);
  }
  void Ellipse(const ui::Rect& r) override {
    Sync();
    t_.Ellipse(r);
  }
  void Polygon(const std::vector<ui::Point>& pts) override {
    Sync();
    t_.Polygon(pts);
  }
  void DrawText(const std::string& text, const ui::Rect& r, unsigned flags) override {
    Sync();
    t_.DrawText(text, r, flags);
  }
  void DrawImage(const ui::Image& img, const ui::Rect& dst, const ui::Rect& src) override {
    Sync();
    t_.DrawImage(img, dst, src);
  }
  using ui::Canvas::DrawImage;

 protected:
  // Goes through the public Line because the target's DoLine is protected. That moves the target's
  // pen position, but LineTo reads the position kept in this proxy.
  void DoLine(ui::Point from, ui::Point to) override {
    Sync();
    t_.Line(from.x, from.y, to.x, to.y);
  }

 private:
  // The setters of Canvas are not virtual, so the target cannot follow them as they happen; the
  // whole state is copied before each drawing call instead. Clearing the clip matters as much as
  // setting it, or a clip left by an earlier proxy on the same record would still apply.
  void Sync() {
    t_.SetPen(pen());
    t_.SetBrush(brush());
    t_.SetFont(font());
    t_.SetTextColor(text_color());
    t_.SetBackgroundColor(background_color());
    t_.SetBackgroundMode(background_mode());
    t_.SetOrigin(origin());
    if (has_clip())
      t_.SetClip(clip());
    else
      t_.ClearClip();
  }
  // Not owned: Paint and Resize replace the window's record, so a canvas from DrawNow must not be
  // used after either.
  ui::RecordingCanvas& t_;
};

// Install resets by assigning a fresh State, so a new field needs its starting value as an
// initialiser here.
struct State {
  std::deque<ui::Answer> answers;
  std::vector<ShownMessage> messages;
  std::deque<DialogAnswer> dialogAnswers;
  std::vector<ShownDialog> dialogs;
  std::vector<ui::Dialog*> modeless;
  std::deque<std::optional<std::string>> files;
  std::vector<ui::FileDialogSpec> fileDialogs;
  std::map<std::string, std::map<std::string, std::string>> profile;
  std::vector<std::string> addresses;
  std::vector<std::string> programs;
  bool shellOk = true;
  int sounds = 0;
  int pages = 0;
  int printSetups = 0;
  bool printOk = true;
  bool printFails = false;
  bool recordPages = false;
  ui::Size pageDots{4000, 6000};
  std::unique_ptr<ui::RecordingCanvas> lastPage;
  // Not owned. A window is listed from its constructor to its destructor, so a destroyed but
  // undeleted one is still here; a frame already leaves its list in Destroy.
  std::vector<HeadlessWindow*> windows;
  std::vector<HeadlessFrame*> frames;
  CanvasFactory canvasFactory;
  bool quit = false;
};

State& S() {
  static State s;
  return s;
}

// A factory that returns null falls back to the blank canvas, so callers can use the result
// unchecked.
std::unique_ptr<ui::Canvas> MakeCanvas(ui::Size size) {
  if (S().canvasFactory) {
    if (auto c = S().canvasFactory(size)) return c;
  }
  return std::make_unique<BlankCanvas>();
}

// A client area may be 0 wide or high after shrinking, so the record is kept at 1 x 1 or more.
std::unique_ptr<ui::RecordingCanvas> FreshBacking(ui::Size s) {
  return std::make_unique<ui::RecordingCanvas>(std::max(1, s.width), std::max(1, s.height));
}

// Copies the values, so what a scripted answer changes later does not alter the record. Controls
// with a negative id are skipped, as they cannot be told apart.
ShownDialog Snapshot(const ui::Dialog& d, bool modal) {
  ShownDialog s;
  s.resourceId = d.Template().resourceId;
  s.caption = d.Template().caption;
  s.modal = modal;
  for (const ui::Control& c : d.Template().controls) {
    if (c.id < 0) continue;
    if (c.kind == ui::ControlKind::ListBox)
      s.lists[c.id] = d.ListItems(c.id);
    else
      s.texts[c.id] = d.Text(c.id);
  }
  return s;
}

// A modeless dialog's stand-in for widgets.
class ModelessPeer final : public ui::DialogPeer {
 public:
  explicit ModelessPeer(ui::Dialog& d) : d_(d) {}
  void ControlChanged(int) override {}
  void Repaint() override {}
  // The result is dropped here; ending a modeless dialog only hides it.
  void End(int) override { Hide(); }
  void Hide() override {
    auto& m = S().modeless;
    m.erase(std::remove(m.begin(), m.end(), &d_), m.end());
    d_.DetachPeer();
    // The peer owns itself, having been made with new in ShowModeless. Deletion must come last,
    // after the list and the dialog have let go of it, and nothing may touch the peer after Hide
    // or End.
    delete this;
  }

 private:
  ui::Dialog& d_;
};

class HeadlessBackend final : public ui::Backend {
 public:
  std::unique_ptr<ui::Frame> CreateFrame(const ui::FrameSpec& spec, ui::FrameHandler& handler) override {
    return std::make_unique<HeadlessFrame>(spec, handler);
  }
  std::unique_ptr<ui::Window> CreateTopLevel(const ui::TopLevelSpec& spec, ui::WindowHandler& handler) override {
    // The same 8 and 28 pixels of decoration as a frame: an outer 300 x 200 gives a client of 292
    // x 172. MoveFrame later recovers them from the difference.
    ui::Size client{spec.frame.Width() - 8, spec.frame.Height() - 28};
    auto w = std::make_unique<HeadlessWindow>(spec.frame, client);
    w->SetCaption(spec.caption);
    w->SetHandler(&handler);
    return w;
  }
  ui::Answer ShowMessage(const std::string& text, const std::string& caption, ui::Buttons b) override {
    // Recorded before an answer is sought, so boxes answered by default show up in Messages too.
    S().messages.push_back({text, caption, b});
    if (!S().answers.empty()) {
      ui::Answer a = S().answers.front();
      S().answers.pop_front();
      return a;
    }
    switch (b) {
      case ui::Buttons::Ok: return ui::Answer::Ok;
      case ui::Buttons::OkCancel: return ui::Answer::Cancel;
      case ui::Buttons::YesNo: return ui::Answer::No;
      case ui::Buttons::YesNoCancel: return ui::Answer::Cancel;
    }
    return ui::Answer::Ok;
  }
  int RunModal(ui::Dialog& d) override {
    // 0 marks "not ended yet". After the script has run, any other value means that it ended the
    // dialog, and that value wins over the queued result: with result 1 queued and 2 set by the
    // script, 2 is returned.
    d.SetResult(0);
    d.RunInit();
    S().dialogs.push_back(Snapshot(d, true));
    if (S().dialogAnswers.empty()) return ui::kIdCancel;
    DialogAnswer a = S().dialogAnswers.front();
    // Taken off the queue before the script runs, so a dialog opened from inside the script gets
    // the next answer rather than this one again.
    S().dialogAnswers.pop_front();
    if (a.act) a.act(d);
    return d.Result() != 0 ? d.Result() : a.result;
  }
  void ShowModeless(ui::Dialog& d, ui::Window*) override {
    d.RunInit();
    S().dialogs.push_back(Snapshot(d, false));
    d.AttachPeer(new ModelessPeer(d));
    S().modeless.push_back(&d);
  }
  std::optional<std::string> ChooseFile(const ui::FileDialogSpec& spec) override {
    // Recorded even if the choice is then cancelled. An empty queue and a queued nullopt both mean
    // Cancel.
    S().fileDialogs.push_back(spec);
    if (S().files.empty()) return std::nullopt;
    std::optional<std::string> f = S().files.front();
    S().files.pop_front();
    return f;
  }
  int GetProfileInt(const std::string& section, const std::string& key, int fallback) override {
    auto s = S().profile.find(section);
    if (s == S().profile.end()) return fallback;
    auto k = s->second.find(key);
    if (k == s->second.end()) return fallback;
    try {
      // stoi throws on text without a leading number and on values outside int, and both give the
      // fallback; "12abc" still reads as 12.
      return std::stoi(k->second);
    } catch (...) {
      return fallback;
    }
  }
  std::string GetProfileString(const std::string& section, const std::string& key, const std::string& fallback) override {
    auto s = S().profile.find(section);
    if (s == S().profile.end()) return fallback;
    auto k = s->second.find(key);
    return k == s->second.end() ? fallback : k->second;
  }
  void WriteProfileInt(const std::string& section, const std::string& key, int value) override {
    // Kept as decimal text, so a number written here can also be read with GetProfileString.
    S().profile[section][key] = std::to_string(value);
  }
  void WriteProfileString(const std::string& section, const std::string& key, const std::string& value) override {
    S().profile[section][key] = value;
  }
  void PlaySoundAsync(const std::vector<std::uint8_t>& wave) override {
    if (!wave.empty()) ++S().sounds;
  }
  bool OpenAddress(const std::string& address) override {
    S().addresses.push_back(address);
    return S().shellOk;
  }
  bool StartProgram(const std::string& program, const std::vector<std::string>&) override {
    S().programs.push_back(program);
    return S().shellOk;
  }
  ui::PrintResult PrintPage(const std::string&, const ui::PrintPageFn& draw) override {
    // Cancelling is tested before failing, as the dialog precedes the print. In both cases draw is
    // not called and no page is counted.
    if (!S().printOk) return ui::PrintResult::kCancelled;
    if (S().printFails) return ui::PrintResult::kFailed;
    if (S().recordPages) {
      // Replaces the previous page, so a pointer from LastPrintedPage holds only until the next
      // recorded print or Install.
      S().lastPage = std::make_unique<ui::RecordingCanvas>(S().pageDots.width, S().pageDots.height);
      draw(*S().lastPage, S().pageDots);
    } else {
      auto c = MakeCanvas(S().pageDots);
      draw(*c, S().pageDots);
    }
    ++S().pages;
    return ui::PrintResult::kPrinted;
  }
  bool PrintSetup() override {
    ++S().printSetups;
    return S().printOk;
  }
  // Uses a fixed page size and leaves the page count and the recorded page alone, even while
  // recording.
  void PreviewPage(const ui::PrintPageFn& draw) override {
    auto c = MakeCanvas({4000, 6000});
    draw(*c, {4000, 6000});
  }
  ui::Image DrawPicture(ui::Size size, const std::function<void(ui::Canvas&)>& draw) override {
    // Each side is at least one pixel, so asking for 0 x 50 yields a 1 x 50 picture.
    ui::RecordingCanvas c(std::max(1, size.width), std::max(1, size.height));
    draw(c);
    return c.raster();
  }
  void ProcessEvents() override {}
  void Quit() override { S().quit = true; }
};

// Static because InstallBackend is given a bare pointer, which must stay valid for the rest of the
// run.
HeadlessBackend& Backend() {
  static HeadlessBackend b;
  return b;
}

}  // namespace

void Install() {
  // Modeless dialogs still showing belong to the program: detach quietly.
  for (ui::Dialog* d : std::vector<ui::Dialog*>(S().modeless)) d->Hide();
  // The window and frame lists are carried over the reset because destructors remove entries by
  // pointer, and live windows must still be found. The canvas factory is not carried over, so a
  // test sets it after Install.
  std::vector<HeadlessWindow*> windows = S().windows;
  std::vector<HeadlessFrame*> frames = S().frames;
  S() = State{};
  S().windows = windows;  // live windows stay registered until deleted
  S().frames = frames;
  ui::InstallBackend(&Backend());
}

void QueueAnswer(ui::Answer a) { S().answers.push_back(a); }
// The reference is to a member of the one State, so it follows later messages and reads as empty
// after Install.
const std::vector<ShownMessage>& Messages() { return S().messages; }
void QueueDialog(DialogAnswer a) { S().dialogAnswers.push_back(std::move(a)); }
const std::vector<ShownDialog>& Dialogs() { return S().dialogs; }
std::vector<ui::Dialog*> ModelessShowing() { return S().modeless; }
void QueueFile(std::optional<std::string> path) { S().files.push_back(std::move(path)); }
const std::vector<ui::FileDialogSpec>& FileDialogs() { return S().fileDialogs; }
std::map<std::string, std::map<std::string, std::string>>& Profile() { return S().profile; }
const std::vector<std::string>& OpenedAddresses() { return S().addresses; }
const std::vector<std::string>& StartedPrograms() { return S().programs; }
void SetShellSucceeds(bool ok) { S().shellOk = ok; }
int SoundsPlayed() { return S().sounds; }
int PagesPrinted() { return S().pages; }
int PrintSetupsShown() { return S().printSetups; }
void SetPrintAccepted(bool ok) { S().printOk = ok; }

void SetPrintFails(bool fails) { S().printFails = fails; }
void RecordPrintedPages(ui::Size dots) {
  // Stays on until Install. The size also applies to pages drawn on a factory's canvas when set
  // beforehand, since both branches of PrintPage read pageDots.
  S().recordPages = true;
  S().pageDots = dots;
}
const ui::RecordingCanvas* LastPrintedPage() { return S().lastPage.get(); }
std::vector<HeadlessWindow*> Windows() { return S().windows; }
HeadlessFrame* LastHeadlessFrame() { return S().frames.empty() ? nullptr : S().frames.back(); }
bool QuitRequested() { return S().quit; }
void SetCanvasFactory(CanvasFactory f) { S().canvasFactory = std::move(f); }

void TickTimers() {
  // A copy, since handlers may open or delete windows during the loop; windows opened by a tick
  // wait for the next call.
  std::vector<HeadlessWindow*> ws = S().windows;
  for (HeadlessWindow* w : ws) {
    // A tick may destroy windows: skip those that went away.
    if (std::find(S().windows.begin(), S().windows.end(), w) == S().windows.end()) continue;
    if (!w->IsOpen() || !w->Handler()) continue;
    std::vector<int> ids;
    // The ids are copied because OnTimer may set or kill timers. The periods play no part: each
    // timer gets one tick per call.
    for (const auto& [id, period] : w->Timers()) ids.push_back(id);
    for (int id : ids) {
      if (std::find(S().windows.begin(), S().windows.end(), w) == S().windows.end()) break;
      // Looked up again before each tick: if the tick of timer 1 kills timer 2, timer 2 gets none.
      if (w->Timers().count(id) && w->Handler()) w->Handler()->OnTimer(id);
    }
  }
}

void PaintAll() {
  std::vector<HeadlessWindow*> ws = S().windows;
  for (HeadlessWindow* w : ws) {
    if (std::find(S().windows.begin(), S().windows.end(), w) == S().windows.end()) continue;
    w->Update();
  }
}

// ---- HeadlessWindow

HeadlessWindow::HeadlessWindow(ui::Rect frame, ui::Size client) : frame_(frame), client_(client) {
  S().windows.push_back(this);
}

HeadlessWindow::~HeadlessWindow() {
  auto& w = S().windows;
  w.erase(std::remove(w.begin(), w.end(), this), w.end());
}

void HeadlessWindow::Invalidate(bool) {
  if (open_) paintPending_ = true;
}

void HeadlessWindow::InvalidateRect(const ui::Rect&, bool) {
  // The rectangle is not kept; any invalid part repaints the whole window.
  if (open_) paintPending_ = true;
}

void HeadlessWindow::Update() {
  if (paintPending_) Paint();
}

const ui::RecordingCanvas& HeadlessWindow::Backing() {
  if (!backing_) backing_ = FreshBacking(client_);
  return *backing_;
}

void HeadlessWindow::Paint() {
  // Cleared before the handler runs, so an Invalidate made inside OnPaint leaves a new repaint
  // pending.
  paintPending_ = false;
  if (!open_ || !handler_) return;
  ++paintCount_;
  std::unique_ptr<ui::Canvas> c;
  // With a factory set the backing record is left untouched, so Backing and CaptureClient do not
  // show this paint.
  if (S().canvasFactory) {
    c = MakeCanvas(client_);
  } else {
    backing_ = FreshBacking(client_);
    c = std::make_unique<BackingProxy>(*backing_);
  }
  // Scrolled down by 40, the origin is -40, so logical y 40 lands on the top row of the client.
  c->SetOrigin(ui::Point{-scroll_.x, -scroll_.y});
  handler_->OnPaint(*c);
}

void HeadlessWindow::ScrollTo(ui::Point p) {
  // Never below 0, which also keeps the bounds given to clamp in order. A logical height of 1000
  // in a client of 600 allows 0 to 400, so a request for 500 ends at 400.
  int maxX = std::max(0, scrollSizes_.width - client_.width);
  int maxY = std::max(0, scrollSizes_.height - client_.height);
  scroll_ = ui::Point{std::clamp(p.x, 0, maxX), std::clamp(p.y, 0, maxY)};
}

ui::Image HeadlessWindow::CaptureClient() {
  const ui::Image& shown = Backing().raster();
  ui::Image out(client_.width, client_.height, ui::Argb(ui::Color{255, 255, 255}));
  // Limited to the overlap because the record has at least one pixel each way while the client may
  // have none.
  for (int y = 0; y < std::min(client_.height, shown.height()); ++y)
    for (int x = 0; x < std::min(client_.width, shown.width()); ++x) out.set_pixel(x, y, shown.pixel(x, y));
  return out;
}

std::unique_ptr<ui::Canvas> HeadlessWindow::DrawNow() {
  ++drawNowCount_;
  if (S().canvasFactory) return MakeCanvas(client_);
  // An existing record is kept, so the drawing adds to what the last paint left.
  if (!backing_) backing_ = FreshBacking(client_);
  return std::make_unique<BackingProxy>(*backing_);
}

bool HeadlessWindow::SetTimer(int id, int periodMs) {
  if (!open_ || periodMs <= 0) return false;
  // Setting a running id again only replaces its period.
  timers_[id] = periodMs;
  return true;
}

void HeadlessWindow::MoveFrame(const ui::Rect& outer) {
  // Must be taken before frame_ changes. A frame of 800 x 600 with a client of 792 x 572 has 8 x
  // 28 of decoration, so moving it to 400 x 300 gives a client of 392 x 272.
  ui::Size deco{frame_.Width() - client_.width, frame_.Height() - client_.height};
  frame_ = outer;
  Resize({std::max(0, outer.Width() - deco.width), std::max(0, outer.Height() - deco.height)});
}

void HeadlessWindow::Resize(ui::Size client) {
  client_ = client;
  // The record has the old size; the next Paint, DrawNow or Backing makes a new one.
  backing_.reset();
  if (handler_) handler_->OnSize(client);
}

// Closes without deleting: the object stays with its owner and in Windows(). Calling it twice does
// no harm, which Close relies on.
void HeadlessWindow::Destroy() {
  open_ = false;
  timers_.clear();
  paintPending_ = false;
}

void HeadlessWindow::Click(ui::Point p, ui::MouseButton b, bool shift) {
  if (!open_ || !handler_) return;
  ui::MouseEvent e{p, b, shift, false};
  handler_->OnMouseDown(e);
  // Checked again because the press may have closed the window or removed its handler.
  if (open_ && handler_) handler_->OnMouseUp(e);
}

void HeadlessWindow::Key(int key, bool shift, bool ctrl) {
  if (!open_ || !handler_) return;
  handler_->OnKeyDown(ui::KeyEvent{key, shift, ctrl, false});
}

bool HeadlessWindow::Close() {
  if (!open_) return false;
  if (handler_ && !handler_->OnCloseRequest()) return false;
  // The handler may have destroyed the window itself.
  Destroy();
  return true;
}

// ---- HeadlessFrame

namespace {
// Frame decoration of the headless desktop: 8 px of borders, 28 px of caption;
// a menu, toolbar and status bar take 70 px of the outer client height.
constexpr int kDecoW = 8;
constexpr int kDecoH = 28;
constexpr int kBarsH = 70;
}  // namespace

// A spec of 800 x 600 gives an outer client of 792 x 572 and a view of 792 x 502. The outer window
// is made first, which fixes their order in Windows(). The handler is held by reference and must
// outlive the frame.
HeadlessFrame::HeadlessFrame(const ui::FrameSpec& spec, ui::FrameHandler& handler) : handler_(handler) {
  ui::Rect r{0, 0, spec.size.width, spec.size.height};
  ui::Size outerClient{std::max(0, r.Width() - kDecoW), std::max(0, r.Height() - kDecoH)};
  outer_ = std::make_unique<HeadlessWindow>(r, outerClient);
  outer_->SetCaption(spec.caption);
  view_ = std::make_unique<HeadlessWindow>(ui::Rect{}, ui::Size{outerClient.width, std::max(0, outerClient.height - kBarsH)});
  S().frames.push_back(this);
}

HeadlessFrame::~HeadlessFrame() {
  auto& f = S().frames;
  f.erase(std::remove(f.begin(), f.end(), this), f.end());
}

void HeadlessFrame::SetStatusPanes(const std::vector<ui::StatusPane>& panes) {
  panes_ = panes;
  // New panes start with empty texts; the size set here is the range that SetStatusText and
  // StatusText accept.
  status_.assign(panes.size(), std::string());
}

void HeadlessFrame::SetStatusText(int pane, const std::string& text) {
  if (pane >= 0 && pane < static_cast<int>(status_.size())) status_[pane] = text;
}

std::string HeadlessFrame::StatusText(int pane) const {
  if (pane >= 0 && pane < static_cast<int>(status_.size())) return status_[pane];
  return {};
}

void HeadlessFrame::MoveFrame(const ui::Rect& r) {
  // The outer window goes first, as the view's size is worked out from its new client area.
  outer_->MoveFrame(r);
  ui::Size c = outer_->ClientSize();
  view_->Resize({c.width, std::max(0, c.height - kBarsH)});
}

void HeadlessFrame::Destroy() {
  view_->Destroy();
  outer_->Destroy();
  auto& f = S().frames;
  // From here LastHeadlessFrame gives the frame created before this one, if any. The destructor
  // repeats the removal and then finds nothing.
  f.erase(std::remove(f.begin(), f.end(), this), f.end());
}

void HeadlessFrame::Choose(int id) {
  if (!IsOpen()) return;
  // Asks for the state at the moment of choosing, so a disabled command is ignored however it was
  // reached: menu, toolbar or accelerator.
  ui::CommandState st = StateOf(id);
  if (!st.enabled) return;
  handler_.OnCommand(id);
}

void HeadlessFrame::Key(int key, bool shift, bool ctrl, bool alt) {
  if (!IsOpen()) return;
  for (const ui::Accelerator& a : accels_) {
    // All three modifiers must match exactly. The first match uses up the key even when its
    // command is disabled, so the view does not see it.
    if (a.key == key && a.shift == shift && a.ctrl == ctrl && a.alt == alt) {
      Choose(a.id);
      return;
    }
  }
  if (ui::WindowHandler* h = view_->Handler()) h->OnKeyDown(ui::KeyEvent{key, shift, ctrl, alt});
}

ui::CommandState HeadlessFrame::StateOf(int id) {
  ui::CommandState st;
  handler_.OnUpdateCommand(id, st);
  return st;
}

void HeadlessFrame::Drop(const std::vector<std::string>& paths) {
  if (drops_ && IsOpen()) handler_.OnDropFiles(paths);
}

bool HeadlessFrame::Close() {
  if (!IsOpen()) return false;
  if (!handler_.OnCloseRequest()) return false;
  // The handler may already have destroyed the frame while answering. The quit flag is set either
  // way, but not when the handler refuses.
  if (IsOpen()) Destroy();
  S().quit = true;  // the main window closed: the loop would end
  return true;
}

}  // namespace headless

namespace ui {
// Headless runs have no event loop: tests drive the program directly.
int RunEventLoop(int, char**, const std::function<bool()>& start, const std::function<void()>& finish) {
  // Comes before start so that the program finds a backend; it also discards anything queued
  // earlier.
  headless::Install();
  // An empty start counts as a failure, like one that returns false, and gives 1. finish runs in
  // both cases.
  int rc = start && start() ? 0 : 1;
  if (finish) finish();
  return rc;
}
}  // namespace ui
