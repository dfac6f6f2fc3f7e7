// Message boxes in the program's own terms. The backend (Qt or headless)
// installs the function that shows them; engine code calls MessageBox only.
#pragma once

#include <functional>
#include <string>

namespace ui {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

using MessageBoxFn = std::function<Answer(const std::string& text, const std::string& caption, Buttons buttons)>;

// Shows a message and returns the button pressed.
Answer MessageBox(const std::string& text, const std::string& caption = "", Buttons buttons = Buttons::Ok);

// Overrides the installed backend's message box (for tests); an empty function
// restores it. Without a backend the safe choice (OK, No, Cancel) is answered
// and nothing is shown.
void SetMessageBoxFn(MessageBoxFn fn);

}  // namespace ui
