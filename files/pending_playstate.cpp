// Temporary definitions of the state of play until the loader's module
// provides them; the real definitions replace this file.
#include <cstring>

#include "files/playstate.h"

int MemoMarks[kAxis][kAxis][5];
int DigitCounts[kValues];
int paletten = 9;
int digitfull = 9;
int CellSize = 36;
int hintn = 0;
int movecount = 0;
int loadedflag = 0;
int answershown = 0;

void ResetPlayState() {
  std::memset(MemoMarks, 0, sizeof MemoMarks);
  std::memset(DigitCounts, 0, sizeof DigitCounts);
  paletten = 9;
  digitfull = 9;
  CellSize = 36;
  hintn = 0;
  movecount = 0;
  loadedflag = 0;
  answershown = 0;
}
