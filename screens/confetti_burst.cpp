/*
 * Gives each child a velocity and a spin when the object is enabled, then integrates them by hand
 * every frame until the lifetime has passed. Pieces and children are paired by index, and enabling
 * again restarts the burst from the centre.
 */
#include "screens/confetti_burst.h"

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace tp {

void ConfettiBurst::OnEnable() {
  age_ = 0.0f;
  pieces_.clear();
  const int n = transform().childCount();
  for (int i = 0; i < n; ++i) {
    // Evenly round the upper half and a little below, so the burst reads as one.
    const float angle = glm::radians(-30.0f + 240.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(n));
    // The factor cycles through 0.6, 0.8, 1.0, 0.7, 0.9, so neighbours differ without any random
    // numbers.
    const float speed = launchSpeed * (0.6f + 0.4f * static_cast<float>((i * 7) % 5) / 4.0f);
    pieces_.push_back({glm::vec2(std::cos(angle), std::sin(angle)) * speed, (i % 2 ? 1.0f : -1.0f) * 420.0f});
    if (auto* rect = RectTransform::of(transform().getChild(i)->gameObject())) rect->setAnchoredPosition({0, 0});
    transform().getChild(i)->setLocalEulerAngles({0.0f, 0.0f, 0.0f});
  }
}

void ConfettiBurst::Update() {
  if (age_ > lifetime) return;
  const float dt = Time::unscaledDeltaTime();
  age_ += dt;
  // Both counts bound the loop, because children may have been added or removed since OnEnable.
  for (size_t i = 0; i < pieces_.size() && static_cast<int>(i) < transform().childCount(); ++i) {
    Transform* child = transform().getChild(static_cast<int>(i));
    Piece& p = pieces_[i];
    p.velocity.y -= gravity * dt;
    p.velocity *= 1.0f - 0.8f * dt;
    if (auto* rect = RectTransform::of(child->gameObject())) {
      rect->setAnchoredPosition(rect->anchoredPosition() + p.velocity * dt);
    }
    child->setLocalEulerAngles(child->localEulerAngles() + glm::vec3(0.0f, 0.0f, p.spin * dt));
    if (auto* image = child->gameObject()->getComponent<Image>()) {
      // Opaque for the first half of the lifetime, then a linear fade: 0.5 at three quarters.
      image->color.a = glm::clamp(2.0f * (lifetime - age_) / lifetime, 0.0f, 1.0f);
    }
  }
}

}  // namespace tp
