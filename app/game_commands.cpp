#include "app/game_commands.h"

#include "app/stage_commands.h"

namespace tp {

void addGameCommands(ScriptCommandSet& commands) {
  addStageCommands(commands);  // match, clear-stage
}

}  // namespace tp
