// The progress file "<collection path>.rec": raw little-endian bytes, 100
// dates of 20 bytes, 100 best times, 100 saved times (32-bit), then the cell
// texts and the memo texts of problems 1..100, L(p) and 4*L(p) bytes each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/collection.h"

inline constexpr const char* kMsgRecWriteError = "rec write error";
inline constexpr const char* kMsgProgressSaved = "今の状態を保存しました。";
inline constexpr const char* kMsgCannotSaveValues = "この盤面は途中保存できません（26以上の数値があります）";
inline constexpr const char* kMsgNotOfCollection = "この盤面は問題集の問題ではないので途中保存できません。";
inline constexpr const char* kMsgProgressMismatch = "問題と合わない途中保存がありました。その問題は最初からになります。";

// Who the board on screen belongs to: a problem of the open collection (put
// there by a successful load), the open own puzzle, a ".sdk" document, or
// nobody (a search's result, a generator's board, a board after a file was
// only chosen). Saving, asking before leaving and best times follow it.
enum class BoardOwner { kNobody, kCollectionProblem, kOwnPuzzle, kDocument };
BoardOwner CurrentBoardOwner();
// True for a problem of the open collection or the open own puzzle.
bool BoardHasProgress();
// The board on screen is nobody's from now on (until the next load).
void DisownBoard();

// What collopen holds: a collection, or an own-puzzle file (one problem,
// whose saved state is the file's own tail).
constexpr int kCollectionOpen = 1;
constexpr int kOwnPuzzleOpen = 2;
inline bool OwnPuzzleOpen() { return collopen == kOwnPuzzleOpen; }
// True when the open file holds several problems: a collection, or a
// collection file opened as an own puzzle (its progress file has the
// collection's layout, or an unknown one).
inline bool OpenFileIsCollection() {
  return collopen == kCollectionOpen || (OwnPuzzleOpen() && (coll.reclen[2] > 0 || !coll.writable));
}

constexpr int kOffsetBest = MONDAINZ * kDateBytes;            // 2000
constexpr int kOffsetElapsed = kOffsetBest + MONDAINZ * 4;    // 2400
constexpr int kOffsetCells = kOffsetElapsed + MONDAINZ * 4;   // 2800

std::string ProgressPath(const std::string& collectionPath);

// The image as file bytes; each text padded with blanks (or cut) to its length.
std::string EncodeProgress(const ProgressImage& img);

struct ParsedRecord;

// What the saved cell text of a problem looks like when it is that
// problem's own: the cells of its board, its largest value and its givens
// by cell (0 where there is none). cells 0: nothing is known of the problem.
struct BlockCheck {
  int cells = 0;
  int range = 0;
  std::vector<int> givens;
};
BlockCheck BlockCheckOf(const ParsedRecord& r);

// Reads file bytes into an image whose reclen is set. A short file gives what
// it holds and defaults for the rest; a file without the memo block gives
// blank memos. Times are brought into 0..kLongestTime (an unsolved best stays
// kNeverCompleted), characters outside the cell codec read as blanks. With
// checks (indexed by problem, 0..MONDAINZ), a saved state whose block does not
// fit the file or does not look like its problem's is dropped: that problem
// starts fresh. The result is the number of states dropped.
int DecodeProgress(std::string_view bytes, ProgressImage* img, const std::vector<BlockCheck>* checks = nullptr);

// Reads the progress file; a missing file leaves the defaults. True when read.
// *dropped (when given) counts the saved states that were not taken.
bool ReadProgressFile(const std::string& path, ProgressImage* img, const std::vector<BlockCheck>* checks = nullptr,
                      int* dropped = nullptr);

// Writes the image through the safe rewrite. False (old file intact) on failure.
bool WriteProgressFile(const std::string& path, const ProgressImage& img, std::string* error = nullptr);

// The completion date of problem p as text (at most 20 bytes, up to its zero byte).
std::string DateText(const ProgressImage& img, int p);

// Saves the board into the open collection's progress file: the elapsed
// time, values and memo marks of the problem that the last load put on the
// board (an own puzzle's go to its own progress file). Nothing happens
// without an open collection; a board that is not the collection's is
// refused (with notify, the player is told). True when the file was written.
bool SaveRec(int notify, int elapsed);

// An own puzzle written anew to path holds its state in its tail: the state
// that its progress file holds for it is dropped (the best time stays).
// False (message shown) when the progress file could not be rewritten.
bool DropSavedStateOf(const std::string& path);

// Writes the whole image of the open collection as it stands (the completion flow).
bool RewriteProgressFile();

// "00:%02d:%02d" below an hour, "%02d:%02d:%02d" from an hour on.
std::string FormatTime(int seconds);

// The select-list line of problem p, and all of them into monlist.
std::string SelectListLine(int p);
std::string SelectListLine(const ProgressImage& img, int p, int nx, int ny);
void BuildSelectList();
