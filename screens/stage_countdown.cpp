/*
 * Drives the big label and the post card from the stage's waitTime until play starts, then times
 * "Go!" by itself on real time. Update picks the step, show writes its text and plays its sound
 * once per change, and animate sets scale and alpha on each frame. step_ links the three.
 */
#include "screens/stage_countdown.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/post_numbers.h"
#include "core/sound_mgr.h"
#include "engine/tween/ease.h"
#include "engine/ui/draw_group.h"
#include "engine/ui/text.h"
#include "stage/stage_mgr.h"

namespace tp {

namespace {

// shown returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNothing;

}  // namespace

const std::string& StageCountdown::shown() const {
  const Text* text = countText.get();
  return text && text->gameObject()->activeInHierarchy() ? text->text : kNothing;
}

void StageCountdown::Start() {
  if (Text* text = countText.get()) {
    group_ = text->gameObject()->getComponent<DrawGroup>();
    text->gameObject()->setActive(false);
  }
  if (GameObject* card = postCard.get()) card->setActive(false);
  const GameManager* gm = GameManager::Instance();
  // A missing manager or missing game data counts as no posts, which gives the tutorial title.
  const std::int32_t posts = gm && gm->gameData ? gm->gameData->Posts : 0;
  if (Text* post = postText.get()) {
    post->text = posts == 0 ? std::string("Tutorial") : fmt::format("Post #{0}", nextPostNumber(posts));
  }
}

void StageCountdown::show(int step) {
  // Stored before the label is looked up, so the steps advance even without a label.
  step_ = step;
  Text* text = countText.get();
  if (!text) return;
  text->gameObject()->setActive(true);
  text->text = step > 0 ? fmt::format("{0}", step) : std::string("Go!");
  SoundMgr* sound = SoundMgr::Instance();
  const std::shared_ptr<AudioClip>& clip = step > 0 ? tickClip : goClip;
  if (sound && clip) sound->SFXPlay(step > 0 ? "Countdown" : "CountdownGo", clip, step > 0 ? 0.8f : 0.9f);
}

void StageCountdown::animate(float sinceStep) {
  Text* text = countText.get();
  if (!text) return;
  // Each digit lands big and settles, then thins out before the next.
  const float landing = evaluateEase(Ease::OutCubic, sinceStep / 0.2f);
  if (DrawGroup* group = group_.get()) group->scale = 1.6f - 0.6f * landing;
  // A digit holds for 0.75 of its second, so at 0.9 its alpha is 1 - 0.15 / 0.25 = 0.4. "Go!"
  // holds for 0.45 of its 0.75 seconds and is half faded at 0.6.
  const float hold = step_ > 0 ? 0.75f : kGoSeconds * 0.6f;
  const float span = step_ > 0 ? 1.0f : kGoSeconds;
  text->color.a = sinceStep < hold ? 1.0f : std::max(0.0f, 1.0f - (sinceStep - hold) / (span - hold));
  text->shadowColor.a = 0.9f * text->color.a;
}

void StageCountdown::Update() {
  StageMgr* stage = StageMgr::Instance();
  if (!stage) return;
  if (stage->startGame || counted_) {
    // Play has started: "Go!" on this frame, after a countdown that ran.
    if (step_ > 0) {
      show(0);
      goAge_ = 0.0f;
    } else if (step_ == 0) {
      goAge_ += Time::unscaledDeltaTime();
    }
    if (step_ == 0 && goAge_ >= kGoSeconds) {
      step_ = -1;
      if (Text* text = countText.get()) text->gameObject()->setActive(false);
    }
    if (step_ == 0) animate(goAge_);
    // Remembers that play has begun, so the countdown cannot start again if startGame is cleared
    // later.
    counted_ = counted_ || stage->startGame;
    return;
  }
  const float left = stage->waitTime;
  // A wait of 2.4 rounds up to step 3. At zero or below the step stays at 1 until play starts.
  const int step = left > 3.0f ? -1 : std::max(1, static_cast<int>(std::ceil(left)));
  if (GameObject* card = postCard.get()) {
    const bool pairsIn = !stage->items.empty();
    if (pairsIn && step < 0 && !card->activeSelf()) {
      if (Text* pairs = pairsText.get()) {
        // Each pair is two items on the stage.
        const size_t n = stage->items.size() / 2;
        pairs->text = n == 1 ? std::string("1 pair to find") : fmt::format("{0} pairs to find", n);
      }
      card->setActive(true);
    } else if (step > 0 && card->activeSelf()) {
      card->setActive(false);
    }
  }
  if (step > 0 && step != step_) show(step);
  // The step less the time left is the digit's age: step 3 with 2.4 seconds left has been up for
  // 0.6.
  if (step_ > 0) animate(static_cast<float>(step_) - left);
}

}  // namespace tp
