#pragma once
// The main scene "MainScene" (build index 1): the home of the game. Its first
// entry in a run plays the opening shot behind the fading intro panel; later
// entries show the main panel at once.

namespace tp {

class Runtime;

struct MainSceneDef {
  // The debug panel's button shows only in a game started with --debug.
  bool debug = false;
};

void buildMainScene(Runtime& runtime, const MainSceneDef& def);

}  // namespace tp
