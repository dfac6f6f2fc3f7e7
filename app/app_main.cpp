/*
 * Stores the edition before the application starts, then lets the platform's event loop start and
 * end theApp with the arguments.
 */
#include "app/app_main.h"

#include <string>
#include <vector>

#include "app/vorlanapp.h"
#include "platform/edition.h"
#include "platform/shell.h"

int VorlanMain(int argc, char** argv, int editionMode) {
  EditionMode = editionMode;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ui::RunEventLoop(
      argc, argv, [&] { return theApp.InitInstance(args); }, [] { theApp.ExitInstance(); });
}
