// The killer commands of the developer menu, bound into the view's table.
#pragma once

class CommandTable;
class CVorlanView;

// Adds the layout commands of the five modes and the killer puzzle command.
void RegisterKillerCommands(CommandTable& table, CVorlanView& view);
