#pragma once
// The physics layers the game names beside the engine's own. Every game scene
// defines them first (see scenes/scene_setup.h), so any of its objects can ask
// for a layer by name.

namespace tp {

class GameLayers {
 public:
  // The characters of a stage; the release ray of a carried character leaves them out.
  static constexpr int kPeople = 8;
  static constexpr const char* kPeopleName = "People";

  // Names the game's layers in the engine's table; calling it again changes nothing.
  static void define();
};

}  // namespace tp
