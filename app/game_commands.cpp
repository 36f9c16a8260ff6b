#include "app/game_commands.h"

#include "app/ad_commands.h"
#include "app/stage_commands.h"

namespace tp {

void addGameCommands(ScriptCommandSet& commands) {
  addStageCommands(commands);  // match, clear-stage
  addAdCommands(commands);     // ads
}

}  // namespace tp
