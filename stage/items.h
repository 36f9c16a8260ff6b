#pragma once
// A character on the stage: the player presses it, carries it under the finger
// and drops it where the pointer's ray meets the stage.

#include "engine/runtime/game_api.h"

namespace tp {

class Animator;
class NavMeshAgent;
class Rigidbody;

class Items : public Component, public PointerHandler {
 public:
  // Cleared when the player lifts the character, set again once it sits in a
  // slot or is back on the floor: only a character the player dropped counts
  // when it lands in the zone.
  bool itemEffect = true;
  // The two twins of a pair carry the same id.
  int id = 0;

  void Start() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 private:
  Ref<Rigidbody> rigid;
  Ref<NavMeshAgent> nav;
  Ref<Animator> anim;
};

}  // namespace tp
