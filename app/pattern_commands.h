// The pattern commands of the developer menu, bound into the view's table.
#pragma once

class CommandTable;

// Adds the pattern generators, the reuse of the collection's layouts, the
// variety reducer's four commands, the hill-climb command and the two
// commands of the symmetric generator's pattern mode.
void RegisterPatternCommands(CommandTable& table);
