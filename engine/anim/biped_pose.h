#pragma once
// BipedPose: the stock pose driver of the characters. It moves six named
// transforms below the animator's object, found by name at any depth the first
// time it poses:
//
//   "Body"  the torso; its origin is the hips. It bobs while walking and breathes
//           (a slight squash and stretch) while standing.
//   "Head"  nods with the steps, wiggles while held.
//   "ArmL", "ArmR"  the arms, origin at the shoulder, hanging along their local -y.
//   "LegL", "LegR"  the legs, origin at the hip, hanging along their local -y.
//
// "L" is the character's left (local -x). Every pose is an offset from the
// transforms' own values when the driver first sees them (their rest pose), so
// the content may place and turn the parts freely. A missing part is skipped.
//
// Parameters read: the float "speed" (world units per second) drives the walk
// cycle: its cadence follows the speed, its swing grows up to fullStrideSpeed;
// the bool "isCatch" cross-fades (0.15 s) into the held pose: legs dangling and
// kicking, arms up, a little wiggle. With neither, the character breathes.
// The float "shake" (0 to 1) rocks the body and the head quickly from side to
// side on top of any pose, dying away over shakeSeconds (a strength of 1):
// set it to start a shake; the driver lowers it as the shake fades.
//
//   auto* anim = character->addComponent<Animator>();
//   BipedPose::install(*anim);   // declares "speed", "isCatch" and "shake" and drives the pose

#include <array>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/runtime/object.h"

namespace tp {

class Animator;
class Transform;

struct BipedPoseDef {
  std::string speedParameter = "speed";
  std::string heldParameter = "isCatch";
  std::string shakeParameter = "shake";
  float crossFade = 0.15f;  // seconds of pose clock to blend into or out of the held pose

  // Walking.
  float strideLength = 0.7f;     // world units covered by one walk cycle (two steps)
  float maxCadence = 2.6f;       // walk cycles per second at most
  float fullStrideSpeed = 1.0f;  // speed at which legs and arms swing their whole angle
  float legSwing = 30.0f;        // degrees forward and back
  float armSwing = 24.0f;        // degrees, against the leg of the same side
  float bodyBob = 0.05f;         // units the body rises at each step
  float bodySway = 3.0f;         // degrees the body rolls from side to side

  // Standing.
  float breathRate = 0.4f;    // breaths per second
  float breathDepth = 0.02f;  // fraction of the body's height gained at the top of a breath

  // Held.
  float armRaise = 150.0f;  // degrees the arms lift forward and up (180 is straight up)
  float armSpread = 20.0f;  // degrees the raised arms open sideways
  float legDangle = 10.0f;  // degrees the hanging legs lean forward
  float wiggleRate = 2.5f;  // wiggles per second
  float wiggle = 9.0f;      // degrees of the wiggle

  // Shaken.
  float shakeRate = 6.5f;      // rocks per second
  float shakeAngle = 18.0f;    // degrees the body rocks at full strength
  float shakeSeconds = 0.45f;  // pose-clock seconds a full-strength shake takes to die away
};

class BipedPose {
 public:
  enum BoneIndex { kBody, kHead, kArmL, kArmR, kLegL, kLegR, kBoneCount };
  // The names the content gives the character's parts, in BoneIndex order.
  static constexpr std::array<const char*, kBoneCount> kBoneNames = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};

  explicit BipedPose(BipedPoseDef def = {}) : def_(std::move(def)) {}

  // Declares the three parameters (when missing) and installs a BipedPose as the
  // animator's driver; returns the installed driver for tuning.
  static BipedPose& install(Animator& animator, BipedPoseDef def = {});

  // The pose driver call.
  void operator()(Animator& animator, float animTime, float dt);

  BipedPoseDef& def() { return def_; }
  const BipedPoseDef& def() const { return def_; }
  // 0 standing or walking, 1 fully in the held pose.
  float heldWeight() const { return held_; }
  // 0 standing, 1 walking with the full swing.
  float walkWeight() const { return walk_; }
  // Finds the parts again on the next pose and takes their current values as rest.
  void rebind() { bound_ = false; }

 private:
  struct Bone {
    Ref<Transform> transform;
    glm::vec3 restPosition{0.0f};
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restScale{1.0f};
  };
  void bind(Transform& root);

  BipedPoseDef def_;
  std::array<Bone, kBoneCount> bones_{};
  bool bound_ = false;
  float held_ = 0.0f;
  float walk_ = 0.0f;
  float phase_ = 0.0f;  // walk cycle, in cycles [0, 1)
};

}  // namespace tp
