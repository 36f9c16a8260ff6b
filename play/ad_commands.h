#pragma once
// The game's ad script command: `ads MODE` picks how the offline ad network
// answers from then on (fill, slow, no-fill, close-early, fail-show).

namespace tp {

class ScriptCommandSet;

void addAdCommands(ScriptCommandSet& commands);

}  // namespace tp
