// The compound-puzzle commands of the developer menu (popup "samurai問題").
#pragma once

class CommandTable;

// Adds the seven commands, each running the compound front with its kind.
void RegisterCompoundCommands(CommandTable& table);
