// The generator commands of the developer menu, bound into the view's table.
#pragma once

class CommandTable;
class CVorlanView;

// Adds the handlers of the grid builder and the symmetric generator; the
// collection's batch reduction solves through the view (none: not bound).
void RegisterGeneratorCommands(CommandTable& table, CVorlanView* view = nullptr);

// The batch reduction of the open collection: each problem solved with
// random givens, then reduced in four-way orbits; stops at the first
// problem without a solution.
void OnCollectionBatchReduce(CVorlanView& view);
