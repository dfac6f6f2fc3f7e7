/*
 * Defines the shared state of play and returns it to its start values; a variable added here needs
 * its line in ResetPlayState too.
 */
#include "files/playstate.h"

#include <cstring>

int MemoMarks[kAxis][kAxis][5];
int DigitCounts[kValues];
int paletten = 9;
int digitfull = 9;
int CellSize = 36;
int hintn;
int movecount;
int loadedflag;
int answershown;
int savedsol;

std::string m_strFilePath;
std::string curfilename;
int fileflag;
int dlgdirset;

int blocklattice[kAxis][kAxis][kMaxSubGrids + 1];

int collgeneration;
// Collection generations start at 0 and are raised from there, so -1 matches none until a load
// sets it.
int boardgeneration = -1;
int boardproblem;

void ResetPlayState() {
  std::memset(MemoMarks, 0, sizeof MemoMarks);
  std::memset(DigitCounts, 0, sizeof DigitCounts);
  paletten = 9;
  digitfull = 9;
  CellSize = 36;
  hintn = movecount = loadedflag = answershown = 0;
  savedsol = karamode = 0;
  m_strFilePath.clear();
  curfilename.clear();
  fileflag = dlgdirset = 0;
  std::memset(blocklattice, 0, sizeof blocklattice);
  recw = rech = 0;
  collgeneration = 0;
  boardgeneration = -1;
  boardproblem = 0;
}
