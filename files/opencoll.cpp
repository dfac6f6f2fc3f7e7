#include "files/opencoll.h"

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
  std::string dir = std::filesystem::current_path(ec).string();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + kDefaultCollection;
}

// Staged progress image: built beside the tables and copied in only whole.
ProgressImage& StagedImage() {
  static ProgressImage img;
  return img;
}

}  // namespace

bool ReadCollectionFile(const std::string& path, bool scrambled, int mode) {
  std::string bytes;
  if (!ReadPuzzleBytes(path, scrambled, &bytes)) {
    ui::MessageBox(std::string(kMsgCannotOpen) + path);
    return false;
  }
  ParsedCollection pc;
  std::string error;
  if (!ParseCollectionText(textio::NormalizeText(bytes), mode == 3, &pc, &error)) {
    ui::MessageBox(error);
    return false;
  }
  if (pc.overLimit) ui::MessageBox(kMsgTooManyRecords);

  ProgressImage& img = StagedImage();
  for (int p = 0; p <= MONDAINZ; ++p) {
    img.reclen[p] = 0;
    if (p >= 1 && p <= static_cast<int>(pc.records.size())) {
      const ParsedRecord& r = pc.records[static_cast<size_t>(p - 1)];
      img.reclen[p] = BlockLengthOf(r.type, r.w, r.h, r.nx, r.ny);
    }
  }
  if (mode == 3) {
    ClearProgressImage(&img);
    const OwnTail& t = pc.tail;
    if (t.elapsed >= 1) {
      img.recelapsed[1] = t.elapsed;
      std::string cells, memos;
      for (int v : t.cells) cells.push_back(ValueToChar(v));
      for (int v : t.memos) memos.push_back(ValueToChar(v));
      img.reccells[1] = cells;
      img.recmemos[1] = memos;
    }
  } else {
    ReadProgressFile(safefile::FindIgnoringCase(ProgressPath(path)), &img);
  }

  // Everything read: commit.
  CommitRecords(pc);
  static_cast<ProgressImage&>(coll) = img;
  coll.path = path;
  m_strFilePath = path;
  if (!defaultcoll) doctitle = path;
  collopen = 1;
  coll.ansloaded = 0;
  ++collgeneration;
  if (mode == 2) BuildSelectList();
  return true;
}

void ChooseAndLoad() {
  if (defaultcoll) {
    mondain = 1;
    FileIn(2);
    return;
  }
  int row = viewhooks::SelectProblem();
  if (row + 1 < 1) return;
  mondain = row + 1 > coll.moncount ? 1 : row + 1;
  FileIn(2);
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
    fileflag = 1;
    std::string folder = FolderOf(path);
    curfilename = path.substr(folder.size());
    NoteChosenFolder(folder);
    scrambled = IsScrambledName(path);
  }
  if (!ReadCollectionFile(path, scrambled, mode)) return;
  if (mode == 3) {
    mondain = 1;
    FileIn(3);
    return;
  }
  ChooseAndLoad();
}

std::string AnswerPath(const std::string& collectionPath) {
  if (collectionPath.empty()) return collectionPath;
  std::string a = collectionPath;
  a.back() = 's';
  return a;
}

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
  if (static_cast<int>(answers.size()) != coll.moncount) {
    ui::MessageBox(kMsgAnswerCount);
    return 1;
  }
  for (int e = 1; e <= coll.moncount; ++e) {
    const std::vector<int>& a = answers[static_cast<size_t>(e - 1)];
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
  NoteChosenFile(*chosen);
  WriteScrambledCopy(*chosen);
}
