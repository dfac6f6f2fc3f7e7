#include "app/ownpuzzle.h"

#include "app/mainframe.h"
#include "files/document.h"
#include "files/loader.h"
#include "files/playstate.h"
#include "files/progress.h"
#include "files/scramble.h"
#include "files/writer.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"
#include "platform/safe_file.h"

bool SaveOwnPuzzleTo(const std::string& path, int elapsed) {
  std::string text, error;
  if (!FormatOwnPuzzle(nosaveflag != 1, elapsed, &text, &error)) {
    ui::MessageBox(error);
    return false;
  }
  // A file under a scrambled name is written scrambled, as it is read.
  if (!safefile::WriteAtomically(path, IsScrambledName(path) ? ScrambleBytes(text) : text, &error)) {
    ui::MessageBox(kMsgCannotOpenOwn);
    return false;
  }
  DropSavedStateOf(path);
  return true;
}

void OnSaveOwnPuzzle(int elapsed) {
  ui::FileDialogSpec spec;
  spec.save = true;
  spec.title = kTitleSaveOwnPuzzle;
  spec.filter = kFilterText;
  spec.defaultExt = "txt";
  spec.mustExist = false;
  // Start in the collection's folder, but never propose the collection itself.
  spec.initialDir = m_strFilePath.empty() ? std::string() : FolderOf(m_strFilePath);
  auto chosen = ui::ChooseFile(spec);
  if (!chosen) return;
  const std::string& path = *chosen;
  // The open collection itself is never overwritten (an own puzzle may be,
  // unless it is the first problem of a collection file).
  if (collopen && OpenFileIsCollection() && !coll.path.empty() && path == coll.path) {
    ui::MessageBox("問題集そのものには保存できません");
    return;
  }
  std::string name = path.substr(FolderOf(path).size());
  if (SaveOwnPuzzleTo(path, elapsed)) doctitle = name;
}
