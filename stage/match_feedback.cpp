#include "stage/match_feedback.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/house_palette.h"
#include "core/haptics.h"
#include "engine/anim/animator.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "stage/items.h"
#include "stage/match.h"
#include "stage/stage_mgr.h"

namespace tp {

namespace {

// The lit zone: its top turns a livelier pink and glows this much more; its rim deepens and swells.
constexpr unsigned kLitTop = 0xFF9CBB;
constexpr glm::vec3 kLitGlow{0.32f, 0.14f, 0.20f};

}  // namespace

void MatchFeedback::Start() {
  if (zoneTop) {
    topColour_ = zoneTop->colour;
    topEmission_ = zoneTop->emission;
  }
  if (zoneRim) rimColour_ = zoneRim->colour;
  if (GameObject* ring = rimRing.get()) rimScale_ = ring->transform().localScale();
  rising_.assign(gainLabels.size(), Rising{});
  for (const Ref<Text>& label : gainLabels) {
    if (label) label->gameObject()->setActive(false);
  }
}

bool MatchFeedback::heldOverZone() const {
  const Items* held = Items::Held();
  if (!held || !Input::pointerHeld()) return false;
  const Camera* camera = Camera::main();
  const BoxCollider* box = gameObject()->getComponent<BoxCollider>();
  if (!camera || !box) return false;
  // Where the pointer's ray meets the zone's top, as a release would land:
  // nothing stands between the camera and the zone but the crowd, which a
  // release looks past too. Worked out by hand, so a long drag casts no ray.
  const Ray ray = camera->ScreenPointToRay(Input::pointerPosition());
  const Transform& t = transform();
  const glm::vec3 centre = t.position() + t.rotation() * (box->center * t.lossyScale());
  const glm::vec3 half = 0.5f * box->size * t.lossyScale();
  const float top = centre.y + half.y;
  if (std::abs(ray.direction.y) < 1e-6f) return false;
  const float along = (top - ray.origin.y) / ray.direction.y;
  if (along <= 0.0f) return false;
  const glm::vec3 at = ray.getPoint(along);
  return std::abs(at.x - centre.x) <= half.x && std::abs(at.z - centre.z) <= half.z;
}

void MatchFeedback::Matched(int gain, float flightSeconds) {
  if (burstCount_ < static_cast<int>(burstsDue_.size())) {
    burstsDue_[static_cast<size_t>(burstCount_++)] = std::max(flightSeconds, 0.0f);
  }
  showGain(gain);
  Haptics::Match();
}

void MatchFeedback::Missed(GameObject* dropped) {
  flash_ = 1.0f;
  if (dropped) {
    if (auto* anim = dropped->getComponent<Animator>()) anim->SetFloat("shake", 1.0f);
  }
  Haptics::WrongDrop();
}

void MatchFeedback::showGain(int gain) {
  if (gainLabels.empty()) return;
  const size_t i = nextLabel_++ % gainLabels.size();
  Text* label = gainLabels[i].get();
  const Match* match = gameObject()->getComponent<Match>();
  const Camera* camera = Camera::main();
  const RectTransform* rect = label ? RectTransform::of(label->gameObject()) : nullptr;
  if (!label || !rect || !match || !match->PointC || !camera) return;
  label->gameObject()->setActive(true);
  const Canvas* canvas = rect->canvas();
  if (!canvas) return;
  label->text = fmt::format("+{0}", gain);
  const glm::vec3 s = camera->WorldToScreenPoint(match->PointC->transform().position());
  rising_[i] = {0.0f, canvas->mapping().toCanvas({s.x, s.y}) + glm::vec2(0.0f, kGainAbove)};
}

void MatchFeedback::updateGains(float dt) {
  for (size_t i = 0; i < rising_.size() && i < gainLabels.size(); ++i) {
    Rising& r = rising_[i];
    Text* label = gainLabels[i].get();
    if (r.age < 0.0f || !label) continue;
    r.age += dt;
    if (r.age >= kGainSeconds) {
      r.age = -1.0f;
      label->gameObject()->setActive(false);
      continue;
    }
    const float t = r.age / kGainSeconds;
    const glm::vec2 at = r.from + glm::vec2(0.0f, kGainRise * evaluateEase(Ease::OutCubic, t));
    if (RectTransform* rect = RectTransform::of(label->gameObject())) {
      rect->setWorldPosition({at.x / 100.0f, at.y / 100.0f, 0.0f});
    }
    // Full strength for the first half, then it fades as it climbs on.
    label->color.a = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) / 0.5f;
    label->shadowColor.a = 0.9f * label->color.a;
    // It pops out a little larger and settles within its first 0.15 s.
    if (auto* group = label->gameObject()->getComponent<DrawGroup>()) {
      group->scale = 1.0f + 0.3f * (1.0f - evaluateEase(Ease::OutCubic, r.age / 0.15f));
    }
  }
}

void MatchFeedback::Update() {
  const float dt = Time::deltaTime();
  // The zone's light follows the hand on game time, and stands with the stage.
  if (dt > 0.0f) {
    const float step = dt / kHighlightSeconds;
    highlight_ = heldOverZone() ? std::min(1.0f, highlight_ + step) : std::max(0.0f, highlight_ - step);
    flash_ = std::max(0.0f, flash_ - dt / kFlashSeconds);
  }
  for (int i = 0; i < burstCount_;) {
    float& due = burstsDue_[static_cast<size_t>(i)];
    due -= dt;
    if (due > 0.0f) {
      ++i;
      continue;
    }
    if (ParticleEmitter* b = burst.get()) b->emit(kBurstParticles);
    due = burstsDue_[static_cast<size_t>(--burstCount_)];
  }
  updateGains(Time::unscaledDeltaTime());
  applyLook();
}

void MatchFeedback::applyLook() {
  static const glm::vec4 kWarn = rgbHex(house::kAlert);
  const float f = flash_ * flash_ * (3.0f - 2.0f * flash_);
  const float lit = highlight_ * highlight_ * (3.0f - 2.0f * highlight_);
  if (Material* top = zoneTop.get()) {
    top->colour = glm::mix(topColour_, rgbHex(kLitTop), lit);
    top->colour = glm::mix(top->colour, glm::vec4(glm::vec3(kWarn), 1.0f), 0.35f * f);
    top->emission = topEmission_ + kLitGlow * lit;
  }
  if (Material* rim = zoneRim.get()) {
    const glm::vec4 bright{glm::vec3(rimColour_), std::min(1.0f, rimColour_.a + 0.1f * lit)};
    rim->colour = glm::mix(bright, kWarn, f);
  }
  // The rim swells a little while the zone is lit.
  if (GameObject* ring = rimRing.get()) {
    ring->transform().setLocalScale(rimScale_ * glm::vec3(1.0f + 0.06f * lit, 1.0f, 1.0f + 0.12f * lit));
  }
}

}  // namespace tp
