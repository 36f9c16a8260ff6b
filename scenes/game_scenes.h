#pragma once
// Every scene of the game, registered by name with its build index:
//
//   0  IntroScene     the scene the game opens with
//   1  MainScene      the home of the game
//   3  AdTest         the ad network's test panels
//   4  Gallery        every character kind, for reviewing content
//   5+n StageScene{n} the stage of post n
//
// (2 belongs to the promotional scene.)

namespace tp {

class Runtime;

struct GameScenesDef {
  // Testers' tools: the main menu's debug panel.
  bool debug = false;
};

void registerGameScenes(Runtime& runtime, const GameScenesDef& def);
inline void registerGameScenes(Runtime& runtime) {
  registerGameScenes(runtime, {});
}

// Redoes the screen fitting of the loaded scenes (after the window changed size).
void refitScreens(Runtime& runtime);

}  // namespace tp
