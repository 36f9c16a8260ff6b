#include "stage/combo_pop.h"

#include <algorithm>
#include <array>

#include "content/house_palette.h"
#include "engine/gfx/material.h"
#include "engine/tween/ease.h"
#include "engine/ui/draw_group.h"
#include "engine/ui/text.h"
#include "stage/combo_system.h"

namespace tp {

namespace {

// Coral, deeper coral, magenta, violet, then a hot orange from five on.
constexpr std::array<unsigned, 5> kSteps = {house::kAccent, house::kAccentDeep, 0xC040C8, 0x7A5AE0, 0xF07D1A};

}  // namespace

glm::vec3 ComboPop::colourFor(int count) {
  const size_t step = static_cast<size_t>(std::clamp(count, 1, static_cast<int>(kSteps.size())) - 1);
  return glm::vec3(rgbHex(kSteps[step]));
}

void ComboPop::Start() {
  combo_ = gameObject()->getComponent<ComboSystem>();
  text_ = gameObject()->getComponent<Text>();
  group_ = gameObject()->getComponent<DrawGroup>();
  if (!group_) group_ = gameObject()->addComponent<DrawGroup>();
}

void ComboPop::Update() {
  const ComboSystem* combo = combo_.get();
  Text* text = text_.get();
  if (!combo || !text) return;
  if (combo->currentCombo != shown_) {
    // A rise pops; a combo that ends just keeps its last colour while it hides.
    if (combo->currentCombo > shown_) age_ = 0.0f;
    shown_ = combo->currentCombo;
  }
  if (shown_ > 0) text->color = glm::vec4(colourFor(shown_), text->color.a);
  if (age_ < kPopSeconds) age_ = std::min(kPopSeconds, age_ + Time::unscaledDeltaTime());
  const float eased = evaluateEase(Ease::OutQuad, age_ / kPopSeconds);
  if (DrawGroup* group = group_.get()) group->scale = kPopScale + (1.0f - kPopScale) * eased;
}

}  // namespace tp
