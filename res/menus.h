// Menus, toolbars, accelerators and command prompts of both editions.
#pragma once

#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/keys.h"
#include "platform/menu.h"

namespace res {

// Command ids of the class library's standard commands the program uses.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;

// The program's own command ids.
enum Command : int {
  ID_OWN_SELECT = 32771,
  ID_OWN_SAVE = 32772,
  ID_SHOW_SCORES = 32773,
  ID_PAUSE = 32774,
  ID_UNDO = 32775,
  ID_RULES = 32776,
  ID_SHOW_ANSWER1 = 32777,
  ID_RESET = 32778,
  ID_SHOW_ANSWER2 = 32785,
  ID_HINT_ONE_STEP = 32787,
  ID_OPEN_NEXT = 32788,
  ID_SHOW_COMPLETION_RECORDS = 32792,
  ID_RANDOM_GIVENS = 32793,
  ID_MAKE_MODE = 32794,
  ID_AUTO_SOLVE = 32795,
  ID_REDUCE_NUMBERS = 32796,
  ID_COLL_SELECT = 32797,
  ID_COLL_NEXT = 32798,
  ID_COLL_PREV = 32799,
  ID_COLL_NUMBER = 32800,
  ID_COLL_SAVE = 32801,
  ID_BINARY_CONVERT = 32802,
  ID_REC_EXPORT = 32803,
  ID_SHORTEST_EXPORT = 32804,
  ID_PROGRAM_README = 32805,
  ID_SOLVE_RANDOM = 32811,
  ID_COLL_BATCH = 32812,
  ID_SHOW_CORRECT = 32813,
  ID_CREATE_OWN = 32814,
  ID_ALL_SOLVED_COLL = 32815,
  ID_SHOW_ANSWER3 = 32820,
  ID_SHOW_ANSWER4 = 32821,
  ID_SHOW_MESSAGES = 32823,
  ID_USE_PATTERN = 32824,
  ID_ANSWER_BOARD_MODE = 32825,
  ID_ZOOM_IN = 32826,
  ID_ZOOM_OUT = 32827,
  ID_MEMO_MODE = 32828,
  ID_CLEAR_MEMOS = 32829,
  ID_JAVA_EXPORT = 32830,
  ID_SPLIT_COLL = 32831,
  ID_OK_PATTERN = 32832,
  ID_CONVERT_KILLER = 32833,
  ID_KILLER_MAKE = 32834,
  ID_HOME_PAGE = 32836,
  ID_KILLER_FLIP_H = 32838,
  ID_KILLER_RANDOM = 32839,
  ID_KILLER_FLIP_V = 32840,
  ID_KILLER_FLIP_HV = 32841,
  ID_KILLER_SYM = 32843,
  ID_CLICK_SOUND_OFF = 32844,
  ID_SAMURAI_MAKE = 32845,
  ID_CLUELESS1 = 32846,
  ID_CLUELESS2 = 32847,
  ID_BOARD_RULE_CHECK = 32848,
  ID_XWING_CHECK = 32849,
  ID_XWING_FLAG = 32850,
  ID_COMBINATION_CHECK = 32851,
  ID_COLL_INFO = 32852,
  ID_COMPOUND_POINT = 32853,
  ID_SAMURAI_PASS = 32854,
  ID_SAMURAI_SYM = 32855,
  ID_COMPOUND_A = 32856,
  ID_SYM4_PZL = 32857,
  ID_SYM2_PZL = 32858,
  ID_SYM4_CUR = 32859,
  ID_SYM2_CUR = 32860,
  ID_ONLY_SOLVED = 32861,
  ID_COMPOUND_CORNERS = 32862,
  ID_COMPOUND_TO_SIMPLE = 32865,
  ID_COMPOUND_CORNERS_CENTRE = 32866,
  ID_BOARD_SOLUTION_CHECK = 32867,
  ID_VARIETY_COMPOUND = 32868,
  ID_REDUCE_VARIETY_LR = 32869,
  ID_SYMLR_CUR = 32870,
  ID_SYMLR_PZL = 32871,
  ID_REDUCE_VARIETY_POINT = 32872,
  ID_COMPOUND_LR = 32873,
  ID_VARIETY_COMPOUND_FIXED = 32874,
  ID_REDUCE_VARIETY_PATTERN = 32875,
  ID_PATTERN_CUR = 32876,
  ID_PATTERN_PZL = 32877,
  ID_LISTED_ORDER_EXPORT = 32878,
  ID_PATTERN3 = 32880,
  ID_PATTERN4 = 32882,
  ID_REPAIR_WRONG = 32883,
  ID_PRINT_BOARD = 32884,
  ID_REDUCE_VARIETY_PATTERN2 = 32885,
  ID_REPLAY_CORRECT = 32886,
  ID_GIVEN_ORDER_EXPORT = 32887,
  ID_BLOCK_LAYOUT = 32888,
  ID_BLACKJACK_SEARCH = 32889,
  ID_SYMROT_CUR = 32890,
  ID_SYMROT_PZL = 32891,
  ID_PROBLEM_NOTE = 32892,
  ID_FIND_ERRORS = 32893,
  ID_HILL_CLIMB = 32894,
  ID_NO_SAVE_PROGRESS = 32895,
};

// The status pane indicator of the elapsed time and its sizing text.
inline constexpr int ID_INDICATOR_TIME = 59143;

// Menu 129 (public) and menu 128 (developer).
const ui::MenuBar& PublicMenu();
const ui::MenuBar& DeveloperMenu();

// Toolbar 129 (public) and 128 (developer); 0 is a separator.
const std::vector<int>& PublicToolbar();
const std::vector<int>& DeveloperToolbar();

// Accelerator table 128 (developer edition only).
const std::vector<ui::Accelerator>& DeveloperAccelerators();

// The string table entry of a command: "prompt\ntooltip", "prompt" or "".
std::string CommandString(int id);
// Its parts: the status-bar prompt and the tooltip.
std::string CommandPrompt(int id);
std::string CommandTooltip(int id);

// The 16 x 15 button image of a toolbar command (drawn by the program).
ui::Image ToolbarImage(int id);

}  // namespace res
