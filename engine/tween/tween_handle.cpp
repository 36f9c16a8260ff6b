/*
 * Forwards each setting to the tween's entry inside Tweens. The handle keeps an id rather than a
 * pointer because entries move between and within vectors. Each call therefore looks the entry up
 * again, and does nothing once the tween has ended or been killed.
 */
#include "engine/tween/tween_handle.h"

#include <fmt/format.h>

#include "engine/runtime/log.h"
#include "engine/tween/tweens.h"

namespace tp {

TweenHandle& TweenHandle::ease(Ease curve) {
  if (auto* e = tweens_ ? tweens_->find(id_) : nullptr) e->ease = curve;
  return *this;
}

TweenHandle& TweenHandle::delay(float seconds) {
  auto* e = tweens_ ? tweens_->find(id_) : nullptr;
  if (!e) return *this;
  // Written as a negation so that NaN is refused along with negative numbers.
  if (!(seconds >= 0.0f)) {
    Debug::logWarning(fmt::format("Tween delay {} is not a length of time; the tween starts at once", seconds));
    seconds = 0.0f;
  }
  e->delay = seconds;
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> call) {
  // Replaces a callback set earlier; the entry holds one.
  if (auto* e = tweens_ ? tweens_->find(id_) : nullptr) e->onComplete = std::move(call);
  return *this;
}

TweenHandle& TweenHandle::unscaledTime(bool on) {
  // Works after creation because Tweens::add() stamps both clocks.
  if (auto* e = tweens_ ? tweens_->find(id_) : nullptr) e->unscaled = on;
  return *this;
}

TweenHandle& TweenHandle::linkTo(const Object* owner) {
  auto* e = tweens_ ? tweens_->find(id_) : nullptr;
  if (e && owner) Tweens::linkEntry(*e, owner);
  return *this;
}

bool TweenHandle::isActive() const {
  return tweens_ && tweens_->isActive(id_);
}

void TweenHandle::kill() {
  if (tweens_) tweens_->kill(id_);
}

}  // namespace tp
