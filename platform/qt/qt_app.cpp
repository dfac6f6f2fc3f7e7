/*
 * Creates the QApplication before calling start; a missing or failed start returns 1.
 */
#include <QApplication>

#include "platform/shell.h"

namespace ui {
int RunEventLoop(int argc, char** argv, const std::function<bool()>& start) {
  QApplication app(argc, argv);
  if (!start || !start()) return 1;
  return app.exec();
}
}  // namespace ui
