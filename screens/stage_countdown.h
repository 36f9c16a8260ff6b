#pragma once
// The wait before play, made visible. Once the pairs have landed a card shows
// what is coming: the post's number and the pairs to find. For the last three
// seconds big "3", "2", "1" count down, each with a tick, and "Go!" shows on
// the very frame that play starts. It follows the stage controller's own start
// delay, so it changes none of the stage's timings; the digits step with the
// stage's game time, "Go!" fades on real time. A press takes nothing here.

#include <memory>

#include "engine/runtime/game_api.h"

namespace tp {

class AudioClip;
class DrawGroup;
class Text;

class StageCountdown : public Component {
 public:
  // Scene values: the card and its two lines, the big label, the two ticks.
  Ref<GameObject> postCard;
  Ref<Text> postText;
  Ref<Text> pairsText;
  Ref<Text> countText;
  std::shared_ptr<AudioClip> tickClip;
  std::shared_ptr<AudioClip> goClip;

  static constexpr float kGoSeconds = 0.75f;  // "Go!" holds, then fades by the end of this

  // What the big label shows now ("3", "2", "1", "Go!"), empty when hidden.
  const std::string& shown() const;

  void Start() override;
  void Update() override;

 private:
  void show(int step);
  void animate(float sinceStep);

  Ref<DrawGroup> group_;
  // 3, 2, 1, then 0 for "Go!"; -1 before the countdown and once "Go!" is over.
  int step_ = -1;
  bool counted_ = false;
  float goAge_ = 0.0f;
};

}  // namespace tp
