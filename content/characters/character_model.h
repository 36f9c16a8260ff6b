#pragma once
// Builds a character's look from primitives: a body, a head with eyes and
// cheeks, arms, legs and the kind's accessory, posed by an Animator with the
// stock biped pose, with a soft shadow under it. The origin is at the feet and
// the character faces its local +z.
//
//   GameObject* person = CharacterModel::build(CharacterKinds::get(3), /*prefab=*/true);

#include "content/characters/character_kind.h"

namespace tp {

class GameObject;

struct CharacterSize {
  static constexpr float kHeight = 1.25f;  // feet to the top of the head, without accessory
  static constexpr float kColliderWidth = 0.8f;
  static constexpr float kColliderDepth = 0.6f;
};

class CharacterModel {
 public:
  // The object carries the parts, an Animator with "speed" and "isCatch", and a BlobShadow.
  static GameObject* build(const CharacterKind& kind, bool prefab);
};

}  // namespace tp
