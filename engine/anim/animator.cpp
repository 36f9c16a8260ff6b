/*
 * Keeps an animator's named bool and float parameters and the clock that drives its pose. Setters
 * and getters go through lookup, which wants both name and type to match; on a mismatch it warns,
 * the setter changes nothing and the getter returns false or 0. LateUpdate feeds the frame's time
 * to advance, which moves the clock and calls the driver.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/anim/animator_warnings.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"

namespace tp {

namespace {
const char* typeWord(AnimatorParameterType type) {
  return type == AnimatorParameterType::Bool ? "bool" : "float";
}
}  // namespace

// [SECTION] parameters

void Animator::declare(std::string name, AnimatorParameterType type, bool b, float f) {
  if (name.empty()) {
    Debug::logWarning("Animator on '" + (gameObject() ? this->name() : std::string("?")) +
                      "': a parameter needs a name");
    return;
  }
  for (AnimatorParameter& p : parameters_) {
    if (p.name != name) continue;
    if (p.type != type) {
      Debug::logWarning("Animator on '" + (gameObject() ? this->name() : std::string("?")) + "': parameter '" + name +
                        "' was a " + typeWord(p.type) + " and is now a " + typeWord(type));
    }
    // Declaring a name again overwrites the entry in place, so its value falls back to the new
    // initial one and names stay unique. The warning above has to come first, since `name` is
    // moved from here.
    p = {std::move(name), type, b, f};
    return;
  }
  parameters_.push_back({std::move(name), type, b, f});
}

void Animator::addBool(std::string name, bool initial) {
  declare(std::move(name), AnimatorParameterType::Bool, initial, 0.0f);
}

void Animator::addFloat(std::string name, float initial) {
  declare(std::move(name), AnimatorParameterType::Float, false, initial);
}

// The pointer refers into the parameter vector, so it must not be kept across the declaration of a
// new parameter, which may reallocate it.
const AnimatorParameter* Animator::findParameter(std::string_view name) const {
  for (const AnimatorParameter& p : parameters_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

bool Animator::hasParameter(std::string_view name) const {
  return findParameter(name) != nullptr;
}

void Animator::warnOnce(const std::string& key, const std::string& text) const {
  // An animator without a game object falls back to the current runtime. With no runtime at all
  // there is nowhere to remember the key, so the text is logged on each call.
  Runtime* rt = gameObject() ? &gameObject()->runtime() : Runtime::currentOrNull();
  if (rt)
    rt->system<AnimatorWarnings>().warnOnce(key, text);
  else
    Debug::logWarning(text);
}

AnimatorParameter* Animator::lookup(std::string_view name, AnimatorParameterType type, const char* operation) const {
  // The cast lets the const getters and the setters share one lookup; only the setters write
  // through the result.
  auto* p = const_cast<AnimatorParameter*>(findParameter(name));
  if (p && p->type == type) return p;
  const std::string owner = gameObject() ? this->name() : std::string("?");
  const std::string param(name);
  if (!p) {
    // The key holds the parameter but not the owner, so animators in one runtime that lack the
    // same parameter share a key.
    warnOnce("missing:" + param, "Animator on '" + owner + "': parameter '" + param + "' does not exist");
  } else {
    warnOnce("type:" + param, "Animator on '" + owner + "': parameter '" + param + "' is a " + typeWord(p->type) +
                                  "; " + operation + " cannot use it");
  }
  return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (AnimatorParameter* p = lookup(name, AnimatorParameterType::Bool, "SetBool")) p->boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
  const AnimatorParameter* p = lookup(name, AnimatorParameterType::Bool, "GetBool");
  return p ? p->boolValue : false;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (AnimatorParameter* p = lookup(name, AnimatorParameterType::Float, "SetFloat")) p->floatValue = value;
}

float Animator::GetFloat(std::string_view name) const {
  const AnimatorParameter* p = lookup(name, AnimatorParameterType::Float, "GetFloat");
  return p ? p->floatValue : 0.0f;
}

// [SECTION] the pose clock

void Animator::advance(float dt) {
  // A frozen frame, or a speed that is not a number, holds the pose.
  const float rate = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
  // With dt 0.02 and speed 2 the step is 0.04; a negative or non-finite value of either gives 0,
  // so the clock never runs back.
  const float step = std::isfinite(dt) && dt > 0.0f ? dt * rate : 0.0f;
  animTime_ += step;
  // The driver is called even when the step is 0, so it can still react to changed parameters
  // while the clock stands.
  if (driver_) driver_(*this, static_cast<float>(animTime_), step);
}

void Animator::LateUpdate() {
  advance(runtime().time().deltaTime);
}

}  // namespace tp
