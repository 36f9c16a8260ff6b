#include "screens/ui_ad.h"

#include <climits>

#include <fmt/format.h>

#include "content/reward_bar.h"
#include "core/game_manager.h"
#include "core/sound_mgr.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/first_tip.h"
#include "stage/stage_mgr.h"

namespace tp {

namespace {

// A marker sits this far left of its zone's right boundary.
constexpr float kBoundaryOffset = 0.2165f;

void stopMusic() {
  if (AudioSource* bg = SoundMgr::Instance()->bgSound.get()) bg->stop();
}

}  // namespace

int UI_Ad::multiplierOf(int zone) {
  const auto& multipliers = reward_bar::kMultipliers;
  return zone >= 0 && zone < static_cast<int>(multipliers.size()) ? multipliers[static_cast<size_t>(zone)] : 0;
}

void UI_Ad::Start() {
  GameManager::Instance()->SaveRecord();
  StartCoroutine(CoClear());
  adText->text = kSlidingLabel;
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
  if (FirstTip* first = tip.get()) first->Show();
  co_await WaitForSecondsRealtime{5.0f};

  Debug::log(fmt::format("Score : {0}, TotalScore : {1}", gm->gameData->FollowerScore, gm->gameData->TotalScore));
  StageMgr::Instance()->isPeopleMoving = false;
}

HeartSlideDef UI_Ad::slideDef() const {
  return {.speed = speed,
          .speedDecrease = speedDecrease,
          .randomFactorSeconds = randomFactorSeconds,
          .left = minMaxMovePoint.first,
          .right = minMaxMovePoint.second};
}

void UI_Ad::Run() {
  // The heart draws its random factor from a sequence of its own, seeded once
  // here: what else draws from the game's generator in the meantime (more of
  // it at a higher frame rate) cannot change where it stops.
  slide_.start(slideDef(), static_cast<std::uint64_t>(Random::range(0, INT_MAX)));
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
  if (!slide_.Running) return;

  RectTransform* pointer = movePoint->rectTransform();
  glm::vec3 at = pointer->worldPosition();
  const float x = at.x;
  const HeartSlide::Frame moved = slide_.frame(x, Time::deltaTime());
  if (moved.stopped) resultAt(x);  // the place read this frame, before the move
  at.x = moved.x;
  pointer->setWorldPosition(at);
}

void UI_Ad::GetResult() {
  resultAt(movePoint->rectTransform()->worldPosition().x);
}

int UI_Ad::zoneAt(const std::vector<float>& boundaries, float x) {
  // Strictly greater: a pointer right on a boundary is in the zone to its right.
  for (size_t i = 0; i < boundaries.size(); ++i) {
    if (boundaries[i] > x) return static_cast<int>(i);
  }
  return -1;
}

void UI_Ad::resultAt(float x) {
  if (const int zone = zoneAt(point, x); zone >= 0) result = zone;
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
