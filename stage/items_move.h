#pragma once
// Makes a character stroll over the navigation mesh while play runs, and feeds
// its measured speed to its walk animation.

#include "engine/runtime/game_api.h"

namespace tp {

class Animator;
class NavMeshAgent;

class ItemsMove : public Component {
 public:
  float movingRadius = 3.0f;
  float minTimer = 2.0f;
  float maxTimer = 5.0f;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  // A random reachable point within `dist` of `origin`, or (1, 1, 1) when none is found.
  glm::vec3 RandomNavLocation(glm::vec3 origin, float dist, int layermask);

 private:
  glm::vec3 randomDirection{0.0f};
  glm::vec3 finalPos{0.0f};
  glm::vec3 oldPos{0.0f};
  glm::vec3 curPos{0.0f};
  Ref<Animator> anim;
  Ref<NavMeshAgent> nav;
  float timer = 0.0f;
  float movingTimer = 5.0f;
};

}  // namespace tp
