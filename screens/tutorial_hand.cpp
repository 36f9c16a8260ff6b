/*
 * Loops a stroke from a chosen character to zonePoint. The character is picked when the object is
 * enabled and again at each new stroke, while its position is read every frame, so the hand
 * follows one that moves. The world point then goes through screen and canvas space to place the
 * hand.
 */
#include "screens/tutorial_hand.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "stage/items.h"
#include "stage/stage_mgr.h"

namespace tp {

namespace {

float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void TutorialHand::OnEnable() {
  t_ = 0.0f;
  pickPerson();
}

void TutorialHand::pickPerson() {
  person_ = Ref<GameObject>();
  StageMgr* stage = StageMgr::Instance();
  if (!stage) return;
  // The character nearest the zone makes the shortest, clearest stroke.
  float best = 1e9f;
  for (const Ref<Items>& item : stage->items) {
    if (!item) continue;
    const float d = glm::distance(item->transform().position(), zonePoint);
    if (d < best) best = d, person_ = item->gameObject();
  }
}

void TutorialHand::Update() {
  Camera* camera = Camera::main();
  RectTransform* rect = RectTransform::of(gameObject());
  if (!camera || !rect || !rect->canvas()) return;
  t_ += Time::unscaledDeltaTime();
  if (t_ > strokeSeconds) {
    t_ = 0.0f;
    pickPerson();
  }
  // The choice can be empty mid-stroke, so it is retried each frame; until one is found the hand
  // waits at the zone.
  if (!person_) pickPerson();
  const glm::vec3 from = person_ ? person_->transform().position() + glm::vec3(0.0f, 0.8f, 0.0f) : zonePoint;
  // A stroke: show at the character (0-20 %), carry (20-70 %), hold and fade (70-100 %).
  const float u = t_ / strokeSeconds;
  // smooth clamps its input, which holds the hand at either end outside the carry: u = 0.45 is
  // exactly halfway.
  const glm::vec3 at = glm::mix(from, zonePoint, smooth((u - 0.2f) / 0.5f));
  const glm::vec3 s = camera->WorldToScreenPoint(at);
  const glm::vec2 canvasPoint = rect->canvas()->mapping().toCanvas({s.x, s.y});
  // 100 canvas units make one world unit here.
  rect->setWorldPosition({canvasPoint.x / 100.0f, canvasPoint.y / 100.0f, 0.0f});
  const float pressed = (u > 0.15f && u < 0.75f) ? 0.88f : 1.0f;
  transform().setLocalScale({pressed, pressed, 1.0f});
  if (auto* image = gameObject()->getComponent<Image>()) {
    // Fades in over the first tenth and out over the last fifth: u = 0.9 gives 0.5.
    image->color.a = u < 0.1f ? u / 0.1f : (u > 0.8f ? std::max(0.0f, (1.0f - u) / 0.2f) : 1.0f);
  }
}

}  // namespace tp
