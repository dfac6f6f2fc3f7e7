// Fixed texts of the program.
#pragma once

namespace res {
inline constexpr const char* kMainCaption = "ナンプレ　Ver.3.3";
inline constexpr const char* kDefaultCollection = "divovu4.zod";
}  // namespace res
