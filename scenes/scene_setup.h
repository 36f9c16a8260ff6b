#pragma once
// What every game scene starts with, made in this order by one call at the top
// of each scene builder: the game's physics layers are named; pointer presses
// on colliders take their ray from the main camera; the game manager with its save component and catalogues (it
// stays for the whole run, and the copy a later scene brings removes itself);
// the scene's sound manager with every clip; the main camera; the canvas that
// every screen is laid out on.

#include <string>

namespace tp {

class Camera;
class GameManager;
class Runtime;
class SoundMgr;
class Transform;

struct SceneSetupDef {
  // The game manager and the sound manager; a scene for reviewing content leaves them out.
  bool managers = true;
  // The scene's looping music, a path under the asset folder; none when empty.
  std::string music{};
};

struct SceneSetup {
  GameManager* gameManager = nullptr;  // null without managers
  SoundMgr* sound = nullptr;           // null without managers
  Camera* camera = nullptr;            // "Main Camera", tagged as the main camera; the scene places it
  Transform* canvas = nullptr;         // "Canvas"
};

SceneSetup buildSceneSetup(Runtime& runtime, const SceneSetupDef& def);

}  // namespace tp
