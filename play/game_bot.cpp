#include "play/game_bot.h"

#include <fmt/format.h>

#include <limits>
#include <vector>

#include "core/game_manager.h"
#include "core/scene_names.h"
#include "engine/adsdk/ad_overlay.h"
#include "engine/runtime/runtime.h"
#include "engine/script/object_path.h"
#include "engine/script/scene_probe.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "stage/follower_board.h"
#include "stage/stage_mgr.h"

namespace tp {

namespace {

// A press lands only on a shown, interactable button that nothing covers.
GameObject* pressable(Runtime& rt, const std::string& name, glm::vec2& at) {
  // A card opening, closing or settling lets presses go: the bot waits as a player does.
  if (SceneProbe::pressesHeld(rt)) return nullptr;
  GameObject* go = ObjectPath::find(rt, name);
  if (!go || !go->activeInHierarchy()) return nullptr;
  if (const Button* b = go->getComponent<Button>(); b && !b->interactable()) return nullptr;
  const SceneProbe::PressPoint p = SceneProbe::pressPointOf(rt, *go);
  if (!p.problem.empty()) return nullptr;
  at = p.at;
  return go;
}

std::string labelUnder(const GameObject& go) {
  if (const Text* t = go.getComponentInChildren<Text>()) return SceneProbe::shownText(*t);
  return {};
}

}  // namespace

bool clearScreenUncovered(Runtime& rt) {
  GameObject* clear = ObjectPath::find(rt, "Canvas/ClearPanel");
  return clear && clear->activeInHierarchy() && !rt.findObjectOfType<AdOverlay>();
}

GameBot::GameBot(GameBotDef def) : def_(def), stageBot_(def.stage), rng_(def.stage.seed * 7919u + 17u) {}

bool GameBot::active(Runtime& rt, const std::string& name) const {
  GameObject* go = ObjectPath::find(rt, name);
  return go && go->activeInHierarchy();
}

bool GameBot::tap(Runtime& rt, const std::string& name) {
  glm::vec2 at{0.0f};
  if (!pressable(rt, name, at)) return false;
  gesture_ = PointerGesture::tap(at);
  tapping_ = true;
  lastTap_ = name.substr(name.rfind('/') + 1);
  trail_ += (trail_.empty() ? "" : " ") + lastTap_;
  return true;
}

bool GameBot::tapOneOf(Runtime& rt, std::initializer_list<std::pair<const char*, int>> weighted) {
  std::vector<std::pair<const char*, int>> reachable;
  int total = 0;
  glm::vec2 at{0.0f};
  for (const auto& [name, weight] : weighted) {
    if (weight > 0 && pressable(rt, name, at)) {
      reachable.emplace_back(name, weight);
      total += weight;
    }
  }
  if (reachable.empty()) return false;
  int pick = roll(total);
  for (const auto& [name, weight] : reachable) {
    if (pick < weight) return tap(rt, name);
    pick -= weight;
  }
  return false;
}

void GameBot::watchRecord(Runtime& rt) {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->gameData) return;
  const GameData& data = *gm->gameData;
  const FollowerBoard* board = rt.findObjectOfType<FollowerBoard>();
  const std::int64_t shown = board ? board->followerScore : 0;
  if (!seenRecord_) {
    seenRecord_ = true;
    lastPosts_ = data.Posts;
    counted_ = static_cast<std::int64_t>(data.TotalScore) + data.FollowerScore - shown;
  }
  // A post is published when Posts goes up; at the top of its range the count
  // stays, and the multiplier screen of a stage not counted yet is the post.
  StageMgr* stage = StageMgr::Instance();
  const bool risen = data.Posts > lastPosts_;
  const bool atTop = data.Posts == std::numeric_limits<std::int32_t>::max() && stage &&
                     stage != publishedStage_.get() && active(rt, "AdPanel");
  if (risen || atTop) {
    published_ += risen ? data.Posts - lastPosts_ : 1;
    lastPosts_ = data.Posts;
    publishedStage_ = stage;
    counted_ += stageFollowers_;
    stageFollowers_ = 0;
    sincePost_ = 0.0f;
    if (onEvent) onEvent(BotEvent::Published);
    return;
  }
  // Only a stage in play wins followers; a decided one shows what it won.
  if (board && stage && stage->isPlay) stageFollowers_ = shown;
}

bool GameBot::onMenu(Runtime& rt) {
  // The options: a few changes, then back.
  if (active(rt, "optionUI")) {
    // A name change: the field, a few letters typed, then the save button.
    if (naming_) {
      naming_ = false;
      // One draw after the other: the arguments of a call have no order.
      const char letter = static_cast<char>('a' + roll(26));
      const int number = roll(100);
      rt.input().addText(fmt::format("{0}{1}", letter, number));
      return tap(rt, "UserNameEditButton");
    }
    if (optionSteps_ <= 0) return tap(rt, "BackButton");
    --optionSteps_;
    const bool picked = tapOneOf(rt, {{"MusicButton", 3}, {"EffectButton", 3}, {"changeUserName", 2}});
    if (picked && lastTap_ == "changeUserName") naming_ = true;
    return picked;
  }
  // The picture picker: a picture, then back.
  if (active(rt, "profileUI")) {
    if (roll(3) == 0) return tap(rt, "BackButton");
    return tapOneOf(rt, {{"Slot", 1}, {"Slot#2", 1}, {"Slot#3", 1}, {"Slot#4", 1}});
  }
  // The post start screen of the main menu or over a clear screen.
  if (active(rt, "BoostPostButton")) return tapOneOf(rt, {{"BoostPostButton", 12}, {"BackButton", 1}});
  if (active(rt, "MainPanel")) {
    const bool picked = tapOneOf(rt, {{"StartPlatButton", 10}, {"OptionButton", 3}, {"ProfileUIButton", 3}});
    if (picked && lastTap_ == "OptionButton") optionSteps_ = 1 + roll(3);
    return picked;
  }
  return false;
}

bool GameBot::onScreens(Runtime& rt) {
  // An ad on top of everything: watch it to the end, now and then skip it.
  if (active(rt, "KeepWatchingButton")) return tapOneOf(rt, {{"KeepWatchingButton", 2}, {"CloseNowButton", 1}});
  if (GameObject* close = ObjectPath::find(rt, "CloseButton"); close && close->activeInHierarchy()) {
    const std::string label = labelUnder(*close);
    if (label == "Close") return tap(rt, "CloseButton");
    if (label == "Skip" && roll(40) == 0) return tap(rt, "CloseButton");
    return false;
  }
  if (active(rt, "AdPanel")) {
    // Decided once a screen: the ad waits for the pointer to stop and the ad
    // button to show; "No, thanks" is there at once.
    if (!adPanelOpen_) {
      adPanelOpen_ = true;
      adPanelSeconds_ = 0.0f;
      wantAd_ = roll(2) == 0;
    }
    if (wantAd_ && adPanelSeconds_ < 12.0f) return tap(rt, "ADButton");
    return tap(rt, "NoThankButton") || tap(rt, "ADButton");
  }
  if (active(rt, "FailPanel")) {
    const bool home = rt.scenes().find(kMainScene).has_value();
    const bool picked = tapOneOf(rt, {{"Addbutton", 4}, {"RetryButton", 4}, {"HomeButton", home ? 2 : 0}});
    if (picked && lastTap_ != "Addbutton" && onEvent) onEvent(BotEvent::Dropped);
    if (picked && lastTap_ != "Addbutton") stageFollowers_ = 0;
    return picked;
  }
  if (active(rt, "PausePanel")) {
    const bool home = rt.scenes().find(kMainScene).has_value();
    const bool picked = tapOneOf(rt, {{"ReStartButton", 10}, {"RetryButton", 1}, {"HomeButton", home ? 3 : 0}});
    if (picked && lastTap_ == "HomeButton") {
      counted_ += stageFollowers_;
      if (onEvent) onEvent(BotEvent::Banked);
    } else if (picked && lastTap_ == "RetryButton" && onEvent) {
      onEvent(BotEvent::Dropped);
    }
    if (picked && lastTap_ != "ReStartButton") stageFollowers_ = 0;
    return picked;
  }
  if (onMenu(rt)) return true;
  if (active(rt, "Canvas/ClearPanel")) {
    const bool home = rt.scenes().find(kMainScene).has_value();
    return tapOneOf(rt, {{"NextPostsButton", 5}, {"HomeButton", home ? 1 : 0}});
  }
  if (active(rt, "Tutorial")) return tap(rt, "ClosedTutorialButton");
  return false;
}

void GameBot::step(Runtime& rt, float dt) {
  watchRecord(rt);
  if (def_.posts > 0 && published_ >= def_.posts && !tapping_ && clearScreenUncovered(rt)) {
    rt.quit();
    return;
  }
  sincePost_ += dt;
  if (sincePost_ > def_.stallSeconds && !stalled_) {
    stalled_ = true;
    rt.quit();
    return;
  }
  if (tapping_) {
    if (gesture_.step(rt.input(), dt)) {
      tapping_ = false;
      wait_ = uniform(0.3f, 0.9f);
    }
    return;
  }
  // A character being carried is let go first, whatever opens meanwhile.
  if (stageBot_.carrying()) {
    stageBot_.step(rt, dt);
    return;
  }
  // The first clear of the run is logged with its followers, as a stage-only run logs it.
  if (const StageMgr* cleared = StageMgr::Instance()) stageBot_.reportClear(rt, *cleared);
  if (active(rt, "AdPanel")) {
    adPanelSeconds_ += dt;
  } else {
    adPanelOpen_ = false;
  }
  wait_ -= dt;
  if (wait_ > 0.0f) return;
  if (onScreens(rt)) return;

  const StageMgr* stage = StageMgr::Instance();
  if (stage && stage->startGame && stage->isPlay && active(rt, "TopStagePanel")) {
    // Now and then a pause, about once a minute of play.
    if (roll(3000) == 0 && tap(rt, "PauseButton")) return;
    stageBot_.step(rt, dt);
    return;
  }
  wait_ = 0.2f;
}

}  // namespace tp
