#pragma once
// The stage's safety net: a character that leaves the world (falls below the
// floor, or is thrown over the walls onto the invisible ground around them)
// is put back on the floor at a free, reachable point and walks again.

#include <glm/glm.hpp>

#include "engine/runtime/game_api.h"

namespace tp {

class Items;

class StageBounds : public Component {
 public:
  // The walkable floor: its centre and half size in x and z.
  glm::vec3 floorCentre{0.0f};
  glm::vec2 floorHalfSize{4.0f, 8.0f};
  // A character whose feet are below this height has left the world.
  float lostBelow = -0.25f;
  // A put-back point keeps this far inside the floor's edge.
  float edgeMargin = 0.6f;
  // ... and this far from every other character.
  float spacing = 0.8f;

  void FixedUpdate() override;
  // Puts `item` back on the floor when it has left the world; true when it did.
  bool KeepOnStage(Items& item);
  // The free floor point nearest to `near`, on the navigation mesh.
  glm::vec3 FreeFloorPoint(const glm::vec3& near, const Items* self) const;

  // The stage's safety net, when the loaded scene has one.
  static StageBounds* Find();

 private:
  bool IsFree(const glm::vec3& point, const Items* self) const;
};

}  // namespace tp
