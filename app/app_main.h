// Entry of the program, shared by both editions.
#pragma once

int VorlanMain(int argc, char** argv, int editionMode);
