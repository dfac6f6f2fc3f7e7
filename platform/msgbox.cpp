#include "platform/msgbox.h"

namespace ui {

namespace {
MessageBoxFn& Current() {
  static MessageBoxFn fn;
  return fn;
}

Answer DefaultAnswer(Buttons b) {
  switch (b) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel: return Answer::Cancel;
    case Buttons::YesNo: return Answer::No;
    case Buttons::YesNoCancel: return Answer::Cancel;
  }
  return Answer::Ok;
}
}  // namespace

Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons) {
  if (Current()) return Current()(text, caption, buttons);
  return DefaultAnswer(buttons);
}

void SetMessageBoxFn(MessageBoxFn fn) { Current() = std::move(fn); }

}  // namespace ui
