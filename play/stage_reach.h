#pragma once
// StageReach: what a hand on the screen can reach of a stage, for the
// autoplay bot and the script's `match`: the point to press on a character,
// the point over the match zone to let go, and whether a press on a character
// really lands on it (on screen, no other character nearer under the pointer).

#include <glm/glm.hpp>

namespace tp {

class Camera;
class GameObject;
class Items;
class Match;
class Runtime;
class StageMgr;

struct StageReach {
  StageMgr* stage = nullptr;
  Camera* camera = nullptr;
  Match* zone = nullptr;

  // Fields stay null when the scene is not a stage.
  static StageReach of(Runtime& runtime);
  bool ready() const { return stage && camera && zone; }

  glm::vec2 screenOf(const glm::vec3& world) const;
  // The middle of the character's body.
  glm::vec2 pressPointOf(const Items& item) const;
  // Just above the middle of the zone.
  glm::vec2 zonePoint() const;
  // The character waiting in the zone for its twin, or null.
  GameObject* waiting() const;
  // A live character of the stage's list, shown, that a press would reach now.
  bool reachable(const Runtime& runtime, Items& item) const;
};

}  // namespace tp
