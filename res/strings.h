// Fixed texts of the program.
#pragma once

#include <string>

namespace res {
inline constexpr const char* kMainCaption = "ナンプレ　Ver.3.3";
inline constexpr const char* kDefaultCollection = "divovu4.zod";
// String 57344: the application title, also the profile's application key.
inline constexpr const char* kAppTitle = "ナンプレ";
inline constexpr const char* kProfileRoot = "Local AppWizard-Generated Applications";
// String 59143: sizes the elapsed-time pane of the status bar.
inline constexpr const char* kIndicatorTime = "経過時間";

// The close prompt when moves were made.
inline constexpr const char* kClosePrompt =
    "現在の問題を保存して終了します。よろしいですか？\n\n保存しないで終了する時は「いいえ」を選んで下さい。";

// The rules message box (ルール): 43 lines joined by line ends.
const std::string& RulesText();

// The document string of template 128: window title, document name,
// new-file name, filter name, extension, type id, type name.
inline constexpr const char* kDocString =
    "vorlan\n\nSudoku\nSudoku ﾌｧｲﾙ (*.sdk)\n.sdk\nVorlan.Document\nSudoku Document";

// The author's home page opened by 作者ﾎｰﾑﾍﾟｰｼﾞへ, unless the profile names
// another (section "Settings", key "HomePage").
inline constexpr const char* kDefaultHomePage = "https://example.com/vorlan/";
}  // namespace res
