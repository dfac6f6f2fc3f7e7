#include "app/app_main.h"

#include "platform/edition.h"
#include "platform/shell.h"

int VorlanMain(int argc, char** argv, int editionMode) {
  EditionMode = editionMode;
  return ui::RunEventLoop(argc, argv, [] { return true; });
}
