// The generator commands of the developer menu, bound into the view's table.
#pragma once

class CommandTable;

// Adds the handlers of the grid builder and the symmetric generator.
void RegisterGeneratorCommands(CommandTable& table);
