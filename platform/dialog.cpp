/*
 * Holds a dialog's state apart from the window that shows it: texts, checks, lists, selections and
 * enabled flags sit in maps keyed by control id. Setters store the value first and then notify
 * peer_, if there is one, so a dialog can be filled and read with no window open. In the other
 * direction, ClickButton, SelectList, DoubleClickList and the paint methods look up the handler
 * registered for an id and run it. DoModal and ShowModeless hand the dialog to the current
 * backend.
 */
#include "platform/dialog.h"

#include <algorithm>
#include <cstdlib>

#include "platform/backend.h"

namespace ui {

Control MakeControl(int id, ControlKind kind, std::string text, int x, int y, int w, int h, unsigned style) {
  return Control{id, kind, std::move(text), Rect{x, y, x + w, y + h}, style};
}

// Seeds the texts from the template. Controls with a negative id are skipped, having no state to
// address, and a list box takes its content from AddListItem instead.
Dialog::Dialog(DialogTemplate t) : tmpl_(std::move(t)) {
  for (const Control& c : tmpl_.controls) {
    if (c.id < 0) continue;
    if (c.kind != ControlKind::ListBox) texts_[c.id] = c.text;
  }
}

Dialog::~Dialog() {
  if (peer_) peer_->Hide();
}

const Control* Dialog::FindControl(int id) const {
  for (const Control& c : tmpl_.controls)
    if (c.id == id) return &c;
  return nullptr;
}

// Without a peer this does nothing; the stored value is what counts.
void Dialog::Changed(int id) {
  if (peer_) peer_->ControlChanged(id);
}

void Dialog::SetText(int id, const std::string& text) {
  texts_[id] = text;
  Changed(id);
}

std::string Dialog::Text(int id) const {
  auto it = texts_.find(id);
  return it == texts_.end() ? std::string() : it->second;
}

void Dialog::SetInt(int id, int value) { SetText(id, std::to_string(value)); }

// Accepts a whole decimal number with blanks or tabs around it: " 12 " gives 12, while "", "abc"
// and "12a" give the fallback.
int Dialog::Int(int id, int fallback) const {
  std::string t = Text(id);
  const char* s = t.c_str();
  while (*s == ' ' || *s == '\t') ++s;
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (end == s) return fallback;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return fallback;
  // Guards the narrowing to int where long is wider. The lower bound is written as a subtraction
  // because 2147483648 may not fit a long.
  if (v > 2147483647L || v < -2147483647L - 1) return fallback;
  return static_cast<int>(v);
}

void Dialog::SetCheck(int id, bool on) {
  checks_[id] = on;
  Changed(id);
}

bool Dialog::Checked(int id) const {
  auto it = checks_.find(id);
  return it != checks_.end() && it->second;
}

namespace {
// The ids of the radio group that starts at firstId, in template order.
std::vector<int> RadioGroup(const DialogTemplate& t, int firstId) {
  std::vector<int> ids;
  bool in = false;
  for (const Control& c : t.controls) {
    if (!in) {
      if (c.id == firstId && c.kind == ControlKind::Radio) {
        in = true;
        ids.push_back(c.id);
      }
      continue;
    }
    // The group ends at the first control that is no radio button or that starts another group.
    // The first button's own kGroupStart is not tested here, or the group would end before it
    // began.
    if (c.kind != ControlKind::Radio || (c.style & kGroupStart)) break;
    ids.push_back(c.id);
  }
  return ids;
}
}  // namespace

// Sets every button of the group, so at most one stays checked; an index outside the group, such
// as -1, clears them all.
void Dialog::SetRadio(int firstId, int index) {
  std::vector<int> ids = RadioGroup(tmpl_, firstId);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    checks_[ids[i]] = static_cast<int>(i) == index;
    Changed(ids[i]);
  }
}

int Dialog::Radio(int firstId) const {
  std::vector<int> ids = RadioGroup(tmpl_, firstId);
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (Checked(ids[i])) return static_cast<int>(i);
  return -1;
}

void Dialog::ClearList(int id) {
  lists_[id].clear();
  selections_[id] = -1;
  Changed(id);
}

// Returns the index where the item landed. In a kSort list, adding "b" to {"a", "c"} gives 1; an
// equal text goes after those already there.
int Dialog::AddListItem(int id, const std::string& text) {
  std::vector<std::string>& items = lists_[id];
  const Control* c = FindControl(id);
  int index = static_cast<int>(items.size());
  if (c && (c->style & kSort)) {
    auto pos = std::upper_bound(items.begin(), items.end(), text);
    // Taken before the insert, which invalidates pos.
    index = static_cast<int>(pos - items.begin());
    items.insert(pos, text);
  } else {
    items.push_back(text);
  }
  Changed(id);
  return index;
}

const std::vector<std::string>& Dialog::ListItems(int id) const {
  // Static, so the reference returned for an unknown id stays valid.
  static const std::vector<std::string> none;
  auto it = lists_.find(id);
  return it == lists_.end() ? none : it->second;
}

void Dialog::SetListSelection(int id, int index) {
  int n = static_cast<int>(ListItems(id).size());
  selections_[id] = (index >= 0 && index < n) ? index : -1;
  Changed(id);
}

int Dialog::ListSelection(int id) const {
  auto it = selections_.find(id);
  if (it == selections_.end()) return -1;
  int n = static_cast<int>(ListItems(id).size());
  // Checked again on reading, because the list may have changed since the selection was stored.
  return (it->second >= 0 && it->second < n) ? it->second : -1;
}

void Dialog::SetEnabled(int id, bool on) {
  enabled_[id] = on;
  Changed(id);
}

// Controls count as enabled until SetEnabled says otherwise.
bool Dialog::Enabled(int id) const {
  auto it = enabled_.find(id);
  return it == enabled_.end() || it->second;
}

void Dialog::OnButton(int id, ControlFn fn) { buttonFns_[id] = std::move(fn); }
void Dialog::OnListDoubleClick(int id, ControlFn fn) { dblFns_[id] = std::move(fn); }
void Dialog::OnListSelect(int id, ControlFn fn) { selFns_[id] = std::move(fn); }
void Dialog::OnPicturePaint(int id, PaintFn fn) { pictureFns_[id] = std::move(fn); }
void Dialog::OnPaint(PaintFn fn) { paintFn_ = std::move(fn); }
void Dialog::OnInit(std::function<void(Dialog&)> fn) { initFn_ = std::move(fn); }

int Dialog::DoModal() {
  // A cancelled result stands while the dialog runs, until End or the backend's return value
  // replaces it.
  result_ = kIdCancel;
  result_ = CurrentBackend().RunModal(*this);
  return result_;
}

void Dialog::ShowModeless(Window* over) {
  // Already shown: repaint the existing window rather than ask for a second one.
  if (peer_) {
    peer_->Repaint();
    return;
  }
  CurrentBackend().ShowModeless(*this, over);
}

void Dialog::Hide() {
  if (peer_) peer_->Hide();
}

void Dialog::Invalidate() {
  if (peer_) peer_->Repaint();
}

void Dialog::End(int result) {
  result_ = result;
  if (peer_) peer_->End(result);
}

// A registered handler replaces the default action, so one set on kIdOk or kIdCancel must call End
// itself to close the dialog. Clicks on a disabled button are ignored.
void Dialog::ClickButton(int id) {
  if (!Enabled(id)) return;
  auto it = buttonFns_.find(id);
  if (it != buttonFns_.end()) {
    ControlFn fn = it->second;  // the handler may replace itself
    fn(*this, id);
    return;
  }
  if (id == kIdOk || id == kIdCancel) End(id);
}

void Dialog::DoubleClickList(int id) {
  auto it = dblFns_.find(id);
  if (it != dblFns_.end()) {
    // Copied for the same reason as in ClickButton: the running function must survive a new
    // registration.
    ControlFn fn = it->second;
    fn(*this, id);
  }
}

void Dialog::SelectList(int id) {
  auto it = selFns_.find(id);
  if (it != selFns_.end()) {
    ControlFn fn = it->second;
    fn(*this, id);
  }
}

void Dialog::RunInit() {
  if (initFn_) initFn_(*this);
}

// A picture with no painter registered is left undrawn.
void Dialog::PaintPicture(int id, Canvas& c, Size s) const {
  auto it = pictureFns_.find(id);
  if (it != pictureFns_.end()) it->second(c, s);
}

void Dialog::PaintBackground(Canvas& c, Size s) const {
  if (paintFn_) paintFn_(c, s);
}

}  // namespace ui
