#include "core/toast.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tp {

Ref<Toast> Toast::instance;
Toast::Maker Toast::maker_ = nullptr;

Toast* Toast::Instance() {
  if (!instance || instance->gameObject()->isDestroying()) instance = FindObjectOfType<Toast>();
  return instance.get();
}

void Toast::Show(const std::string& text, float seconds) {
  Toast* toast = Instance();
  // Made on first use, so scenes that never show a notice hold no toast objects.
  if (!toast && maker_) toast = maker_();
  if (toast) {
    toast->show(text, seconds);
    return;
  }
  Debug::log("Toast (none in the scene): " + text);
}

void Toast::Awake() {
  if (Image* b = backdrop.get()) backdropAlpha_ = b->color.a;
  // Hidden until a notice comes; FindObjectOfType skips inactive objects, so the
  // first Show finds the toast through its cache.
  instance = this;
  if (left_ <= 0.0f) gameObject()->setActive(false);
}

void Toast::show(const std::string& text, float seconds) {
  if (Text* m = message.get()) m->text = text;
  Debug::log("Toast: " + text);
  left_ = std::max(seconds, 2.0f * kFadeSeconds);
  shown_ = 0.0f;
  applyAlpha(0.0f);
  gameObject()->setActive(true);
}

void Toast::Update() {
  if (left_ <= 0.0f) return;
  const float dt = Time::unscaledDeltaTime();
  shown_ += dt;
  left_ -= dt;
  if (left_ <= 0.0f) {
    left_ = 0.0f;
    gameObject()->setActive(false);
    return;
  }
  applyAlpha(std::clamp(std::min(shown_, left_) / kFadeSeconds, 0.0f, 1.0f));
}

void Toast::applyAlpha(float alpha) {
  if (Image* b = backdrop.get()) b->color.a = backdropAlpha_ * alpha;
  if (Text* m = message.get()) m->color.a = alpha;
}

}  // namespace tp
