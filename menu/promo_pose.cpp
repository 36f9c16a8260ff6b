#include "menu/promo_pose.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/transform.h"

namespace tp {

namespace {

constexpr float kTau = 6.2831853f;

Transform* findPart(Transform& root, std::string_view name) {
  for (Transform* child : root.children()) {
    if (child->gameObject()->name() == name) return child;
    if (Transform* deeper = findPart(*child, name)) return deeper;
  }
  return nullptr;
}

glm::quat euler(float x, float y, float z) {
  return glm::quat(glm::radians(glm::vec3(x, y, z)));
}

// Turns a part further from the pose the stock driver gave it.
void turn(Transform* part, const glm::quat& by) {
  if (part) part->setLocalRotation(part->localRotation() * by);
}

}  // namespace

PromoPose& PromoPose::install(Animator& animator) {
  BipedPose::install(animator);
  for (const char* name : kParameters) {
    if (!animator.hasParameter(name)) animator.addBool(name);
  }
  animator.setPoseDriver(PromoPose{});
  return *animator.poseDriverAs<PromoPose>();
}

void PromoPose::operator()(Animator& animator, float animTime, float dt) {
  base_(animator, animTime, dt);
  for (size_t i = 0; i < kParameters.size(); ++i) {
    const AnimatorParameter* p = animator.findParameter(kParameters[i]);
    const float target = p && p->boolValue ? 1.0f : 0.0f;
    const float step = kBlend > 0.0f ? dt / kBlend : 1.0f;
    weights_[i] = target > weights_[i] ? std::min(target, weights_[i] + step) : std::max(target, weights_[i] - step);
  }
  Transform& root = animator.gameObject()->transform();
  Transform* body = findPart(root, "Body");
  Transform* head = findPart(root, "Head");
  Transform* armL = findPart(root, "ArmL");
  Transform* armR = findPart(root, "ArmR");
  const float t = animTime;
  const auto [wave, jump, clap, spin, cheer] = weights_;

  // A wave: the right arm up beside the head, the hand swinging.
  if (wave > 0.0f) {
    turn(armR, euler(0.0f, 0.0f, wave * (150.0f + 18.0f * std::sin(t * kTau * 2.2f))));
    turn(head, euler(0.0f, 0.0f, wave * 6.0f * std::sin(t * kTau * 1.1f)));
  }
  // A jump: hops with the arms flung out.
  if (jump > 0.0f && body) {
    const float hop = std::abs(std::sin(t * kTau * 0.9f));
    body->setLocalPosition(body->localPosition() + glm::vec3(0.0f, jump * 0.35f * hop, 0.0f));
    turn(armL, euler(0.0f, 0.0f, -jump * (60.0f + 50.0f * hop)));
    turn(armR, euler(0.0f, 0.0f, jump * (60.0f + 50.0f * hop)));
  }
  // A clap: both arms forward, the hands meeting three times a second.
  if (clap > 0.0f) {
    const float open = 0.5f + 0.5f * std::sin(t * kTau * 3.0f);
    turn(armL, euler(-clap * 80.0f, 0.0f, -clap * (8.0f + 30.0f * open)));
    turn(armR, euler(-clap * 80.0f, 0.0f, clap * (8.0f + 30.0f * open)));
  }
  // A spin: the whole body turns on the spot, one turn a second.
  if (spin > 0.0f && body) {
    turn(body, euler(0.0f, spin * 360.0f * std::fmod(t, 1.0f), 0.0f));
    turn(armL, euler(0.0f, 0.0f, -spin * 70.0f));
    turn(armR, euler(0.0f, 0.0f, spin * 70.0f));
  }
  // A cheer: both arms straight up, bouncing on the toes.
  if (cheer > 0.0f) {
    const float bounce = 0.5f + 0.5f * std::sin(t * kTau * 2.0f);
    if (body) body->setLocalPosition(body->localPosition() + glm::vec3(0.0f, cheer * 0.08f * bounce, 0.0f));
    turn(armL, euler(0.0f, 0.0f, -cheer * (160.0f + 10.0f * bounce)));
    turn(armR, euler(0.0f, 0.0f, cheer * (160.0f + 10.0f * bounce)));
  }
}

}  // namespace tp
