// The user's settings: ints and strings by section and key.
#pragma once

#include <string>

namespace ui {
int GetProfileInt(const std::string& section, const std::string& key, int fallback);
std::string GetProfileString(const std::string& section, const std::string& key, const std::string& fallback);
void WriteProfileInt(const std::string& section, const std::string& key, int value);
void WriteProfileString(const std::string& section, const std::string& key, const std::string& value);
}  // namespace ui
