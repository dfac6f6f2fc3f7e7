/*
 * Opens the six output streams together, lends them to the writers and closes them together. A
 * file that cannot be opened gets a substitute stream whose writes fail, and a record in unopened
 * ties that stream to the file's name. Append asks Refuses first, so the user hears of such a file
 * at its first record rather than at opening, and only once. CloseAll ends streams and records
 * alike, so a stream pointer copied earlier must not be used after it.
 */
#include "files/devstreams.h"

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <string>
#include <vector>

#include "files/reader.h"
#include "platform/msgbox.h"
#include "platform/safe_file.h"
#include "platform/trace.h"

namespace devstreams {

std::FILE* hard = nullptr;
std::FILE* middle = nullptr;
std::FILE* easy = nullptr;
std::FILE* pregrade = nullptr;
std::FILE* pattern = nullptr;
std::FILE* solveorder = nullptr;

namespace {

// A stream standing for a file that could not be opened.
struct Unopened {
  std::FILE* stream = nullptr;
  std::string name;
  bool told = false;
};

// Each record belongs to its stream: fclose runs DropUnopened, which takes the record out of this
// list and deletes it.
std::vector<Unopened*> unopened;
// Open streams whose failed write was told.
std::vector<std::FILE*> failed;

ssize_t RefuseWrite(void*, const char*, size_t) {
  errno = EBADF;
  return -1;
}

int DropUnopened(void* cookie) {
  Unopened* u = static_cast<Unopened*>(cookie);
  std::erase(unopened, u);
  delete u;
  return 0;
}

std::FILE* Placeholder(const char* name) {
  Unopened* u = new Unopened;
  u->name = name;
  cookie_io_functions_t io = {nullptr, RefuseWrite, nullptr, DropUnopened};
  u->stream = ::fopencookie(u, "w", io);
  if (!u->stream) {
    delete u;
    return nullptr;
  }
  // Without a buffer a write reaches RefuseWrite at once instead of waiting for a flush.
  std::setvbuf(u->stream, nullptr, _IONBF, 0);
  unopened.push_back(u);
  return u->stream;
}

// A file begun afresh; a write-protected one is left as it is.
std::FILE* Create(const char* name) {
  std::string error;
  std::FILE* f = safefile::MayWrite(name, &error) ? std::fopen(name, "w") : nullptr;
  if (!f) TRACE_DEBUG("can not open the File! File neme=%s\n", name);
  return f ? f : Placeholder(name);
}

}  // namespace

void OpenAll() {
  pregrade = Create("sudokmae.dat");
  easy = Create("sudokeas.dat");
  middle = Create("sudokmid.dat");
  hard = Create("sudokhad.dat");
  // The grid file grows with every grid filled: a log with the logs' limit.
  pattern = trace::OpenLog("paternF.dat", true);
  if (!pattern) pattern = Placeholder("paternF.dat");
  solveorder = Create("kaitejyun.dat");
}

void CloseAll() {
  for (std::FILE** f : {&hard, &middle, &easy, &pregrade, &pattern, &solveorder}) {
    if (*f) std::fclose(*f);
    *f = nullptr;
  }
  // A later fopen may hand out the address of a closed stream; an entry left here would silence
  // the new stream's first write error.
  failed.clear();
}

bool Refuses(std::FILE* f) {
  if (!f) return false;
  for (Unopened* u : unopened) {
    if (u->stream != f) continue;
    if (!u->told) {
      u->told = true;
      ui::MessageBox(std::string(kMsgCannotOpen) + u->name);
    }
    return true;
  }
  return false;
}

}  // namespace devstreams

namespace devstreams {

bool Append(std::FILE* f, std::string_view text) {
  if (!f) return true;
  if (Refuses(f)) return false;
  std::string error;
  if (safefile::AppendWhole(f, text, &error)) return true;
  TRACE_GEN("write error: %s\n", error.c_str());
  if (std::find(failed.begin(), failed.end(), f) == failed.end()) {
    failed.push_back(f);
    ui::MessageBox("write error");
  }
  return false;
}

}  // namespace devstreams
