#pragma once
// Every script command the game adds to the engine's: one add*Commands call
// per game module, in game_commands.cpp. The app hands this to runApp
// (AppHooks::scriptCommands).

namespace tp {

class ScriptCommandSet;

void addGameCommands(ScriptCommandSet& commands);

}  // namespace tp
