// The samurai and three-by-three commands of the developer menu, bound into
// the view's table.
#pragma once

class CommandTable;

void RegisterSamuraiCommands(CommandTable& table);
