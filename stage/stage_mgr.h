#pragma once
// The stage controller: tuning values and shared flags of one stage, the start
// delay, the list of live items, and the clear and fail decision on every
// physics step. Its ads: every stage initialises the ad SDK and loads one
// interstitial and one rewarded ad when it starts; the clear and fail screens
// ask it to show the rewarded ad, and it hands the reward to the screen that
// asked.

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_pair.h"
#include "engine/runtime/game_api.h"

namespace tp {

class Items;

class StageMgr : public Component, public StateReporter, public AdPair<StageMgr> {
 public:
  static StageMgr* Instance();

  // Scene values and shared flags, in the order other stage components know them.
  std::vector<Ref<Items>> prefabs;
  float gameTimer = 0.0f;
  int spawnIndex = 0;
  float spawnRangeX = 4.0f;
  float spawnPosY = 0.0f;
  float spawnRangeZ = 7.5f;
  std::vector<Ref<Items>> items;
  float waitTime = 9.0f;
  bool isPeopleMoving = false;
  bool startGame = false;
  bool stopTimer = false;
  float doTime = 0.0f;
  float comboTimer = 0.0f;
  float minComboTimer = 0.0f;
  float downComboTimer = 0.0f;
  Ref<GameObject> AdPanel;
  Ref<GameObject> FailPanel;
  Ref<GameObject> ClearPanel;
  Ref<GameObject> TopStagePanel;
  Ref<GameObject> PlatStartPanel;
  Ref<GameObject> BottomStagePanel;
  bool isPlay = true;
  bool isFail = false;
  bool isClear = false;
  bool isTutorial = false;

  // Ad unit ids of the stage's two ads (build settings).
  static const std::string interstitial1Id;
  static const std::string reward1Id;

  // Removes every item of pair `id` from `items`; each object goes 0.5 s later.
  void RemoveObjects(int id);

  // Ads: the initialisation, the two requests, showing and the handlers
  // that only log come with AdPair. The reward belongs to the multiplier
  // screen when isClear is set, else to the fail screen when isFail is set,
  // else to nobody.
  void HandleUserEarnedReward(const AdInfo& sender, const Reward& args);
  std::string stateText() const override { return adStates(); }

  void Start() override;
  void FixedUpdate() override;

 private:
  static Ref<StageMgr> instance;
};

}  // namespace tp
