#pragma once
// TweenHandle: names one running tween and sets it up, fluently, right after
// it was created:
//
//   tweens.move(&item->transform(), meeting, 0.3f).ease(Ease::InQuad).onComplete([] { ... });
//
// An empty handle (from a tween that could not start) ignores every call.

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace tp {

class Object;
class Tweens;

using TweenId = std::uint64_t;  // 0 names no tween

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tweens* tweens, TweenId id) : tweens_(tweens), id_(id) {}

  // The easing curve (OutQuad unless set).
  TweenHandle& ease(Ease curve);
  // Seconds to wait before the tween starts; its start value is read when it does.
  TweenHandle& delay(float seconds);
  // Called once, after the final value is set. Never called for a tween that
  // was killed or whose target (or linked owner) was destroyed.
  TweenHandle& onComplete(std::function<void()> call);
  // Run on real time instead of game time, so it keeps going at time scale 0
  // (screens shown while the game is paused). Game time is the default.
  TweenHandle& unscaledTime(bool on = true);
  // Also end quietly when this object dies (for example the component whose
  // completion callback this is).
  TweenHandle& linkTo(const Object* owner);

  bool isActive() const;
  // Stops the tween where it is, without calling back.
  void kill();

  TweenId id() const { return id_; }
  bool empty() const { return id_ == 0; }

 private:
  Tweens* tweens_ = nullptr;  // the runtime's subsystem; lives as long as the runtime
  TweenId id_ = 0;
};

}  // namespace tp
