#include "screens/timer_readout.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/house_palette.h"
#include "core/sound_mgr.h"
#include "engine/gfx/material.h"
#include "engine/tween/ease.h"
#include "engine/ui/draw_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "stage/stage_mgr.h"
#include "stage/timer.h"

namespace tp {

namespace {

// A rise of the fill bigger than a frame's countdown could undo: time was added.
constexpr float kRefillJump = 0.02f;

}  // namespace

int TimerReadout::shownSeconds(float timeLeft) {
  return timeLeft > 0.0f ? static_cast<int>(std::ceil(timeLeft - 1e-4f)) : 0;
}

void TimerReadout::Start() {
  timer_ = gameObject()->getComponent<Timer>();
  bar_ = gameObject()->getComponent<Image>();
}

void TimerReadout::Update() {
  const Timer* timer = timer_.get();
  Image* bar = bar_.get();
  const StageMgr* stage = StageMgr::Instance();
  if (!timer || !bar || !stage) return;
  const float realDt = Time::unscaledDeltaTime();
  Text* text = secondsText.get();

  // The number beside the bar, in the bar's warning colour once it turns.
  const int seconds = shownSeconds(timer->timeLeft);
  const bool counting = stage->startGame && stage->isPlay && !stage->isTutorial;
  if (seconds != shown_) {
    // Ten ticks, from "10" down to "1"; the stage's own end sound takes "0".
    const bool tick = counting && shown_ > seconds && seconds <= static_cast<int>(kLastSeconds) && seconds >= 1;
    shown_ = seconds;
    if (text) text->text = fmt::format("{0}", seconds);
    if (tick) {
      pulseAge_ = 0.0f;
      SoundMgr* sound = SoundMgr::Instance();
      if (sound && tickClip) sound->SFXPlay("TimerTick", tickClip, 0.6f);
    }
  }
  if (text) {
    const bool warning = bar->color == glm::vec4(rgbHex(house::kAlert));
    text->color = warning ? rgbHex(house::kAlert) : rgbHex(house::kInk);
  }
  // The pulse swells the bar's frame a little and the number more, easing out.
  if (pulseAge_ < kPulseSeconds) pulseAge_ = std::min(kPulseSeconds, pulseAge_ + realDt);
  const float pulseLeft = 1.0f - pulseAge_ / kPulseSeconds;
  const float swell = pulseLeft * pulseLeft;
  if (DrawGroup* group = pulseGroup.get()) group->scale = 1.0f + 0.06f * swell;
  if (auto* group = text ? text->gameObject()->getComponent<DrawGroup>() : nullptr) group->scale = 1.0f + 0.25f * swell;

  // The Timer has set the fill it means; a sudden rise (more time) is drawn
  // filling up instead, on game time: under a full-screen ad the game stands
  // still, so the player sees the bar refill once the stage shows again.
  const float target = bar->fillAmount();
  if (drawnFill_ >= 0.0f && target > drawnFill_ + kRefillJump && !refilling()) {
    refillFrom_ = drawnFill_;
    refillAge_ = 0.0f;
  }
  if (refilling()) {
    refillAge_ += Time::deltaTime();
    // Frame times add up a hair short of a whole refill.
    if (refillAge_ > kRefillSeconds - 1e-4f) refillAge_ = kRefillSeconds;
  }
  if (refilling()) {
    bar->drawnFill = refillFrom_ + (target - refillFrom_) * evaluateEase(Ease::OutCubic, refillAge_ / kRefillSeconds);
  } else {
    bar->drawnFill.reset();
  }
  drawnFill_ = bar->drawnFill.value_or(target);
}

}  // namespace tp
