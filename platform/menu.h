// Menus, toolbars and accelerators as plain data: the program builds them from
// its resource tables and the backend shows them.
#pragma once

#include <string>
#include <vector>

namespace ui {

// id 0 is a separator.
struct MenuItem {
  int id = 0;
  std::string text;  // "&" marks the mnemonic, "\t" starts the shortcut label
};

struct MenuPopup {
  std::string title;
  std::vector<MenuItem> items;
};

using MenuBar = std::vector<MenuPopup>;

// A toolbar entry: a command id (0 is a separator) and its button image, an
// index into the image strip handed over with the toolbar.
struct ToolButton {
  int id = 0;
  int image = -1;
};

struct Accelerator {
  int key = 0;  // ui::key code
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  int id = 0;   // command sent
};

// Enabled state and check mark of a command, asked for before a menu opens
// and for the toolbar.
struct CommandState {
  bool enabled = true;
  bool checked = false;
};

}  // namespace ui
