#include "play/game_commands.h"

#include "play/ad_commands.h"
#include "play/stage_commands.h"

namespace tp {

void addGameCommands(ScriptCommandSet& commands) {
  addStageCommands(commands);  // match, clear-stage
  addAdCommands(commands);     // ads
}

}  // namespace tp
