// The developer's collection tools on the view's command table.
#pragma once

class CVorlanView;

// Registers the tools' handlers and lets them reach the view's solve
// command and clock.
void RegisterToolCommands(CVorlanView& view);
