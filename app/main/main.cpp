/*
 * Starts the program in the edition chosen at build time.
 */
#include "app/app_main.h"

#ifndef VORLAN_EDITION_MODE
// Applies only when the build does not define the macro itself.
#define VORLAN_EDITION_MODE 1
#endif

int main(int argc, char** argv) { return VorlanMain(argc, argv, VORLAN_EDITION_MODE); }
