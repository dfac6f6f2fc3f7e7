// Commands that replace the board on screen ask the leave question first and
// leave the board with its true owner.
#pragma once

#include "app/commands.h"

inline constexpr const char* kMsgAskNewBoard =
    "現在の問題を保存して新しい盤面を作成します。よろしいですか？\n\n保存しないで作成する時は「いいえ」を選んで下さい。";
inline constexpr const char* kMsgAskEveryProblem =
    "現在の問題を保存して問題集の問題を順に読み込みます。よろしいですか？\n\n保存しないで続ける時は「いいえ」を選んで下さい。";
inline constexpr const char* kMsgAskOpenDocument =
    "現在の問題を保存してﾌｧｲﾙを読み込みます。よろしいですか？\n\n保存しないで読み込む時は「いいえ」を選んで下さい。";

enum class BoardUse {
  // Puts a board of its own on screen, which belongs to nobody afterwards.
  kOwnBoard,
  // Loads the problems of the open collection in turn; afterwards the board
  // shows the collection's current problem.
  kEveryProblem,
  // Opens a collection through the command that asks, then loads its
  // problems: not asked again; afterwards as kEveryProblem.
  kOpensCollection,
};

// run, asking first when it would leave a board with unsaved moves (Cancel
// runs nothing) and putting the board's owner, title and status bar right
// when it has ended.
CommandTable::Handler AskingFirst(BoardUse use, CommandTable::Handler run);

// Wraps the handlers in t of every command that replaces the board.
void WrapBoardReplacingCommands(CommandTable& t);
