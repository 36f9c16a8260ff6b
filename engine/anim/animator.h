#pragma once
// Animator: a character's animation state, as named bool and float parameters
// ("isCatch", "speed", ...) and a playback speed, turned into a pose every frame
// by the pose driver the character's content installs (see biped_pose.h).
//
// The pose clock advances in LateUpdate by deltaTime x speed, so time scale 0
// and a disabled animator both hold the pose. Parameters are declared before
// use; setting or reading an undeclared one is logged once per name and
// otherwise ignored. The component copies with Instantiate: parameters, speed,
// clock and driver (a driver's Ref members into the copied character follow
// the copy).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/component.h"

namespace tp {

enum class AnimatorParameterType { Bool, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool boolValue = false;
  float floatValue = 0.0f;
};

class Animator : public Component {
 public:
  // Poses the character: called once per frame with the pose clock (seconds of
  // animation played so far) and how far it moved this frame (0 when frozen).
  // A driver is copied with its animator, so it reaches the character through
  // the Animator& it is given or through Ref members, never raw pointers.
  using PoseDriver = std::function<void(Animator& animator, float animTime, float dt)>;

  Animator() = default;
  Animator(const Animator&) = default;

  // Playback speed: 1 plays at game speed, 1.2 a little faster, 0 holds the pose.
  float speed = 1.0f;

  // Declares a parameter with its starting value. Declaring a name again sets its
  // value; with the other type it is logged and the parameter changes type.
  void addBool(std::string name, bool initial = false);
  void addFloat(std::string name, float initial = 0.0f);
  bool hasParameter(std::string_view name) const;
  // The declared parameter, or null; never logs (for pose drivers that treat a
  // missing parameter as off).
  const AnimatorParameter* findParameter(std::string_view name) const;
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }

  // The game's parameter operations. An unknown name, or a name of the other
  // type, is logged once and changes nothing; reading one gives false or 0.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  void setPoseDriver(PoseDriver driver) { driver_ = std::move(driver); }
  const PoseDriver& poseDriver() const { return driver_; }
  // The installed driver as its own type (to tune it), or null.
  template <class D>
  D* poseDriverAs() {
    return driver_.template target<D>();
  }

  float animTime() const { return static_cast<float>(animTime_); }
  // Moves the pose clock on by dt x speed and poses the character once. The
  // frame does this in LateUpdate; previews and tests may call it directly.
  void advance(float dt);

  void LateUpdate() override;

 private:
  AnimatorParameter* lookup(std::string_view name, AnimatorParameterType type, const char* operation) const;
  void declare(std::string name, AnimatorParameterType type, bool b, float f);
  void warnOnce(const std::string& key, const std::string& text) const;

  std::vector<AnimatorParameter> parameters_;
  PoseDriver driver_;
  double animTime_ = 0.0;
};

}  // namespace tp
