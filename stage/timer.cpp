/*
 * Counts a stage's time down while startGame is set and shows the rest on a bar; at zero it sets
 * stopTimer, which StageMgr::FixedUpdate reads to fail a stage with items left.
 */
#include "stage/timer.h"

#include "content/house_palette.h"
#include "engine/gfx/material.h"
#include "engine/ui/image.h"
#include "stage/stage_mgr.h"

namespace tp {

namespace {
const glm::vec4 kFreshGreen(140.0f / 255.0f, 215.0f / 255.0f, 70.0f / 255.0f, 1.0f);
// The house's one red, softer on the eye than a pure (1, 0, 0).
const glm::vec4 kRed = rgbHex(house::kAlert);
}  // namespace

void Timer::Start() {
  StageMgr* stage = StageMgr::Instance();
  timeLeft = stage->gameTimer;
  // A limit of 60 gives 18.
  redTime = stage->gameTimer * 0.3f;
  timerBar = gameObject()->getComponent<Image>();
}

void Timer::Update() {
  StageMgr* stage = StageMgr::Instance();
  if (timeLeft > 0.0f && stage->startGame) {
    if (timeLeft > redTime) timerBar->color = kFreshGreen;
    if (timeLeft < redTime) timerBar->color = kRed;
    if (stage->isPlay && !stage->isTutorial) timeLeft -= Time::deltaTime();
    timerBar->setFillAmount(timeLeft / stage->gameTimer);
  }
  // Outside the block above, so a limit of 0 ends at the first Update without reaching the
  // division.
  if (timeLeft <= 0.0f) stage->stopTimer = true;
}

}  // namespace tp
