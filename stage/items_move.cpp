/*
 * Sends a character to random points on the navigation mesh while StageMgr's isPeopleMoving is
 * set. Update derives the speed from the distance covered since the last frame, not from the
 * agent, and hands it to the animator; RandomNavLocation supplies each new destination.
 */
#include "stage/items_move.h"

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "stage/stage_mgr.h"

namespace tp {

void ItemsMove::OnEnable() {
  nav = gameObject()->getComponent<NavMeshAgent>();
  anim = gameObject()->getComponent<Animator>();
  timer = movingTimer;
}

void ItemsMove::Start() {
  oldPos = transform().position();
}

void ItemsMove::Update() {
  if (!StageMgr::Instance()->isPeopleMoving) return;
  curPos = transform().position();
  const float dt = Time::deltaTime();
  // A paused frame has no time to divide by: the character stands.
  const float speed = dt > 0.0f ? glm::length((curPos - oldPos) / dt) : 0.0f;
  oldPos = curPos;
  // Drawn anew each frame: with the default limits a stroll starts no sooner than 2 s after the
  // last one and is certain by 5 s.
  movingTimer = Random::range(minTimer, maxTimer);
  anim->SetFloat("speed", speed);
  timer += dt;
  if (timer >= movingTimer) {
    const glm::vec3 destination = RandomNavLocation(transform().position(), movingRadius, -1);
    if (nav->enabled()) nav->SetDestination(destination);
    timer = 0.0f;
  }
}

glm::vec3 ItemsMove::RandomNavLocation(glm::vec3 origin, float dist, int layermask) {
  randomDirection = Random::insideUnitSphere() * dist + origin;
  finalPos = glm::vec3(1.0f, 1.0f, 1.0f);
  NavMeshHit hit;
  if (NavMesh::SamplePosition(randomDirection, dist, layermask, hit)) finalPos = hit.position;
  return finalPos;
}

}  // namespace tp
