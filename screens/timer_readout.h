#pragma once
// What the countdown bar tells a player beyond its fill: the whole seconds
// left as a number beside the bar; in the last ten seconds a pulse and a soft
// tick once a second; and after more time is added the bar visibly refills
// over half a second instead of jumping. It sits on the bar's object after the
// Timer, so it draws what the Timer has just decided and changes no time (the
// bar's fillAmount stays the Timer's; only what is drawn eases). The pulse runs
// on real time like every screen over the stage, the refill on game time, so
// it plays when the stage shows again after the ad that earned the time.

#include <memory>

#include "engine/runtime/game_api.h"

namespace tp {

class AudioClip;
class DrawGroup;
class Image;
class Text;
class Timer;

class TimerReadout : public Component {
 public:
  // Scene values: the seconds beside the bar, the bar's frame (it pulses), the tick.
  Ref<Text> secondsText;
  Ref<DrawGroup> pulseGroup;
  std::shared_ptr<AudioClip> tickClip;

  static constexpr float kLastSeconds = 10.0f;
  static constexpr float kPulseSeconds = 0.3f;
  static constexpr float kRefillSeconds = 0.5f;

  // The whole seconds the label shows for a time left (never below 0).
  static int shownSeconds(float timeLeft);
  bool refilling() const { return refillAge_ < kRefillSeconds; }

  void Start() override;
  void Update() override;

 private:
  Ref<Timer> timer_;
  Ref<Image> bar_;
  int shown_ = -1;
  float pulseAge_ = kPulseSeconds;
  float drawnFill_ = -1.0f;
  float refillFrom_ = 0.0f;
  float refillAge_ = kRefillSeconds;
};

}  // namespace tp
