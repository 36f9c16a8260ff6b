#pragma once
// DissolveEffect: while enabled, dissolves every mesh under its object (its
// own and its children's) from 0 (whole) to 1 (gone) over a duration of game
// time, with a glowing edge; their contact shadows fade with them. It leaves the objects shown; whoever switched it
// on hides them when it wants.

#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/runtime/component.h"

namespace tp {

class BlobShadow;

class DissolveEffect final : public Component {
 public:
  float duration = 2.0f;  // game seconds
  glm::vec3 edgeColour{1.0f, 0.55f, 0.75f};

  void OnEnable() override;
  void Update() override;

  // 0..1, the dissolve last given to the meshes.
  float amount() const { return amount_; }

 private:
  void apply();

  float elapsed_ = 0.0f;
  float amount_ = 0.0f;
  // Each shadow's own opacity, taken the first time the effect touches it.
  std::unordered_map<const BlobShadow*, float> shadowOpacity_;
};

}  // namespace tp
