// Command tables: each part of the program registers its handlers by command
// id; a command goes to the view's table first, then the frame's, then the
// application's.
#pragma once

#include <functional>
#include <map>

#include "platform/menu.h"

class CommandTable {
 public:
  using Handler = std::function<void()>;
  using Updater = std::function<void(ui::CommandState&)>;

  // Registers (or replaces) the handler of id, with an optional update handler.
  void Add(int id, Handler handler, Updater updater = {});
  void Remove(int id);
  // Replaces the handler of id by wrap(its handler); nothing when id is not here.
  void Wrap(int id, const std::function<Handler(Handler)>& wrap);
  void Clear();
  bool Has(int id) const { return entries_.count(id) != 0; }
  // Runs the handler; false when id is not in this table.
  bool Dispatch(int id) const;
  // Runs the update handler; false when id is not in this table.
  bool Update(int id, ui::CommandState& state) const;

 private:
  struct Entry {
    Handler handler;
    Updater updater;
  };
  std::map<int, Entry> entries_;
};

CommandTable& ViewCommands();
CommandTable& FrameCommands();
CommandTable& AppCommands();

// Routes a command view, frame, application; false when nobody handles it.
bool RouteCommand(int id);
// The state of a command: disabled when nobody handles it.
ui::CommandState CommandStateOf(int id);
