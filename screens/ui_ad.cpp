#include "screens/ui_ad.h"

#include <array>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/sound_mgr.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "stage/stage_mgr.h"

namespace tp {

namespace {

// The bar is symmetric: x2, x4, x5, x4, x2 from left to right.
constexpr std::array<int, 5> kMultipliers = {2, 4, 5, 4, 2};
// A marker sits this far left of its zone's right boundary.
constexpr float kBoundaryOffset = 0.2165f;

void stopMusic() {
  if (AudioSource* bg = SoundMgr::Instance()->bgSound.get()) bg->stop();
}

}  // namespace

int UI_Ad::multiplierOf(int zone) {
  return zone >= 0 && zone < static_cast<int>(kMultipliers.size()) ? kMultipliers[static_cast<size_t>(zone)] : 0;
}

void UI_Ad::Start() {
  GameManager::Instance()->SaveRecord();
  StartCoroutine(CoClear());
  adText->text = "Get X5";
  for (const Ref<RectTransform>& marker : targets) point.push_back(marker->worldPosition().x + kBoundaryOffset);
}

Routine UI_Ad::CoClear() {
  GameManager* gm = GameManager::Instance();
  StageMgr* stage = StageMgr::Instance();
  ClearParticle->setActive(true);
  stage->startGame = false;
  // The plain count goes in with the new post: an app ended while the player
  // chooses (killed, or a crash during the ad) keeps one like entry per post.
  gm->gameData->publishPost();
  gm->SaveRecord();
  co_await WaitForSecondsRealtime{1.0f};

  Run();
  SoundMgr::PlayEffect("GameClear", SoundName::StageClear);
  ClearPanel->setActive(true);
  co_await WaitForSecondsRealtime{5.0f};

  Debug::log(fmt::format("Score : {0}, TotalScore : {1}", gm->gameData->FollowerScore, gm->gameData->TotalScore));
  StageMgr::Instance()->isPeopleMoving = false;
}

void UI_Ad::Run() {
  curSpeed = goingLeft ? -speed : speed;
  Running = true;
  result = 5;
}

void UI_Ad::Update() {
  if (result != 5) {
    ADButton->setInteractable(true);
    if (const int m = multiplierOf(result); m > 0) {
      adText->text =
          fmt::format("Get X{0}\n<size=30>{1}</size>", m, GameManager::Instance()->gameData->FollowerScore * m);
    }
  }
  if (!Running) return;

  RectTransform* pointer = movePoint->rectTransform();
  glm::vec3 at = pointer->worldPosition();
  const float x = at.x;
  bool movingRight = false;
  if (x < minMaxMovePoint.first) {
    goingLeft = false;
    curSpeed = -curSpeed;
    movingRight = true;
  } else if (x > minMaxMovePoint.second) {
    goingLeft = true;
    curSpeed = -curSpeed;
    movingRight = false;
  } else {
    movingRight = !goingLeft;
  }
  const float slowDown = speedDecrease * Time::deltaTime() * static_cast<float>(Random::range(1, 10));
  bool stops = false;
  if (movingRight) {
    curSpeed -= slowDown;
    stops = curSpeed < 0.0f;
  } else {
    curSpeed += slowDown;
    stops = curSpeed > 0.0f;
  }
  if (stops) {
    Running = false;
    resultAt(x);  // the place read this frame, before the move
  }
  // The step is curSpeed itself, per frame and not per second: the bar's feel
  // is tuned to a capped frame rate. The stopping frame still moves, with the
  // speed that has just changed sign.
  at.x += curSpeed;
  pointer->setWorldPosition(at);
}

void UI_Ad::GetResult() {
  resultAt(movePoint->rectTransform()->worldPosition().x);
}

void UI_Ad::resultAt(float x) {
  // Strictly greater: a pointer right on a boundary is in the zone to its right.
  for (size_t i = 0; i < point.size(); ++i) {
    if (point[i] > x) {
      result = static_cast<int>(i);
      return;
    }
  }
}

void UI_Ad::OnClickAD() {
  SoundMgr::PlayButtonClick();
  StageMgr* stage = StageMgr::Instance();
  stage->isClear = true;
  stage->OnClickReward();
  stopMusic();
}

void UI_Ad::GetReward() {
  // A reward that comes after the screen was left (a late event, a second
  // event) has nothing left to pay for.
  if (booked_ || !gameObject()->activeInHierarchy()) {
    Debug::logWarning("UI_Ad: a reward arrived after the likes were booked; ignored");
    return;
  }
  const int m = multiplierOf(result);
  // Without a zone the ad still pays the plain count, so the post is never
  // left without its like entry.
  bookAndLeave(GameManager::Instance()->gameData->FollowerScore * (m > 0 ? m : 1));
}

void UI_Ad::OnNoThank() {
  if (booked_) return;
  SoundMgr::PlayButtonClick();
  bookAndLeave(GameManager::Instance()->gameData->FollowerScore);
  stopMusic();
}

void UI_Ad::bookAndLeave(int likes) {
  booked_ = true;
  GameManager* gm = GameManager::Instance();
  gm->gameData->bookLikes(likes);
  // Saved at once: Posts was saved raised when the screen opened, and the
  // record must never be left a like entry short.
  gm->SaveRecord();
  gameObject()->setActive(false);
  StageMgr::Instance()->ClearPanel->setActive(true);
}

}  // namespace tp
