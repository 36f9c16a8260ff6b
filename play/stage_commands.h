#pragma once
// The game's script commands, added to the engine's (engine/script):
//
//   match         one correct match on the stage: a character in reach, then
//                 its twin, carried into the zone (PairPlayer); fails when no
//                 pair is in reach for 10 s
//   clear-stage   `match` until no pairs are left

namespace tp {

class ScriptCommandSet;

void addStageCommands(ScriptCommandSet& commands);

}  // namespace tp
