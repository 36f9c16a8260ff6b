#include "engine/anim/biped_pose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/anim/animator.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/transform.h"

namespace tp {

namespace {

constexpr float kTau = glm::two_pi<float>();
// How quickly the swing follows a change of speed; measured speeds are noisy.
constexpr float kWalkSmoothing = 0.12f;

Transform* findBelow(Transform& root, const char* name) {
  for (Transform* child : root.children()) {
    if (child->gameObject()->name() == name) return child;
    if (Transform* t = findBelow(*child, name)) return t;
  }
  return nullptr;
}

// One part's offset from its rest: Euler degrees and, for the body, a lift and a stretch.
struct PartPose {
  glm::vec3 euler{0.0f};
  float lift = 0.0f;
  float stretch = 0.0f;
};
using Pose = std::array<PartPose, BipedPose::kBoneCount>;

Pose mixPoses(const Pose& a, const Pose& b, float k) {
  Pose out;
  for (size_t i = 0; i < out.size(); ++i) {
    out[i].euler = glm::mix(a[i].euler, b[i].euler, k);
    out[i].lift = a[i].lift + (b[i].lift - a[i].lift) * k;
    out[i].stretch = a[i].stretch + (b[i].stretch - a[i].stretch) * k;
  }
  return out;
}

}  // namespace

BipedPose& BipedPose::install(Animator& animator, BipedPoseDef def) {
  if (!animator.hasParameter(def.speedParameter)) animator.addFloat(def.speedParameter, 0.0f);
  if (!animator.hasParameter(def.heldParameter)) animator.addBool(def.heldParameter, false);
  if (!animator.hasParameter(def.shakeParameter)) animator.addFloat(def.shakeParameter, 0.0f);
  animator.setPoseDriver(BipedPose(std::move(def)));
  return *animator.poseDriverAs<BipedPose>();
}

void BipedPose::bind(Transform& root) {
  for (size_t i = 0; i < bones_.size(); ++i) {
    Bone& b = bones_[i];
    Transform* t = findBelow(root, kBoneNames[i]);
    b.transform = t;
    if (!t) continue;
    b.restPosition = t->localPosition();
    b.restRotation = t->localRotation();
    b.restScale = t->localScale();
  }
  bound_ = true;
}

void BipedPose::operator()(Animator& animator, float animTime, float dt) {
  if (!bound_) bind(animator.transform());

  // Parameters, read quietly: a character without one simply does not use it.
  float speed = 0.0f;
  bool held = false;
  if (const AnimatorParameter* p = animator.findParameter(def_.speedParameter)) speed = p->floatValue;
  if (const AnimatorParameter* p = animator.findParameter(def_.heldParameter)) held = p->boolValue;
  if (!std::isfinite(speed) || speed < 0.0f) speed = 0.0f;  // a paused frame divides by zero time

  // Blend weights follow the pose clock, so they hold still while it does.
  const float heldTarget = held ? 1.0f : 0.0f;
  if (def_.crossFade > 0.0f) {
    const float step = dt / def_.crossFade;
    held_ = held_ < heldTarget ? std::min(heldTarget, held_ + step) : std::max(heldTarget, held_ - step);
  } else {
    held_ = heldTarget;
  }
  const float walkTarget = def_.fullStrideSpeed > 0.0f ? std::clamp(speed / def_.fullStrideSpeed, 0.0f, 1.0f) : 0.0f;
  walk_ += (walkTarget - walk_) * (1.0f - std::exp(-dt / kWalkSmoothing));
  const float cadence = def_.strideLength > 0.0f ? std::min(speed / def_.strideLength, def_.maxCadence) : 0.0f;
  phase_ = std::fmod(phase_ + dt * cadence, 1.0f);

  // Standing and walking.
  Pose ground;
  {
    const float s = std::sin(kTau * phase_);
    const float c = std::cos(kTau * phase_);
    const float breath = std::sin(kTau * def_.breathRate * animTime) * (1.0f - walk_);
    const float w = walk_;
    ground[kLegL].euler.x = def_.legSwing * w * s;
    ground[kLegR].euler.x = -def_.legSwing * w * s;
    // Arms swing against the leg of their side; standing, they drift with the breath.
    ground[kArmL].euler = {-def_.armSwing * w * s, 0.0f, -2.0f * breath};
    ground[kArmR].euler = {def_.armSwing * w * s, 0.0f, 2.0f * breath};
    // The body is highest when the legs pass under it, twice a cycle.
    ground[kBody].lift = def_.bodyBob * w * std::abs(c);
    ground[kBody].euler.z = def_.bodySway * w * s;
    ground[kBody].stretch = def_.breathDepth * breath;
    ground[kHead].euler.x = 2.5f * w * std::cos(2.0f * kTau * phase_) + 1.5f * breath;
  }

  // Held up by the finger.
  Pose lifted;
  {
    const float wig = std::sin(kTau * def_.wiggleRate * animTime);
    const float wig2 = std::sin(kTau * def_.wiggleRate * animTime + 1.3f);
    lifted[kArmL].euler = {-def_.armRaise + 0.5f * def_.wiggle * wig, 0.0f, -def_.armSpread};
    lifted[kArmR].euler = {-def_.armRaise - 0.5f * def_.wiggle * wig, 0.0f, def_.armSpread};
    // The legs part a little and kick in turn.
    lifted[kLegL].euler = {-def_.legDangle + def_.wiggle * wig2, 0.0f, -0.5f * def_.legDangle};
    lifted[kLegR].euler = {-def_.legDangle - def_.wiggle * wig2, 0.0f, 0.5f * def_.legDangle};
    lifted[kBody].euler.z = 0.6f * def_.wiggle * wig;
    lifted[kHead].euler.z = -0.5f * def_.wiggle * wig;
  }

  const float k = held_ * held_ * (3.0f - 2.0f * held_);  // ease in and out of the hold
  Pose pose = mixPoses(ground, lifted, k);

  // A shake on top of whatever the character does, fading as its strength runs down.
  if (const AnimatorParameter* p = animator.findParameter(def_.shakeParameter);
      p && p->type == AnimatorParameterType::Float && p->floatValue > 0.0f) {
    const float strength = std::min(p->floatValue, 1.0f);
    const float rock = def_.shakeAngle * strength * strength * std::sin(kTau * def_.shakeRate * animTime);
    pose[kBody].euler.z += rock;
    pose[kHead].euler.z -= 0.6f * rock;
    if (dt > 0.0f) {
      const float left = def_.shakeSeconds > 0.0f ? strength - dt / def_.shakeSeconds : 0.0f;
      animator.SetFloat(def_.shakeParameter, std::max(left, 0.0f));
    }
  }

  for (size_t i = 0; i < bones_.size(); ++i) {
    Transform* t = bones_[i].transform.get();
    if (!t) continue;
    const Bone& b = bones_[i];
    const PartPose& p = pose[i];
    t->setLocalRotation(b.restRotation * Transform::fromEuler(p.euler));
    if (i == kBody) {
      t->setLocalPosition(b.restPosition + glm::vec3(0.0f, p.lift, 0.0f));
      // Breathing keeps the volume: taller and a little narrower.
      t->setLocalScale(b.restScale * glm::vec3(1.0f - 0.5f * p.stretch, 1.0f + p.stretch, 1.0f - 0.5f * p.stretch));
    }
  }
}

}  // namespace tp
