#pragma once
// What every game scene starts with, made in this order by one call at the top
// of each scene builder: the game's physics layers are named; pointer presses
// on colliders take their ray from the main camera; the game manager with its
// save component and catalogues, made only when none lives yet (the first one
// stays for the whole run); the scene's sound manager with every clip; the
// main camera, fitted to the 9:16 picture; the canvas that every screen is
// laid out on (it keeps the same 9:16 rectangle as the fitted camera).

#include <string>

#include <glm/glm.hpp>

namespace tp {

class Camera;
class GameManager;
class Runtime;
class SoundMgr;
class Transform;

// How the main camera keeps the 9:16 picture on other screen shapes.
enum class ScreenFit {
  RatioFix,          // ScreenRatioFix: on start and after every window resize
  CameraResolution,  // CameraResolution: once, when the scene is made
  None,              // the scene places its camera's viewport itself
};

struct SceneSetupDef {
  // The game manager and the sound manager; a scene for reviewing content leaves them out.
  bool managers = true;
  // The scene's looping music, a path under the asset folder; none when empty.
  std::string music{};
  ScreenFit fit = ScreenFit::RatioFix;
};

struct SceneSetup {
  GameManager* gameManager = nullptr;  // the live one; null without managers
  SoundMgr* sound = nullptr;           // null without managers
  Camera* camera = nullptr;            // "Main Camera", tagged as the main camera; the scene places it
  Transform* canvas = nullptr;         // "Canvas"
};

SceneSetup buildSceneSetup(Runtime& runtime, const SceneSetupDef& def);

// The sun, the fog and the sky of a set: the camera clears to the sky's
// colour and the fog fades into it between fogStart and fogEnd.
struct SkyDef {
  glm::vec3 sun{0.35f, -1.0f, 0.45f};  // the way the sunlight travels; any length
  glm::vec3 colour{0.62f, 0.82f, 0.97f};
  float fogStart = 30.0f;
  float fogEnd = 60.0f;
};

void setSky(Runtime& runtime, Camera* camera, const SkyDef& def);

}  // namespace tp
