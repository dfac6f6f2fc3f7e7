// Menu binding of the irregular-block layout maker.
#pragma once

#include "app/commands.h"

// Registers the layout command in the view's table.
void RegisterBlockCommands(CommandTable& t);
