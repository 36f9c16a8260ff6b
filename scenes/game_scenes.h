#pragma once
// Every scene of the game, registered by name with its build index.

namespace tp {

class Runtime;

void registerGameScenes(Runtime& runtime);

}  // namespace tp
