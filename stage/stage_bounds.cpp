/*
 * Checks the listed items on each physics step, and a released one at once through
 * Items::OnPointerUp. KeepOnStage decides whether the character is lost, FreeFloorPoint looks for
 * a place near where it was, and walkAgain resets what a press, a match or a throw changed. The
 * search measures distances to StageMgr's items, so a character missing from that list blocks no
 * place.
 */
#include "stage/stage_bounds.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "stage/items.h"
#include "stage/stage_mgr.h"

namespace tp {

namespace {
constexpr float kMeshSearch = 1.5f;
constexpr int kRings = 6;
constexpr int kPointsPerRing = 8;

// The settings of a character that walks the floor, as the spawner makes it.
void walkAgain(GameObject& person, const glm::vec3& at) {
  person.transform().setPosition(at);
  person.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
  person.transform().setLocalScale(glm::vec3(1.0f));
  if (auto* body = person.getComponent<Rigidbody>()) {
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
    body->useGravity = true;
    body->isKinematic = false;
    body->constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  }
  if (auto* box = person.getComponent<BoxCollider>()) box->isTrigger = false;
  if (auto* anim = person.getComponent<Animator>()) {
    anim->setEnabled(true);
    anim->SetBool("isCatch", false);
  }
  if (auto* nav = person.getComponent<NavMeshAgent>()) {
    nav->setEnabled(true);
    nav->Warp(at);
  }
}
}  // namespace

StageBounds* StageBounds::Find() {
  return FindObjectOfType<StageBounds>();
}

void StageBounds::FixedUpdate() {
  StageMgr* stage = StageMgr::Instance();
  if (!stage) return;
  for (const Ref<Items>& item : stage->items) {
    if (item) KeepOnStage(*item);
  }
}

bool StageBounds::KeepOnStage(Items& item) {
  const glm::vec3 at = item.transform().position();
  // With the defaults the limit is y = -0.25. A NaN height fails the comparison and so counts as
  // lost, as does an x or z that is not finite.
  if (at.y >= floorCentre.y + lostBelow && std::isfinite(at.x) && std::isfinite(at.z)) return false;
  const glm::vec3 back = FreeFloorPoint(at, &item);
  Debug::log(item.gameObject()->name() + " left the stage and is back on the floor");
  walkAgain(*item.gameObject(), back);
  // Until the next press clears this, the match zone ignores the character.
  item.itemEffect = true;
  return true;
}

glm::vec3 StageBounds::FreeFloorPoint(const glm::vec3& near, const Items* self) const {
  // The defaults leave 3.4 in x and 7.4 in z. The lower limit of 0 keeps clamp's bounds in order
  // when the margin exceeds the half size.
  const glm::vec2 inner = glm::max(floorHalfSize - glm::vec2(edgeMargin), glm::vec2(0.0f));
  auto onFloor = [&](float x, float z) {
    const float cx = std::isfinite(x) ? x : floorCentre.x;
    const float cz = std::isfinite(z) ? z : floorCentre.z;
    return glm::vec3(std::clamp(cx, floorCentre.x - inner.x, floorCentre.x + inner.x), floorCentre.y,
                     std::clamp(cz, floorCentre.z - inner.y, floorCentre.z + inner.y));
  };
  const glm::vec3 nearest = onFloor(near.x, near.z);
  auto onMesh = [](const glm::vec3& p) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, kMeshSearch, NavMesh::kAllAreas, hit) ? hit.position : p;
  };
  if (IsFree(nearest, self)) return onMesh(nearest);
  // Rings of candidates around the nearest point, closest first.
  for (int ring = 1; ring <= kRings; ++ring) {
    // Radii run from 0.8 to 4.8 with the default spacing, eight points 45 degrees apart; points
    // beyond the inner edge are clamped onto it.
    const float radius = spacing * static_cast<float>(ring);
    for (int k = 0; k < kPointsPerRing; ++k) {
      const float angle = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(kPointsPerRing);
      const glm::vec3 p = onFloor(nearest.x + radius * std::cos(angle), nearest.z + radius * std::sin(angle));
      if (IsFree(p, self)) return onMesh(p);
    }
  }
  // With all 49 candidates taken the character goes to the nearest one, occupied or not.
  return onMesh(nearest);
}

bool StageBounds::IsFree(const glm::vec3& point, const Items* self) const {
  StageMgr* stage = StageMgr::Instance();
  if (!stage) return true;
  for (const Ref<Items>& other : stage->items) {
    if (!other || other.get() == self) continue;
    const glm::vec3 d = other->transform().position() - point;
    // Only the distance in x and z counts, compared as squares: with a spacing of 0.8 anything
    // under 0.64 blocks the place.
    if (d.x * d.x + d.z * d.z < spacing * spacing) return false;
  }
  return true;
}

}  // namespace tp
