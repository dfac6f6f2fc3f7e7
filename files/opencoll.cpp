#include "files/opencoll.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "files/collection.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/playstate.h"
#include "files/progress.h"
#include "files/reader.h"
#include "files/scramble.h"
#include "files/view_hooks.h"
#include "platform/edition.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/safe_file.h"
#include "platform/textio.h"

namespace {

std::string DefaultCollectionPath() {
  std::error_code ec;
  // With an error code current_path does not throw but returns an empty path; no separator is then
  // added and the bare file name, relative to the working folder, is returned.
  std::string dir = std::filesystem::current_path(ec).string();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + kDefaultCollection;
}

// A collection read whole but not yet the open one: its records, its
// progress image and where it came from.
struct StagedCollection {
  ParsedCollection records;
  ProgressImage img;
  std::string path;
  int mode = 2;
  bool active = false;  // between the reading and the commit or the drop
};

// One staging area serves the whole run, which lets ProblemSelectLines see the collection that
// OnMonIn3 is still opening.
StagedCollection& Staged() {
  static StagedCollection s;
  return s;
}

// What a failed first load of a new collection puts back: the collection
// that was open, with its board's ownership.
struct OpenCollection {
  CollectionTables tables;
  int open = 0, generation = 0, problem = 0;
  std::string filePath, title;
};

OpenCollection& Kept() {
  static OpenCollection k;
  return k;
}

// Must run before CommitStaged, which overwrites these same globals. The tables are copied whole,
// progress and answers included.
void KeepOpenCollection() {
  OpenCollection& k = Kept();
  k.tables = coll;
  k.open = collopen;
  k.generation = collgeneration;
  k.problem = mondain;
  k.filePath = m_strFilePath;
  k.title = doctitle;
}

// Putting the old generation back matters as much as the tables: CurrentBoardOwner compares it
// with boardgeneration, and under the raised number the board still on screen would no longer
// count as a problem of this collection.
void RestoreOpenCollection() {
  OpenCollection& k = Kept();
  coll = k.tables;
  collopen = k.open;
  collgeneration = k.generation;
  mondain = k.problem;
  m_strFilePath = k.filePath;
  doctitle = k.title;
}

// Problem 1's state from an own puzzle's tail.
void TakeTail(const OwnTail& t, ProgressImage* img) {
  img->recelapsed[1] = 0;
  img->reccells[1].assign(static_cast<size_t>(img->reclen[1]), ' ');
  img->recmemos[1].assign(static_cast<size_t>(img->reclen[1]) * 4, ' ');
  if (t.elapsed < 1) return;
  img->recelapsed[1] = std::min(t.elapsed, kLongestTime);
  std::string cells, memos;
  for (int v : t.cells) cells.push_back(ValueToChar(v));
  for (int v : t.memos) memos.push_back(ValueToChar(v));
  img->reccells[1] = cells;
  img->recmemos[1] = memos;
}

bool StageCollectionFile(const std::string& path, bool scrambled, int mode) {
  StagedCollection& st = Staged();
  st.active = false;
  std::string bytes;
  if (!ReadPuzzleBytes(path, scrambled, &bytes)) {
    ui::MessageBox(std::string(kMsgCannotOpen) + path);
    return false;
  }
  st.records = ParsedCollection{};
  std::string error;
  std::string text = textio::NormalizeText(bytes);
  if (!ParseCollectionText(text, mode == 3, &st.records, &error)) {
    // An own puzzle that an earlier version saved as plain text under a
    // scrambled name reads as what it is.
    ParsedCollection plain;
    std::string raw, ignored;
    if (!(mode == 3 && scrambled && ReadPuzzleBytes(path, false, &raw) &&
          ParseCollectionText(textio::NormalizeText(raw), true, &plain, &ignored))) {
      ui::MessageBox(error);
      return false;
    }
    st.records = std::move(plain);
    text = textio::NormalizeText(raw);
  }
  const ParsedCollection& pc = st.records;
  if (pc.overLimit) ui::MessageBox(kMsgTooManyRecords);

  // The progress file's layout: the file's records. An own puzzle that is
  // the first record of a collection file shares that collection's file.
  ParsedCollection whole;
  const ParsedCollection* layout = &pc;
  bool known = true;
  if (mode == 3 && pc.tail.moreRecords) {
    std::string ignored;
    known = ParseCollectionText(text, false, &whole, &ignored);
    if (known) layout = &whole;
  }
  ProgressImage& img = st.img;
  std::vector<BlockCheck> checks(MONDAINZ + 1);
  const int n = static_cast<int>(layout->records.size());
  for (int p = 0; p <= MONDAINZ; ++p) {
    img.reclen[p] = 0;
    if (p >= 1 && p <= n) {
      const ParsedRecord& r = layout->records[static_cast<size_t>(p - 1)];
      img.reclen[p] = BlockLengthOf(r.type, r.w, r.h, r.nx, r.ny);
      checks[static_cast<size_t>(p)] = BlockCheckOf(r);
    }
  }
  img.writable = known;
  ClearProgressImage(&img);
  int dropped = 0;
  if (known) {
    const bool read = ReadProgressFile(safefile::FindIgnoringCase(ProgressPath(path)), &img, &checks, &dropped);
    // An own puzzle: a state saved in its progress file wins over the tail
    // it was written with; without one, the tail's state is taken.
    if (mode == 3 && (!read || img.recelapsed[1] < 1)) TakeTail(pc.tail, &img);
  } else if (mode == 3) {
    TakeTail(pc.tail, &img);
  }
  if (dropped > 0) ui::MessageBox(kMsgProgressMismatch);
  st.path = path;
  st.mode = mode;
  st.active = true;
  return true;
}

void DropStaged() {
  Staged().active = false;
  Staged().records = ParsedCollection{};
}

// The staged collection becomes the open one.
void CommitStaged() {
  StagedCollection& st = Staged();
  CommitRecords(st.records);
  // The cast assigns just the ProgressImage part of coll and leaves its other members as they are.
  static_cast<ProgressImage&>(coll) = st.img;
  coll.path = st.path;
  m_strFilePath = st.path;
  if (!defaultcoll) doctitle = st.path;
  collopen = st.mode == 3 ? kOwnPuzzleOpen : kCollectionOpen;
  // Without this LoadAnswerFile would return early and leave the previous collection's answers in
  // kaiban.
  coll.ansloaded = 0;
  // From here a board loaded earlier no longer matches the open collection, so its progress cannot
  // be saved under a problem number of the new one.
  ++collgeneration;
  if (st.mode == 2) BuildSelectList();
  DropStaged();
}

// The problem to open first: row of the select dialog (0-based), or -1.
int ChooseFirstProblem(int mode) {
  // An own puzzle and the default collection start at the first row without asking.
  if (mode == 3 || defaultcoll) return 0;
  return viewhooks::SelectProblem();
}

}  // namespace

// Puts no problem on the board; that is left to a later LoadProblem.
bool ReadCollectionFile(const std::string& path, bool scrambled, int mode) {
  if (!StageCollectionFile(path, scrambled, mode)) return false;
  CommitStaged();
  return true;
}

std::vector<std::string> ProblemSelectLines() {
  std::vector<std::string> lines;
  const StagedCollection& st = Staged();
  if (st.active) {
    const auto& recs = st.records.records;
    // These lines are composed afresh from the staged image, because coll.monlist still belongs to
    // the open collection.
    for (int p = 1; p <= static_cast<int>(recs.size()) && p <= MONDAINZ; ++p) {
      const ParsedRecord& r = recs[static_cast<size_t>(p - 1)];
      lines.push_back(SelectListLine(st.img, p, r.nx, r.ny));
    }
    return lines;
  }
  for (int p = 1; p <= coll.moncount && p <= MONDAINZ; ++p) lines.push_back(coll.monlist[p]);
  return lines;
}

void OnMonIn3(int mode) {
  viewhooks::CloseAnswerWindow();
  std::string path;
  bool scrambled;
  if (defaultcoll) {
    path = DefaultCollectionPath();
    scrambled = true;
  } else {
    ui::FileDialogSpec spec;
    spec.title = kTitleChooseProblem;
    spec.filter = IsDeveloperEdition() ? kFilterCollectionDev : kFilterCollectionPublic;
    spec.initialDir = PuzzleDialogFolder();
    spec.mustExist = true;
    auto chosen = ui::ChooseFile(spec);
    if (!chosen) return;
    path = *chosen;
    // The choice itself is noted at once and stays noted even if the opening is cancelled or fails
    // later; m_strFilePath and the title wait for the commit.
    fileflag = 1;
    std::string folder = FolderOf(path);
    // FolderOf keeps the final separator, so its length is where the name starts: "/a/b.pzl" gives
    // the folder "/a/" and the name "b.pzl".
    curfilename = path.substr(folder.size());
    NoteChosenFolder(folder);
    scrambled = IsScrambledName(path);
  }
  // The open collection and its board stay until a problem of the new one
  // has loaded: a cancelled choice or a failed load leaves them as they were.
  if (!StageCollectionFile(path, scrambled, mode)) return;
  const int count = static_cast<int>(Staged().records.records.size());
  const int row = ChooseFirstProblem(mode);
  // A cancelled choice (-1) or an empty collection ends the test early, so the question about
  // leaving is asked only when there is a problem to go to.
  if (row + 1 < 1 || count < 1 || !viewhooks::AskBeforeLeaving()) {
    DropStaged();
    return;
  }
  KeepOpenCollection();
  CommitStaged();
  // Rows count from 0 and problems from 1. A row past the end falls back to problem 1: with 5
  // problems, row 4 gives 5 and row 7 gives 1.
  mondain = row + 1 > count ? 1 : row + 1;
  if (!LoadProblem(mondain)) RestoreOpenCollection();
}

// The length never changes: "x.pzl" becomes "x.pzs". The empty path is returned early because
// back() needs at least one character.
std::string AnswerPath(const std::string& collectionPath) {
  if (collectionPath.empty()) return collectionPath;
  std::string a = collectionPath;
  a.back() = 's';
  return a;
}

// All checks come before the first write to kaiban, so a failure leaves ansloaded at 0 and the
// next call tries again.
int LoadAnswerFile() {
  if (coll.ansloaded) return 0;
  const std::string apath = AnswerPath(coll.path);
  std::string bytes;
  if (coll.path.empty() || !ReadPuzzleBytes(safefile::FindIgnoringCase(apath), true, &bytes)) {
    ui::MessageBox(std::string(kMsgNoAnswerFile) + apath);
    return 1;
  }
  std::vector<std::vector<int>> answers;
  std::string error;
  if (!ParseAnswerText(textio::NormalizeText(bytes), vflags.fukugoc == 1, &answers, &error)) {
    ui::MessageBox(error);
    return 1;
  }
  // Answers are paired with problems by position alone, the first with problem 1, so a differing
  // count is refused.
  if (static_cast<int>(answers.size()) != coll.moncount) {
    ui::MessageBox(kMsgAnswerCount);
    return 1;
  }
  for (int e = 1; e <= coll.moncount; ++e) {
    const std::vector<int>& a = answers[static_cast<size_t>(e - 1)];
    // Zeroed first, so that an answer shorter than the previous one leaves none of its cells
    // behind.
    std::fill(coll.kaiban[e], coll.kaiban[e] + kMonCells, 0);
    std::copy(a.begin(), a.end(), coll.kaiban[e]);
    coll.kaibann[e] = static_cast<int>(a.size());
  }
  coll.ansloaded = 1;
  return 0;
}

void OnBinaryConvert() {
  viewhooks::CloseAnswerWindow();
  ui::FileDialogSpec spec;
  spec.title = kTitleChooseProblem;
  spec.filter = kFilterText;
  spec.initialDir = PuzzleDialogFolder();
  spec.mustExist = true;
  auto chosen = ui::ChooseFile(spec);
  if (!chosen) return;
  // Nothing is loaded: the open collection's path and the title stay.
  NoteConvertedFile(*chosen);
  std::string failed;
  if (!WriteScrambledCopy(*chosen, &failed)) ui::MessageBox(std::string(kMsgCannotOpen) + failed);
}
