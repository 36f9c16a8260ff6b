#pragma once
// The tutorial's hint: a hand that presses on a character, carries it to the
// match zone and lets go, again and again, on real time.

#include "engine/runtime/game_api.h"

namespace tp {

class TutorialHand : public Component {
 public:
  // The match zone's centre in the world; the hand ends each stroke there.
  glm::vec3 zonePoint{0.0f};
  float strokeSeconds = 2.0f;

  void OnEnable() override;
  void Update() override;

 private:
  float t_ = 0.0f;
  Ref<GameObject> person_;
  void pickPerson();
};

}  // namespace tp
