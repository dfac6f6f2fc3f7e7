/*
 * Connects the layout menu command to the symmetric block maker.
 */
#include "app/blocks_commands.h"

#include "generator/blocks.h"
#include "res/menus.h"

void RegisterBlockCommands(CommandTable& t) { t.Add(res::ID_BLOCK_LAYOUT, [] { OnMakeSymmetricBlocks(); }); }
