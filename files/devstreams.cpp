#include "files/devstreams.h"

#include <initializer_list>

#include "platform/trace.h"

namespace devstreams {

std::FILE* hard = nullptr;
std::FILE* middle = nullptr;
std::FILE* easy = nullptr;
std::FILE* pregrade = nullptr;
std::FILE* pattern = nullptr;
std::FILE* solveorder = nullptr;

void OpenAll() {
  pregrade = std::fopen("sudokmae.dat", "w");
  easy = std::fopen("sudokeas.dat", "w");
  middle = std::fopen("sudokmid.dat", "w");
  hard = std::fopen("sudokhad.dat", "w");
  // The grid file grows with every grid filled: a log with the logs' limit.
  pattern = trace::OpenLog("paternF.dat", true);
  solveorder = std::fopen("kaitejyun.dat", "w");
}

void CloseAll() {
  for (std::FILE** f : {&hard, &middle, &easy, &pregrade, &pattern, &solveorder}) {
    if (*f) std::fclose(*f);
    *f = nullptr;
  }
}

}  // namespace devstreams
