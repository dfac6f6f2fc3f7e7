// Dialogs as data: a template of controls (ids, kinds, texts, rectangles in
// dialog units) and a Dialog object that holds the controls' values, which
// the program sets before showing it and reads back afterwards (data
// exchange by control id). The backend builds the widgets from the template.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace ui {

class Window;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

enum class ControlKind { Static, Edit, CheckBox, Radio, ListBox, Picture, Button, GroupBox };

// Control styles, combined with |.
enum ControlStyle : unsigned {
  kStyleNone = 0,
  kMultiLine = 1u << 0,   // edit: several lines
  kVScroll = 1u << 1,     // edit, list box: vertical scroll bar
  kReadOnly = 1u << 2,    // edit
  kSort = 1u << 3,        // list box: lines kept sorted
  kGroupStart = 1u << 4,  // radio: first button of a group
  kDefault = 1u << 5,     // button: the default button
  kBorder = 1u << 6,
  kCenter = 1u << 7,      // static: centred text
  kRightAlign = 1u << 8,  // static: right-aligned text
  kWantReturn = 1u << 9,  // multi-line edit: Enter starts a line
};

struct Control {
  int id = -1;  // -1 for controls the program never addresses
  ControlKind kind = ControlKind::Static;
  std::string text;
  Rect rect;  // dialog units: left, top, right, bottom
  unsigned style = kStyleNone;
};

// Makes a control from a position and size in dialog units.
Control MakeControl(int id, ControlKind kind, std::string text, int x, int y, int w, int h, unsigned style = kStyleNone);

struct DialogTemplate {
  int resourceId = 0;
  std::string caption;
  std::string font = "ＭＳ ゴシック";
  int pointSize = 9;
  Size size;  // dialog units
  std::vector<Control> controls;
};

class Dialog;

// The backend's side of a dialog that is showing: told of every change the
// program makes so that the widgets follow.
class DialogPeer {
 public:
  virtual ~DialogPeer() = default;
  virtual void ControlChanged(int id) = 0;
  virtual void Repaint() = 0;
  virtual void End(int result) = 0;
  virtual void Hide() = 0;
};

class Dialog {
 public:
  explicit Dialog(DialogTemplate t);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  const DialogTemplate& Template() const { return tmpl_; }
  const Control* FindControl(int id) const;

  // Data exchange. Text is the text of a static, edit, button or check box.
  void SetText(int id, const std::string& text);
  std::string Text(int id) const;
  void SetInt(int id, int value);
  // The number an edit holds; fallback when it holds none.
  int Int(int id, int fallback = 0) const;
  void SetCheck(int id, bool on);
  bool Checked(int id) const;
  // Radio groups are addressed by the id of their first button; the value is
  // the index of the chosen button within the group, -1 for none.
  void SetRadio(int firstId, int index);
  int Radio(int firstId) const;
  void ClearList(int id);
  // Adds a line (in sorted place when the list sorts); returns its index.
  int AddListItem(int id, const std::string& text);
  const std::vector<std::string>& ListItems(int id) const;
  void SetListSelection(int id, int index);
  int ListSelection(int id) const;
  void SetEnabled(int id, bool on);
  bool Enabled(int id) const;

  // Behaviour. A button without a handler ends the dialog when it is OK or
  // Cancel (with that id as result) and otherwise does nothing.
  using ControlFn = std::function<void(Dialog&, int id)>;
  void OnButton(int id, ControlFn fn);
  void OnListDoubleClick(int id, ControlFn fn);
  void OnListSelect(int id, ControlFn fn);
  // Pictures and the dialog's own surface are painted by the program.
  using PaintFn = std::function<void(Canvas&, Size)>;
  void OnPicturePaint(int id, PaintFn fn);
  void OnPaint(PaintFn fn);
  // Called when the dialog is about to show, after its values are set.
  void OnInit(std::function<void(Dialog&)> fn);

  // Modal: returns the result (kIdOk, kIdCancel or the id given to End).
  int DoModal();
  // Modeless: shows the dialog and returns at once; it stays until hidden.
  void ShowModeless(Window* over = nullptr);
  void Hide();
  bool IsShowing() const { return peer_ != nullptr; }
  void Invalidate();
  // Ends a modal dialog, or hides a modeless one, with a result.
  void End(int result);
  int Result() const { return result_; }

  // Backend side.
  void AttachPeer(DialogPeer* peer) { peer_ = peer; }
  void DetachPeer() { peer_ = nullptr; }
  void SetResult(int r) { result_ = r; }
  // The user pressed a button / double-clicked or selected in a list.
  void ClickButton(int id);
  void DoubleClickList(int id);
  void SelectList(int id);
  void RunInit();
  void PaintPicture(int id, Canvas& c, Size s) const;
  void PaintBackground(Canvas& c, Size s) const;
  bool HasPicturePaint(int id) const { return pictureFns_.count(id) != 0; }
  bool HasBackgroundPaint() const { return static_cast<bool>(paintFn_); }
  // Values set by the user through the widgets, without echo to the peer.
  void UserSetText(int id, const std::string& text) { texts_[id] = text; }
  void UserSetCheck(int id, bool on) { checks_[id] = on; }
  void UserSetListSelection(int id, int index) { selections_[id] = index; }

 private:
  void Changed(int id);
  DialogTemplate tmpl_;
  std::map<int, std::string> texts_;
  std::map<int, bool> checks_;
  std::map<int, std::vector<std::string>> lists_;
  std::map<int, int> selections_;
  std::map<int, bool> enabled_;
  std::map<int, ControlFn> buttonFns_;
  std::map<int, ControlFn> dblFns_;
  std::map<int, ControlFn> selFns_;
  std::map<int, PaintFn> pictureFns_;
  PaintFn paintFn_;
  std::function<void(Dialog&)> initFn_;
  DialogPeer* peer_ = nullptr;
  int result_ = kIdCancel;
};

}  // namespace ui
