// The About box and the ReadMe dialog.
#pragma once

#include <string>

#include "platform/dialog.h"

class CAboutDlg {
 public:
  static ui::DialogTemplate Template();  // dialog 100
  static constexpr int kIconId = 1100;
  int DoModal();
};

class CReadMeDlg {
 public:
  CReadMeDlg() = default;
  static ui::DialogTemplate Template();  // dialog 147
  static constexpr int kTextId = 1002;
  // The text shown, set before DoModal.
  std::string gstr;
  int DoModal();
};
