/*
 * Supplies the fixed command data of the user interface: two menu trees, two toolbars, a table of
 * accelerator keys and the help texts. Command ids tie these together: an id placed in a menu or
 * on a toolbar is also the key under which its status line prompt and tooltip are found. Each
 * table is a function-local static, built when first asked for and then shared by const reference.
 * The text functions return copies instead, and give an empty string for an id that has no text.
 */
#include "res/menus.h"

#include <map>

namespace res {

namespace {

using ui::MenuBar;
using ui::MenuItem;
using ui::MenuPopup;

// A menu item or toolbar entry with this id is a separator. The ids in res/menus.h start at 32771,
// so 0 collides with none of them, and a new command must not use it.
constexpr int SEP = 0;

// These four captions head popups in both menus, so a change here renames the popup in both. The &
// marks the next letter as the keyboard mnemonic.
const char* const kFile = "ﾌｧｲﾙ(&F)";
const char* const kGame = "ゲーム";
const char* const kMake = "問題作成";
const char* const kHelp = "ﾍﾙﾌﾟ(&H)";

// Builds the menu by value in display order: popups first to last, and the items of each from top
// to bottom. In an item's text the tab splits the label from the shortcut shown beside it, so the
// first item has Ctrl+O as its shortcut text.
MenuBar MakePublic() {
  return {
      MenuPopup{kFile,
                {{ID_COLL_SELECT, "問題集選択(&O)...\tCtrl+O"},
                 {ID_COLL_NEXT, "問題集NEXT(&N)...\tCtrl+N"},
                 {ID_COLL_PREV, "問題集PREV(&P)...\tCtrl+P"},
                 {ID_COLL_NUMBER, "問題集No.選択(&H)...\tCtrl+H"},
                 {ID_COLL_SAVE, "問題集途中保存(&S)...\tCtrl+S"},
                 {SEP, ""},
                 {ID_OWN_SELECT, "自作問題選択"},
                 {ID_OWN_SAVE, "自作問題保存"},
                 {SEP, ""},
                 {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"}}},
      MenuPopup{kGame,
                {{ID_UNDO, "1手戻し"},
                 {ID_PAUSE, "休憩"},
                 {ID_RESET, "初期状態"},
                 {SEP, ""},
                 {ID_MEMO_MODE, "ﾒﾓﾓｰﾄﾞ"},
                 {ID_CLEAR_MEMOS, "ﾒﾓ全消去"},
                 {ID_ZOOM_IN, "画面拡大"},
                 {ID_ZOOM_OUT, "画面縮小"},
                 {ID_CLICK_SOUND_OFF, "ｸﾘｯｸ音無し"},
                 {SEP, ""},
                 {ID_SHOW_CORRECT, "正解表示"}}},
      MenuPopup{kMake, {{ID_CREATE_OWN, "自作問題作成"}}},
      MenuPopup{kHelp,
                {{ID_APP_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報 (&A)..."},
                 {ID_RULES, "ルール"},
                 {ID_PROGRAM_README, "ﾌﾟﾛｸﾞﾗﾑ説明"},
                 {ID_HOME_PAGE, "作者ﾎｰﾑﾍﾟｰｼﾞへ"}}},
  };
}

// Holds every command of MakePublic plus the developer ones, in seven popups instead of four. The
// lists are written out separately, not derived from each other, so an item added or renamed in
// the public menu has to be changed here too. Shared commands can differ in place and wording:
// ID_SHOW_CORRECT closes the game popup there but comes fourth here, and ID_APP_ABOUT has another
// text.
MenuBar MakeDeveloper() {
  return {
      MenuPopup{kFile,
                {{ID_COLL_SELECT, "問題集選択(&O)...\tCtrl+O"},
                 {ID_COLL_NEXT, "問題集NEXT(&N)...\tCtrl+N"},
                 {ID_COLL_PREV, "問題集PREV(&P)...\tCtrl+P"},
                 {ID_COLL_NUMBER, "問題集No.選択(&H)...\tCtrl+H"},
                 {ID_COLL_SAVE, "問題集途中保存(&S)...\tCtrl+S"},
                 {SEP, ""},
                 {ID_OWN_SELECT, "自作問題選択"},
                 {ID_OWN_SAVE, "自作問題保存"},
                 {SEP, ""},
                 {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"},
                 {ID_OPEN_NEXT, "次を開く(&N)...\tCtrl+N"},
                 {ID_BINARY_CONVERT, "ﾊﾞｲﾅﾘ変換"},
                 {ID_REC_EXPORT, "RECﾌｧｲﾙ書出し"},
                 {ID_SPLIT_COLL, "問題集を２つに分割"},
                 {ID_SHORTEST_EXPORT, "問題集最短順書出し"},
                 {ID_JAVA_EXPORT, "JAVA問題書出し"},
                 {ID_CONVERT_KILLER, "外部Killer問題変換"},
                 {ID_COLL_INFO, "問題集の情報"},
                 {ID_ONLY_SOLVED, "正解有り問題のみに"},
                 {ID_REPAIR_WRONG, "不正解問題を正解問題に"},
                 {ID_COMPOUND_TO_SIMPLE, "複合問題を単純問題に"},
                 {ID_BOARD_SOLUTION_CHECK, "盤面解ﾁｪｯｸ"},
                 {ID_LISTED_ORDER_EXPORT, "問題集表出し順書出し"},
                 {ID_PRINT_BOARD, "印刷"},
                 {ID_GIVEN_ORDER_EXPORT, "問題集指定順書出し"},
                 {ID_BLACKJACK_SEARCH, "ﾌﾞﾗｯｸｼﾞｬｯｸ問題検索"},
                 {ID_PROBLEM_NOTE, "問題の注記表示"},
                 {ID_NO_SAVE_PROGRESS, "解状況を保存しない"}}},
      MenuPopup{kGame,
                {{ID_UNDO, "1手戻し"},
                 {ID_PAUSE, "休憩"},
                 {ID_RESET, "初期状態"},
                 {ID_SHOW_CORRECT, "正解表示"},
                 {ID_SHOW_SCORES, "スコア表示(&L)"},
                 {ID_MEMO_MODE, "ﾒﾓﾓｰﾄﾞ"},
                 {ID_CLEAR_MEMOS, "ﾒﾓ全消去"},
                 {ID_ZOOM_IN, "画面拡大"},
                 {ID_ZOOM_OUT, "画面縮小"},
                 {ID_CLICK_SOUND_OFF, "ｸﾘｯｸ音無し"},
                 {ID_HINT_ONE_STEP, "1手解表示(標準型)"},
                 {ID_REPLAY_CORRECT, "正解連続表示"},
                 {ID_SHOW_ANSWER1, "解答表示1"},
                 {ID_SHOW_ANSWER2, "解答表示2(排他1)"},
                 {ID_SHOW_ANSWER3, "解答表示3(排他2)"},
                 {ID_SHOW_ANSWER4, "解答表示4(仮置き)"},
                 {SEP, ""},
                 {ID_SHOW_MESSAGES, "ﾒｯｾｰｼﾞの表示"},
                 {ID_ANSWER_BOARD_MODE, "解答盤面表示ﾓｰﾄﾞ"},
                 {ID_BOARD_RULE_CHECK, "盤面済みﾙｰﾙﾁｪｯｸ"},
                 {ID_XWING_CHECK, "Xwingﾁｪｯｸ"},
                 {ID_XWING_FLAG, "Xwing実行ﾌﾗｸﾞ"}}},
      MenuPopup{kMake,
                {{ID_CREATE_OWN, "自作問題作成"},
                 {ID_RANDOM_GIVENS, "数値位置ﾗﾝﾀﾞﾑ"},
                 {ID_MAKE_MODE, "問題作成ﾓｰﾄﾞ"},
                 {ID_AUTO_SOLVE, "自動解答"},
                 {ID_REDUCE_NUMBERS, "数値減少"},
                 {ID_SOLVE_RANDOM, "解答+数値位置ﾗﾝﾀﾞﾑ"},
                 {ID_COLL_BATCH, "問題集連続"},
                 {ID_ALL_SOLVED_COLL, "全解問題集作成"},
                 {ID_USE_PATTERN, "既存ﾊﾟﾀｰﾝ利用"},
                 {ID_OK_PATTERN, "OKﾊﾟﾀｰﾝ作成"},
                 {ID_KILLER_MAKE, "Killer問題作成"},
                 {ID_SYM4_CUR, "一般対称問題作成(四方 現)"},
                 {ID_SYMROT_CUR, "一般対称問題作成(回転 現)"},
                 {ID_SYM2_CUR, "一般対称問題作成(二方 現)"},
                 {ID_SYMLR_CUR, "一般対称問題作成(左右 現)"},
                 {ID_PATTERN_CUR, "一般ﾊﾟﾀｰﾝ問題作成(現)"},
                 {SEP, ""},
                 {ID_SYM4_PZL, "一般対称問題作成(四方 pzl)"},
                 {ID_SYMROT_PZL, "一般対称問題作成(回転 pzl)"},
                 {ID_SYM2_PZL, "一般対称問題作成(二方 pzl)"},
                 {ID_SYMLR_PZL, "一般対称問題作成(左右 pzl)"},
                 {ID_PATTERN_PZL, "一般ﾊﾟﾀｰﾝ問題作成(pzl)"},
                 {ID_REDUCE_VARIETY_LR, "数値減少(ﾊﾞﾗｴﾃｨ問題 左右)"},
                 {ID_REDUCE_VARIETY_POINT, "数値減少(ﾊﾞﾗｴﾃｨ問題 点対称)"},
                 {ID_REDUCE_VARIETY_PATTERN, "数値減少(ﾊﾞﾗｴﾃｨ問題 ﾊﾟﾀｰﾝ)"},
                 {ID_REDUCE_VARIETY_PATTERN2, "数値減少(ﾊﾞﾗｴﾃｨ問題 ﾊﾟﾀｰﾝ2)"},
                 {ID_PATTERN3, "一般ﾊﾟﾀｰﾝ問題作成3"},
                 {ID_PATTERN4, "一般ﾊﾟﾀｰﾝ問題作成4"},
                 {ID_HILL_CLIMB, "一般ﾊﾟﾀｰﾝ問題作成5(山登り)"}}},
      MenuPopup{kHelp,
                {{ID_APP_ABOUT, "ﾊﾞｰｼﾞｮﾝ情報(数独) (&A)..."},
                 {ID_RULES, "ルール"},
                 {ID_PROGRAM_README, "ﾌﾟﾛｸﾞﾗﾑ説明"},
                 {ID_SHOW_COMPLETION_RECORDS, "完成記録表示"},
                 {ID_HOME_PAGE, "作者ﾎｰﾑﾍﾟｰｼﾞへ"}}},
      MenuPopup{"Killer問題",
                {{ID_KILLER_RANDOM, "Killerﾊﾟﾀｰﾝ作成(ﾗﾝﾀﾞﾑ)"},
                 {ID_KILLER_FLIP_H, "Killerﾊﾟﾀｰﾝ作成(横反転)"},
                 {ID_KILLER_FLIP_V, "Killerﾊﾟﾀｰﾝ作成(縦反転)"},
                 {ID_KILLER_FLIP_HV, "Killerﾊﾟﾀｰﾝ作成(横反転+縦反転)"},
                 {ID_KILLER_SYM, "Killerﾊﾟﾀｰﾝ作成(対称)"},
                 {ID_BLOCK_LAYOUT, "変形ﾌﾞﾛｯｸ作成(対称)"}}},
      MenuPopup{"samurai問題",
                {{ID_SAMURAI_MAKE, "samurai問題作成"},
                 {ID_SAMURAI_PASS, "samurai問題作成(pass)"},
                 {ID_SAMURAI_SYM, "samurai問題作成(対称)"},
                 {ID_CLUELESS1, "clueless1問題作成"},
                 {ID_CLUELESS2, "clueless2問題作成"},
                 {ID_COMPOUND_POINT, "複合問題作成(点対称)"},
                 {ID_COMPOUND_LR, "複合問題作成(左右)"},
                 {ID_COMPOUND_A, "複合問題作成A(4隅ﾁｪｯｸ)"},
                 {ID_COMPOUND_CORNERS, "複合問題作成(4隅同形)"},
                 {ID_COMPOUND_CORNERS_CENTRE, "複合問題作成(4隅+中央同形)"},
                 {ID_VARIETY_COMPOUND, "ﾊﾞﾗｴﾃｨ複合問題作成"},
                 {ID_VARIETY_COMPOUND_FIXED, "ﾊﾞﾗｴﾃｨ複合問題作成(定型)"}}},
      MenuPopup{"ﾛｼﾞｯｸ", {{ID_COMBINATION_CHECK, "組合せﾁｪｯｸ"}, {ID_FIND_ERRORS, "問題ｴﾗｰ探し"}}},
  };
}

// Maps a command id to its prompt, a newline and its tooltip. An entry without a newline is a
// prompt alone, as for ID_REPLAY_CORRECT, and a menu command may have no entry at all, as with
// ID_ZOOM_IN. The values point to string literals, which live as long as the program, so nothing
// has to be freed. Should an id be listed twice, std::map keeps the first entry and silently drops
// the later one.
const std::map<int, const char*>& Strings() {
  static const std::map<int, const char*> s = {
      {ID_COLL_SELECT, "問題集を選択します\nI問題集の選択"},
      {ID_COLL_NEXT, "問題集の次の問題を選択します\n次の問題選択"},
      {ID_COLL_PREV, "問題集の前の問題を選択します\n前の問題選択"},
      {ID_COLL_NUMBER, "問題集の任意の問題を選択します。又完成記録表示します\n任意の問題選択"},
      {ID_COLL_SAVE, "盤状況を保存します\n盤状況保存"},
      {ID_OWN_SELECT, "自作問題の読込\n自作問題の読込"},
      {ID_OWN_SAVE, "途中までの自作問題の保存\n途中保存"},
      {ID_OPEN_NEXT, "次の問題を開く\n次の問題を開く"},
      {ID_SPLIT_COLL, "問題集を奇数偶数２つに分割"},
      {ID_SHORTEST_EXPORT, "問題集表出し順書出し"},
      {ID_COLL_INFO, "問題集の情報書出し"},
      {ID_ONLY_SOLVED, "正解有り問題のみに問題集を編集"},
      {ID_REPAIR_WRONG, "不正解問題を正解問題に"},
      {ID_COMPOUND_TO_SIMPLE, "複合問題(pzl)を単純問題(pzl)に"},
      {ID_BOARD_SOLUTION_CHECK, "盤面の問題の解答状況をﾁｪｯｸ"},
      {ID_PRINT_BOARD, "印刷"},
      {ID_GIVEN_ORDER_EXPORT, "問題集指定順書出し"},
      {ID_BLACKJACK_SEARCH, "あるﾊﾟﾀｰﾝがﾌﾞﾗｯｸｼﾞｬｯｸ問題の中にあるかどうかﾁｪｯｸ"},
      {ID_PROBLEM_NOTE, "問題の注記表示"},
      {ID_NO_SAVE_PROGRESS, "自作問題保存時に解状況を保存しない。pzl形式にする為"},
      {ID_UNDO, "事前の着手を戻す\n着手を戻す"},
      {ID_PAUSE, "経過時間の一時停止と再開\n時間停止と再開"},
      {ID_RESET, "問題を初期状態に戻す\n初期状態"},
      {ID_SHOW_CORRECT, "正解を別ウインドウに表示します\n正解を別ウインドウ表示"},
      {ID_SHOW_SCORES, "上位のスコアを表示\nスコア表示"},
      {ID_CLICK_SOUND_OFF, "マウスのｸﾘｯｸ音無し"},
      {ID_HINT_ONE_STEP, "1手のみ解表示\n1手解表示"},
      {ID_REPLAY_CORRECT, "正解連続表示"},
      {ID_SHOW_ANSWER1, "正解の表示1\n正解表示1"},
      {ID_SHOW_ANSWER2, "正解の表示2(排他1解法)\n正解表示2"},
      {ID_SHOW_ANSWER3, "正解の表示3(排他2解法)\n正解表示3"},
      {ID_SHOW_ANSWER4, "正解の表示4(仮置き解法)\n正解表示4"},
      {ID_SHOW_MESSAGES, "ﾒｯｾｰｼﾞの表示\nﾒｯｾｰｼﾞの表示"},
      {ID_BOARD_RULE_CHECK, "盤面が済みﾙｰﾙﾁｪｯｸでokかどうか判定"},
      {ID_XWING_CHECK, "Xwingのﾁｪｯｸ"},
      {ID_XWING_FLAG, "Xwing実行のﾌﾗｸﾞ"},
      {ID_CREATE_OWN, "新規に問題を作ります\n新規に問題を作成"},
      {ID_REDUCE_NUMBERS, "現在の問題を解を求めてできるだけ表示個数の少ない問題を作成"},
      {ID_SYM4_CUR, "現在の問題を解を求めて四方向対称形の新規の問題を作成"},
      {ID_SYMROT_CUR, "現在の問題を解を求めて回転対称形の新規の問題を作成"},
      {ID_SYM2_CUR, "現在の問題を解を求めて左右対称形の新規の問題を作成"},
      {ID_PATTERN_CUR, "現在画面表示の一般ﾊﾟﾀｰﾝ問題作成(現)"},
      {ID_SYM4_PZL, "読込んだPZL問題から一般対称問題作成"},
      {ID_SYMROT_PZL, "読込んだPZL問題から一般回転対称問題作成"},
      {ID_SYM2_PZL, "読込んだPZL問題から一般対称問題作成"},
      {ID_SYMLR_PZL, "読込んだPZL問題から一般対称問題作成"},
      {ID_PATTERN_PZL, "一般ﾊﾟﾀｰﾝ問題作成(pzl)"},
      {ID_REDUCE_VARIETY_LR, "数値減少(ﾊﾞﾗｴﾃｨ問題)"},
      {ID_REDUCE_VARIETY_POINT, "数値減少(ﾊﾞﾗｴﾃｨ問題 点対称)"},
      {ID_REDUCE_VARIETY_PATTERN, "数値減少(複合問題 ﾊﾟﾀｰﾝ)ﾊﾟﾀｰﾝﾌｧｲﾙを読み込む"},
      {ID_REDUCE_VARIETY_PATTERN2, "ﾌﾟﾛｸﾞﾗﾑで減少ﾊﾟﾀｰﾝ設定"},
      {ID_PATTERN3, "一般ﾊﾟﾀｰﾝ問題作成4"},
      {ID_HILL_CLIMB, "山登り法でﾊﾟﾀｰﾝ問題を作成"},
      {ID_RULES, "ルールを表示\nルール説明"},
      {ID_PROGRAM_README, "ﾌﾟﾛｸﾞﾗﾑ概要を表示します\nﾌﾟﾛｸﾞﾗﾑ概要"},
      {ID_SHOW_COMPLETION_RECORDS, "REC.DATの表示"},
      {ID_KILLER_SYM, "Killerﾊﾟﾀｰﾝ作成(対称)"},
      {ID_BLOCK_LAYOUT, "変形型問題の新しいﾌﾞﾛｯｸﾊﾟﾀｰﾝ作成"},
      {ID_SAMURAI_MAKE, "読み込んであるpzl問題からsamurai問題を作成"},
      {ID_SAMURAI_PASS, "samurai問題作成(pass)"},
      {ID_SAMURAI_SYM, "samurai問題作成(対称)"},
      {ID_CLUELESS1, "読み込んであるpzl問題からclueless1問題を作成"},
      {ID_CLUELESS2, "読み込んであるpzl問題からclueless2問題を作成"},
      {ID_COMPOUND_POINT, "前ﾊﾟﾀｰﾝを引き継がない"},
      {ID_COMPOUND_A, "最大隅ﾊﾟﾀｰﾝを引き継ぐ"},
      {ID_COMPOUND_CORNERS, "4隅同形の複合問題作成"},
      {ID_COMPOUND_CORNERS_CENTRE, "複合問題作成(4隅+中央同形)"},
      {ID_VARIETY_COMPOUND, "ﾊﾞﾗｴﾃｨ複合問題作成"},
      {ID_VARIETY_COMPOUND_FIXED, "ﾊﾞﾗｴﾃｨ複合問題作成(定型)"},
      {ID_COMBINATION_CHECK, "組合せﾁｪｯｸ"},
      {ID_FIND_ERRORS, "問題ｴﾗｰ探し"},
  };
  return s;
}

}  // namespace

// The menu is built on the first call, and the language guarantees that this happens once even
// when threads race for it. Callers share one const object that lives until the program exits; one
// that wants a changed menu has to work on a copy.
const MenuBar& PublicMenu() {
  static const MenuBar m = MakePublic();
  return m;
}

const MenuBar& DeveloperMenu() {
  static const MenuBar m = MakeDeveloper();
  return m;
}

// Lists 14 buttons in four groups split by three separators. The separators take up positions as
// well: ID_UNDO is at index 6 of this list, but is button 5 when only the buttons are counted from
// 0.
const std::vector<int>& PublicToolbar() {
  static const std::vector<int> t = {ID_COLL_SELECT, ID_COLL_PREV, ID_COLL_NEXT, ID_COLL_NUMBER, ID_COLL_SAVE, SEP,
                                     ID_UNDO, ID_PAUSE, ID_RESET, ID_SHOW_CORRECT, SEP,
                                     ID_RULES, ID_APP_ABOUT, SEP,
                                     ID_OWN_SELECT, ID_OWN_SAVE, ID_CREATE_OWN};
  return t;
}

const std::vector<int>& DeveloperToolbar() {
  static const std::vector<int> t = [] {
    // The public list is copied before anything is appended, so the shared static stays as it is.
    // The nine extra ids follow ID_CREATE_OWN without a separator, which gives 26 entries. A
    // button added to PublicToolbar therefore appears in this list too, ahead of the extras.
    std::vector<int> v = PublicToolbar();
    for (int id : {ID_HINT_ONE_STEP, ID_SHOW_ANSWER1, ID_SHOW_ANSWER2, ID_SHOW_ANSWER3, ID_SHOW_ANSWER4, ID_ZOOM_IN,
                   ID_ZOOM_OUT, ID_REPLAY_CORRECT, ID_BLOCK_LAYOUT})
      v.push_back(id);
    return v;
  }();
  return t;
}

// The three flags stand for Ctrl, Shift and Alt in that order, as the familiar pairs show:
// Alt+Backspace sends the same undo as Ctrl+Z, and Shift+Delete the same cut as Ctrl+X. KeyEvent
// declares shift before ctrl, so the values cannot be carried over by position. The ids are those
// of the class library's standard commands.
const std::vector<ui::Accelerator>& DeveloperAccelerators() {
  using ui::Accelerator;
  static const std::vector<Accelerator> a = {
      {'N', true, false, false, ID_FILE_NEW},
      {'O', true, false, false, ID_FILE_OPEN},
      {'S', true, false, false, ID_FILE_SAVE},
      {'P', true, false, false, ID_FILE_PRINT},
      {'Z', true, false, false, ID_EDIT_UNDO},
      {ui::key::Backspace, false, false, true, ID_EDIT_UNDO},
      {'X', true, false, false, ID_EDIT_CUT},
      {ui::key::Delete, false, true, false, ID_EDIT_CUT},
      {'C', true, false, false, ID_EDIT_COPY},
      {ui::key::Insert, true, false, false, ID_EDIT_COPY},
      {'V', true, false, false, ID_EDIT_PASTE},
      {ui::key::Insert, false, true, false, ID_EDIT_PASTE},
      {ui::key::F6, false, false, false, ID_NEXT_PANE},
      {ui::key::F6, false, true, false, ID_PREV_PANE},
  };
  return a;
}

// Looks up the unsplit text. A missing id, including the separator's 0, gives an empty string, so
// the two functions below need no check of their own. Each call of Strings() returns the same map,
// which is what makes the comparison with end() valid.
std::string CommandString(int id) {
  auto it = Strings().find(id);
  return it == Strings().end() ? std::string() : std::string(it->second);
}

// Takes the part before the first newline, or the whole text if there is none. ID_UNDO gives
// "事前の着手を戻す", ID_PRINT_BOARD its full text "印刷", and an unknown id an empty string.
std::string CommandPrompt(int id) {
  std::string s = CommandString(id);
  auto nl = s.find('\n');
  return nl == std::string::npos ? s : s.substr(0, nl);
}

// Takes what follows the first newline, so ID_UNDO gives "着手を戻す". Without a newline the result is
// empty and not a repeat of the prompt: ID_PRINT_BOARD has a prompt but no tooltip. Adding 1 skips
// the newline itself; if that were the last character, substr would start at the very end and
// return an empty string without throwing.
std::string CommandTooltip(int id) {
  std::string s = CommandString(id);
  auto nl = s.find('\n');
  return nl == std::string::npos ? std::string() : s.substr(nl + 1);
}

}  // namespace res
