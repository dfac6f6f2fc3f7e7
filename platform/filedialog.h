// Open and save file dialogs.
#pragma once

#include <optional>
#include <string>

#include "platform/backend.h"

namespace ui {
// The chosen path, or nothing when the user cancelled.
std::optional<std::string> ChooseFile(const FileDialogSpec& spec);
}  // namespace ui
