#include <QApplication>
#include <QMainWindow>

#include "platform/shell.h"
#include "res/strings.h"

namespace platform {
int RunEventLoop(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle(QString::fromUtf8(res::kMainCaption));
  w.resize(800, 600);
  w.show();
  return app.exec();
}
}  // namespace platform
