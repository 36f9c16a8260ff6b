#pragma once
// A real stage with its screens: brings the stage to a clear or a fail and
// presses buttons by name through real pointer input.

#include <string>

#include "core/game_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "screens/ui_ad.h"
#include "screens/ui_top_panel.h"
#include "stage/timer.h"
#include "tests/play/stage_fixture.h"

namespace tp::test {

class ScreenScenario : public StageScenario {
 protected:
  void SetUp() override {
    StageScenario::SetUp();
    // The main menu is not what is under test: an empty scene stands in for it.
    if (!rt_->scenes().find("MainScene")) rt_->scenes().add("MainScene", 1, [](Runtime&) {});
  }

  // A named object below `root`, found depth first.
  static GameObject* findIn(Transform& root, const std::string& name) {
    for (Transform* child : root.children()) {
      if (child->gameObject()->name() == name) return child->gameObject();
      if (GameObject* found = findIn(*child, name)) return found;
    }
    return nullptr;
  }
  GameObject* named(GameObject* root, const std::string& name) {
    GameObject* found = findIn(root->transform(), name);
    EXPECT_NE(found, nullptr) << name << " under " << root->name();
    return found;
  }

  // Press and release at the centre of an object.
  void tap(GameObject* target) {
    ASSERT_NE(target, nullptr);
    tapAt(RectTransform::of(target)->screenCentre());
  }
  void tapAt(glm::vec2 p) {
    rt_->input().pressPointer(p);
    frame();
    rt_->input().releasePointer(p);
    frame();
  }

  // A saved record with `posts` posts, each with its like entry, before the stage loads it.
  void saveRecord(int posts, int totalScore = 0) {
    GameData record = accountWithLikedPosts(posts);
    record.TotalScore = totalScore;
    writeSaveFile(dataDir_, record);
  }

  // Runs to play, then matches every pair at once: the next physics step opens the multiplier screen.
  void clearStage(int followers = 120) {
    runUntilPlay();
    GameManager::Instance()->gameData->FollowerScore = followers;
    for (auto& item : stage()->items) Destroy(item->gameObject());
    stage()->items.clear();
    ASSERT_TRUE(runUntil([&] { return stage()->AdPanel->activeSelf(); }, 1.0f));
  }
  UI_Ad* ad() { return stage()->AdPanel->getComponent<UI_Ad>(); }
  // The clear up to the pointer's stop.
  void clearAndStop(int followers = 120) {
    clearStage(followers);
    ASSERT_TRUE(runUntil([&] { return ad()->result != 5 && !ad()->running(); }, 10.0f));
  }

  Timer* timer() { return rt_->findObjectOfType<Timer>(); }
  // Runs to play and lets the countdown run out with items left.
  void runOutOfTime() {
    runUntilPlay();
    timer()->timeLeft = 0.05f;
    ASSERT_TRUE(runUntil([&] { return stage()->FailPanel->activeSelf(); }, 1.0f));
  }
  GameObject* pausePanel() { return stage()->TopStagePanel->getComponent<UI_TopPanel>()->PausePanel.get(); }
  GameObject* pauseButton() { return findIn(stage()->TopStagePanel->transform(), "PauseButton"); }

  std::shared_ptr<GameData> record() { return GameManager::Instance()->gameData; }
};

}  // namespace tp::test
