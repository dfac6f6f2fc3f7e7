/*
 * Sends each message to the override function if one is set, otherwise to the current backend.
 */
#include "platform/msgbox.h"

#include "platform/backend.h"

namespace ui {

namespace {
MessageBoxFn& Current() {
  // Built on first use, so initialisation order doesn't matter.
  static MessageBoxFn fn;
  return fn;
}

}  // namespace

Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons) {
  if (Current()) return Current()(text, caption, buttons);
  return CurrentBackend().ShowMessage(text, caption, buttons);
}

void SetMessageBoxFn(MessageBoxFn fn) { Current() = std::move(fn); }

}  // namespace ui
