// The pattern generators: fresh solution grids kept only on the cells of
// given-cell layouts, the reuse of the open collection's layouts, and the
// reducer of variety compound boards (mirror pairs, layouts, fixed cells).
#pragma once

// Messages of the pattern commands.
inline constexpr const char* kMsgNoPatternCollection = "ﾊﾟﾀｰﾝ問題集は選択されていません";
inline constexpr const char* kAskFourWayOnly = "ﾊﾟﾀｰﾝ問題集を中央点対称の問題のみに限定しますか？";
inline constexpr const char* kAskKeepCorners = "4隅はそのままで十字部分のみ削減しますか？NOなら4隅も削減";
inline constexpr const char* kAskVarietyLevel = "解ﾚﾍﾞﾙ１でOKか？NOなら解ﾚﾍﾞﾙは4(最高)";
inline constexpr const char* kMsgNothingRemoved = "削減無し";
inline constexpr const char* kMsgPatternReduceOk = "ﾊﾟﾀｰﾝ減少OK";
inline constexpr const char* kMsgPatternReduceFailed = "ﾊﾟﾀｰﾝ減少不可";

// Keeps the givens of the full board in sban/aa2 that the code keeps on the
// NN x NN grid: 90 the main diagonal, 91 the anti-diagonal, 92 both, 0 the
// cells where the layout is non-zero, any other code every cell. A removed
// cell also leaves block 0 of blocklattice. Returns the cells removed.
int ApplyPatternCode(int code, int layout);

// 一般ﾊﾟﾀｰﾝ問題作成3: repeatn grids, each tried on every layout.
void OnPtrnMonsaku3();
// 一般ﾊﾟﾀｰﾝ問題作成4: per layout, grids until one is unique (at most repeatn+1).
void OnPtrnMonsaku3a();
// 既存ﾊﾟﾀｰﾝ利用: the givens layouts of the open collection filled anew.
void OnUseExistingPatterns();

// 1 when every given of sban on the NN x NN grid has its three mirror cells
// (NX-x+1, y), (x, NY-y+1), (NX-x+1, NY-y+1) given as well.
int IsFourWaySymmetric();

// The variety reducer: type 2 left-right pairs, 4 four-way groups, 9 the
// layouts of ptnparam[b] per block b, 8 the cells (4,4) and (6,6) of every block.
void OnMonsaku4svara(int type);
void OnReduceVarietyLeftRight();
void OnReduceVarietyPointSym();
void OnReduceVarietyPattern();
void OnReduceVarietyPattern2();

// Counters of the last pattern run, for the tests.
struct PatternRunInfo {
  int grids = 0;       // solution grids made
  int candidates = 0;  // boards solved
  int unique = 0;      // unique boards written
  int tries[201] = {0};  // per layout: tries made (一般ﾊﾟﾀｰﾝ問題作成4, 既存ﾊﾟﾀｰﾝ利用)
  int removed = 0;     // variety reducer: cells removed
};
extern PatternRunInfo lastpattern;
