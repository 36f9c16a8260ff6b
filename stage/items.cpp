#include "stage/items.h"

#include "core/game_layers.h"
#include "core/sound_mgr.h"
#include "engine/anim/animator.h"
#include "engine/gfx/camera.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "stage/stage_bounds.h"
#include "stage/stage_mgr.h"

namespace tp {

namespace {
// How far in front of the camera a held character is carried.
constexpr float kCarryDepth = 6.0f;
constexpr float kReleaseRayLength = 1000.0f;
}  // namespace

void Items::Start() {
  anim = gameObject()->getComponent<Animator>();
  rigid = gameObject()->getComponent<Rigidbody>();
  nav = gameObject()->getComponent<NavMeshAgent>();
}

void Items::OnPointerDown(const PointerEventData&) {
  if (!StageMgr::Instance()->startGame) return;
  anim->SetBool("isCatch", true);
  anim->speed = 1.2f;
  SoundMgr::PlayVoice();
  transform().setEulerAngles({0.0f, 180.0f, 0.0f});
  transform().setLocalScale(glm::vec3(0.5f));
  nav->setEnabled(false);
  rigid->constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  itemEffect = false;
  rigid->useGravity = false;
}

void Items::OnPointerDrag(const PointerEventData& e) {
  if (!StageMgr::Instance()->startGame) return;
  transform().setPosition(Camera::main()->ScreenToWorldPoint(glm::vec3(e.position, kCarryDepth)));
}

void Items::OnPointerUp(const PointerEventData& e) {
  if (!StageMgr::Instance()->startGame) return;
  const Ray ray = Camera::main()->ScreenPointToRay(e.position);
  if (auto hit = Physics::Raycast(ray, kReleaseRayLength, ~Layers::mask({GameLayers::kPeopleName}))) {
    transform().setPosition(hit->point);
  }
  rigid->useGravity = true;
  rigid->isKinematic = false;
  anim->setEnabled(true);
  anim->SetBool("isCatch", false);
  // A release over the sky lands on the ground around the stage; the safety
  // net brings the character back to the nearest free floor point at once.
  if (StageBounds* bounds = StageBounds::Find()) bounds->KeepOnStage(*this);
}

}  // namespace tp
