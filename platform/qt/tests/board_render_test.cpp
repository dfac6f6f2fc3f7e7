// Each board family rendered by the Qt canvas agrees with the headless
// rasterisation of the same drawing; text is checked by where its colour lands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "app/draw_board.h"
#include "app/view.h"
#include "render_compare.h"
#include "support/board_scenes.h"

namespace {

namespace bc = board_colours;

struct Family {
  const char* name;
  std::function<void()> setup;
  int cellx, celly;  // a cell holding a value
  ui::Color colour;  // the value's colour
};

// A setup that adds a given value writes it to both sban and aa2 and expects kGiven; one that adds
// an entry writes aa2 alone and expects kEntry. For example, "colour" puts 3 in both at [1][1],
// while "couple" puts 6 in aa2[4][4] only. The lattice rows name cell 0,0, which makes the test
// skip its check of the cell's colour.
const Family kFamilies[] = {
    {"plain", scenes::Plain9, 1, 1, bc::kGiven},
    {"killer", scenes::Killer9, 2, 2, bc::kEntry},
    {"arithmetic", scenes::Arithmetic6, 2, 1, bc::kEntry},
    {"irregular", scenes::Irregular9, 5, 5, bc::kGiven},
    {"diagonal", scenes::Diagonal9, 1, 1, bc::kGiven},
    {"even", scenes::Even9, 1, 1, bc::kGiven},
    {"colour", [] { scenes::Colour9(); sban[1][1] = aa2[1][1] = 3; }, 1, 1, bc::kGiven},
    {"couple", [] { scenes::Couple9(); aa2[4][4] = 6; }, 4, 4, bc::kEntry},
    {"consecutive", [] { scenes::Lattice9(0); }, 0, 0, bc::kGiven},
    {"inequality", [] { scenes::Lattice9(1); }, 0, 0, bc::kGiven},
    {"consecutive-inequality", [] { scenes::Lattice9(2); }, 0, 0, bc::kGiven},
    {"sum", [] { scenes::Lattice9(3); }, 0, 0, bc::kGiven},
    {"inequality-boxed", [] { scenes::InequalityBoxed9(); sban[2][2] = aa2[2][2] = 9; }, 2, 2, bc::kGiven},
    {"joint", [] { scenes::Joint9(); aa2[3][3] = 1; }, 3, 3, bc::kEntry},
    {"samurai", scenes::Samurai, 11, 11, bc::kGiven},
    {"three-by-three", [] { scenes::ThreeByThree(2); sban[4][4] = aa2[4][4] = 8; }, 4, 4, bc::kGiven},
    {"compound", scenes::Compound, 8, 8, bc::kEntry},
    {"variety", scenes::Variety, 15, 15, bc::kGiven},
};

class BoardRenderTest : public ::testing::TestWithParam<Family> {};

// Runs the same OnDraw twice, once into the recording canvas and once into a QImage, and compares
// the two rasters pixel by pixel. Text pixels are left out of that comparison, so the digits and
// palette labels are checked separately by counting pixels near the expected colour.
TEST_P(BoardRenderTest, QtRenderingMatchesTheRecordedDrawing) {
  qtcmp::EnsureApp();
  const Family& fam = GetParam();
  CVorlanView view;
  view.PrepareDrawing();
  fam.setup();
  memomode = 1;
  const int W = 1300, H = 1000;

  ui::RecordingCanvas rec(W, H);
  view.OnDraw(rec);
  // The drawing changes NN on some boards: draw the Qt picture from the same state.
  fam.setup();
  QImage q(W, H, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so it must be filled first. The canvas then lives in its
  // own scope, so that it has finished with the image before the pixels are read.
  q.fill(Qt::white);
  {
    ui::QtCanvas c(&q);
    view.OnDraw(c);
  }
  const qtcmp::Diff d = qtcmp::CompareOutsideText(q, rec);
  // At least half of the 1,300,000 pixels must have been compared; otherwise a picture masked
  // almost wholly as text would pass with no mismatches.
  EXPECT_GT(d.compared, W * H / 2) << fam.name;
  EXPECT_EQ(d.mismatched, 0) << fam.name;

  // The value of the chosen cell shows in its colour inside its cell.
  const int C = CellSize;
  if (fam.cellx > 0) {
    // The board starts two cell heights below the top of the picture, so cell 1,1 covers x from C
    // to 2C and y from 3C to 4C.
    const ui::Rect cell{fam.cellx * C, (fam.celly + 2) * C, (fam.cellx + 1) * C, (fam.celly + 3) * C};
    EXPECT_GT(qtcmp::CountColour(q, cell, fam.colour, 90), 15) << fam.name;
  }
  // The palette's labels are drawn in black text.
  EXPECT_GT(qtcmp::CountColour(q, ui::Rect{2 * C, C, 3 * C, 2 * C}, ui::Rgb(0, 0, 0), 60), 10) << fam.name;

  if (const char* dir = std::getenv("VORLAN_PICTURE_DIR")) {
    q.save(QString::fromUtf8(dir) + "/" + fam.name + ".png");
  }
  // The scenes write to globals such as sban and aa2, which would carry over into the next family.
  // The checks above are all EXPECT, so a failed one still reaches this line.
  scenes::Reset();
}

INSTANTIATE_TEST_SUITE_P(Families, BoardRenderTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& i) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "consecutive-inequality" becomes "consecutive_inequality".
                           std::string n = i.param.name;
                           for (char& ch : n)
                             if (ch == '-') ch = '_';
                           return n;
                         });

// Without VORLAN_PICTURE_DIR this checks only that PrepareDrawing yields a logo; with it, the
// prepared images are also written there.
TEST(PicturesTest, SavedForLookingAt) {
  qtcmp::EnsureApp();
  CVorlanView view;
  view.PrepareDrawing();
  EXPECT_FALSE(view.m_imgLogo.empty());
  if (const char* dir = std::getenv("VORLAN_PICTURE_DIR")) {
    const QString d = QString::fromUtf8(dir) + "/";
    ui::ToQImage(view.m_imgDigits).scaled(1000, 200).save(d + "digits.png");
    ui::ToQImage(view.m_imgLogo).save(d + "logo.png");
    ui::ToQImage(view.m_imgTile).save(d + "tile.png");
    ui::ToQImage(view.m_imgCompletion[0]).save(d + "completion0.png");
    ui::ToQImage(view.m_imgCompletion[1]).save(d + "completion1.png");
  }
}

}  // namespace
