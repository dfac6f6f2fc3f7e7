/*
 * Maps command ids to handlers and passes a command along three shared tables, each created on
 * first use, until one knows the id. Registration is what counts: an id with an empty handler
 * still stops the routing.
 */
#include "app/commands.h"

void CommandTable::Add(int id, Handler handler, Updater updater) {
  entries_[id] = Entry{std::move(handler), std::move(updater)};
}

void CommandTable::Remove(int id) { entries_.erase(id); }

void CommandTable::Wrap(int id, const std::function<Handler(Handler)>& wrap) {
  auto it = entries_.find(id);
  if (it != entries_.end()) it->second.handler = wrap(std::move(it->second.handler));
}

void CommandTable::Clear() { entries_.clear(); }

bool CommandTable::Dispatch(int id) const {
  auto it = entries_.find(id);
  if (it == entries_.end()) return false;
  // A handler may change the table: run a copy.
  Handler h = it->second.handler;
  if (h) h();
  return true;
}

bool CommandTable::Update(int id, ui::CommandState& state) const {
  auto it = entries_.find(id);
  if (it == entries_.end()) return false;
  // Without an updater the state keeps its defaults and the id still counts as found, so
  // CommandStateOf does not disable it.
  if (it->second.updater) it->second.updater(state);
  return true;
}

CommandTable& ViewCommands() {
  static CommandTable t;
  return t;
}

CommandTable& FrameCommands() {
  static CommandTable t;
  return t;
}

CommandTable& AppCommands() {
  static CommandTable t;
  return t;
}

bool RouteCommand(int id) {
  // The first table holding the id ends the search; the same id in a later table does not run.
  return ViewCommands().Dispatch(id) || FrameCommands().Dispatch(id) || AppCommands().Dispatch(id);
}

ui::CommandState CommandStateOf(int id) {
  ui::CommandState st;
  if (ViewCommands().Update(id, st) || FrameCommands().Update(id, st) || AppCommands().Update(id, st)) return st;
  st.enabled = false;
  return st;
}
