#include "stage/stage_mgr.h"

#include "core/game_manager.h"
#include "core/sound_mgr.h"
#include "stage/items.h"

namespace tp {

Ref<StageMgr> StageMgr::instance;

StageMgr* StageMgr::Instance() {
  if (!instance) instance = FindObjectOfType<StageMgr>();
  return instance.get();
}

void StageMgr::Start() {
  // Every attempt starts from the saved record: unsaved changes of an
  // abandoned attempt are dropped here.
  GameManager* gm = GameManager::Instance();
  gm->gameData = gm->DataManager->DataLoadText(gm->PlayerSave, gm->gameData);
  // Each only starts work on the network and returns at once.
  OnClickInit();
  OnClickRequestInterstitial();
  OnClickRequestReward();
}

void StageMgr::FixedUpdate() {
  waitTime -= Time::deltaTime();
  if (waitTime > 0.0f && !startGame) return;
  if (waitTime <= 0.0f && !startGame) {
    waitTime = 0.0f;
    TopStagePanel->setActive(true);
    BottomStagePanel->setActive(true);
    isPeopleMoving = true;
    startGame = true;
  }
  if (items.empty() && !stopTimer && isPlay) {
    AdPanel->setActive(true);
    isPlay = false;
    return;
  }
  if (!items.empty() && stopTimer && isPlay) {
    FailPanel->setActive(true);
    startGame = false;
    Time::setTimeScale(0.0f);
    SoundMgr::PlayEffect("GameClear", SoundName::StageFail);
    isPlay = false;
  }
}

void StageMgr::RemoveObjects(int id) {
  for (size_t i = 0; i < items.size();) {
    Items* item = items[i].get();
    if (item && item->id == id) {
      Destroy(item->gameObject(), 0.5f);
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
      continue;  // the next entry has moved into this place
    }
    ++i;
  }
}

}  // namespace tp
