#pragma once
// Builds a character's look from primitives: legs, a body of the kind's shape,
// arms, a head of the kind's shape with eyes and cheeks, the kind's headwear
// and gear (content/characters/character_parts.h), posed by an Animator with
// the stock biped pose, with a soft shadow under it. The origin is at the feet
// and the character faces its local +z. A character is at most about a dozen
// meshes, so a crowd stays cheap to draw.
//
// The parts hang under one child, "Figure", which carries the model's size:
// whatever scale the game gives the character itself (held, waiting in the
// zone) multiplies it.
//
//   GameObject* person = CharacterModel::build(CharacterKinds::get(3), /*prefab=*/true);

#include "content/characters/character_kind.h"

namespace tp {

class GameObject;

struct CharacterSize {
  static constexpr float kColliderWidth = 0.8f;
  static constexpr float kColliderDepth = 0.6f;
};

class CharacterModel {
 public:
  // The object carries the parts, an Animator with "speed" and "isCatch", and a
  // BlobShadow. `size` scales the whole figure and its shadow.
  static GameObject* build(const CharacterKind& kind, bool prefab, float size = 1.0f);
  // Feet to the top of the head, without headwear, at size 1: the height a press should reach.
  static float heightOf(const CharacterKind& kind);
};

}  // namespace tp
