// The best-five table in the real profile: the section " Best5" keeps its
// leading space, and the values come back in a new run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSettings>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/view.h"
#include "platform/qt/qt_backend.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "test_qt";
  static char* argv[] = {name, nullptr};
  // Qt allows one application object per process, so one is made only when none exists yet.
  // QApplication keeps references to argc and argv, hence the statics.
  static QApplication* app = qApp ? nullptr : new QApplication(argc, argv);
  (void)app;
  return *static_cast<QApplication*>(QCoreApplication::instance());
}

TEST(QtProfile, Best5SectionKeepsItsLeadingSpace) {
  App();
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("vorlan_best5_" + std::to_string(::getpid()));
  // Process ids come round again, so a folder left by an earlier run is cleared first.
  fs::remove_all(dir);
  fs::create_directories(dir);
  // On Unix, Qt finds the user-scope settings folder through this variable, so it is set before
  // the first QSettings of this test is made.
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir / "config").string()));
  const char* root = "Local AppWizard-Generated Applications";
  {
    ui::QtBackend backend;
    backend.SetProfileLocation(root, "ナンプレ");
    ui::InstallBackend(&backend);
    CVorlanView view;
    view.LoadBestScores();
    // Nothing is stored yet, so the entry shows the defaults: 5999 and a row of dashes.
    EXPECT_EQ(view.m_nRankTime[2], 5999);
    EXPECT_EQ(view.m_strRankName[2], "  ----------");
    view.m_nRankTime[0] = 61;
    // The two leading spaces must survive as well; they are checked after the reload.
    view.m_strRankName[0] = "  山田";
    view.SaveBestScores();
    // The installed pointer refers to a local backend, so it is cleared before the block ends.
    ui::InstallBackend(nullptr);
  }
  // The file holds the section with its space, not a trimmed one.
  QSettings raw(QSettings::IniFormat, QSettings::UserScope, root, QStringLiteral("ナンプレ"));
  ASSERT_TRUE(QFile::exists(raw.fileName()));
  EXPECT_TRUE(raw.childGroups().contains(QStringLiteral(" Best5")));
  EXPECT_FALSE(raw.childGroups().contains(QStringLiteral("Best5")));
  // Array index 0 is stored under RankTime1: the keys count from one.
  EXPECT_EQ(raw.value(QStringLiteral(" Best5/RankTime1")).toInt(), 61);
  {
    // A second backend with its own settings plays the new run. Only entry 0 was changed, so entry
    // 1 must still show the default.
    ui::QtBackend backend;
    backend.SetProfileLocation(root, "ナンプレ");
    ui::InstallBackend(&backend);
    CVorlanView view;
    view.LoadBestScores();
    EXPECT_EQ(view.m_nRankTime[0], 61);
    EXPECT_EQ(view.m_strRankName[0], "  山田");
    EXPECT_EQ(view.m_strRankName[1], "  ----------");
    ui::InstallBackend(nullptr);
  }
  fs::remove_all(dir);
}

// A write-protected profile is left as it is, for root too: the values
// written are not taken, and a new run reads what the file holds.
TEST(QtProfile, WriteProtectedProfileIsLeftAsItIs) {
  App();
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("vorlan_best5_ro_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir / "config").string()));
  const char* root = "Local AppWizard-Generated Applications";
  std::string file;
  {
    ui::QtBackend backend;
    backend.SetProfileLocation(root, "ナンプレ");
    backend.WriteProfileInt(" Best5", "RankTime1", 61);
    QSettings raw(QSettings::IniFormat, QSettings::UserScope, root, QStringLiteral("ナンプレ"));
    file = raw.fileName().toStdString();
  }
  ASSERT_TRUE(fs::exists(file));
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::string before;
  {
    std::ifstream in(file, std::ios::binary);
    before.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  {
    ui::QtBackend backend;
    backend.SetProfileLocation(root, "ナンプレ");
    // 99 differs from the stored 61, and RankName1 was never stored, so the two reads below cover
    // both a refused change and a refused new key, which gives the fallback "none".
    backend.WriteProfileInt(" Best5", "RankTime1", 99);
    backend.WriteProfileString(" Best5", "RankName1", "  山田");
    EXPECT_EQ(backend.GetProfileInt(" Best5", "RankTime1", 0), 61);
    EXPECT_EQ(backend.GetProfileString(" Best5", "RankName1", "none"), "none");
  }
  std::string after;
  {
    std::ifstream in(file, std::ios::binary);
    after.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The backend is gone by now, so a write put off until its destruction would show here too.
  EXPECT_EQ(after, before);
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  fs::remove_all(dir);
}

}  // namespace
