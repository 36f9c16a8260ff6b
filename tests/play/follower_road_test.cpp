// The followers of a stage on their way from the match zone to the save file:
// every pair matched by pointer, the stage cleared, the multiplier declined,
// the next post taken, and the file read back.

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "engine/ui/rect_transform.h"
#include "screens/ui_ad.h"
#include "screens/ui_top_panel.h"
#include "tests/play/stage_fixture.h"
#include "tests/press_wait.h"

namespace tp::test {
namespace {

class FollowerRoad : public StageScenario {
 protected:
  void SetUp() override {
    StageScenario::SetUp();
    // The next post's start screen stays over the stage: the main menu is not under test.
    if (!rt_->scenes().find("MainScene")) rt_->scenes().add("MainScene", 1, [](Runtime&) {});
  }
  nlohmann::json saved() {
    std::ifstream in(dataDir_ / "QBPlayerSave.json");
    return nlohmann::json::parse(in);
  }
  std::shared_ptr<GameData> record() { return GameManager::Instance()->gameData; }
  UI_Ad* ad() { return stage()->AdPanel->getComponent<UI_Ad>(); }
  // Presses and releases at the centre of the named button below `root`.
  void tapNamed(GameObject* root, const std::string& name) {
    Transform* found = nullptr;
    for (std::vector<Transform*> open{&root->transform()}; !found && !open.empty();) {
      Transform* t = open.back();
      open.pop_back();
      for (Transform* c : t->children()) {
        if (c->gameObject()->name() == name) found = c;
        open.push_back(c);
      }
    }
    ASSERT_NE(found, nullptr) << name;
    waitForPresses(*rt_, [this] { frame(); });
    const glm::vec2 p = RectTransform::of(found->gameObject())->screenCentre();
    rt_->input().pressPointer(p);
    frame();
    rt_->input().releasePointer(p);
    frame();
  }
};

TEST_F(FollowerRoad, MatchClearDeclineAndNextPostBankTheStagesFollowersOnceInTheFile) {
  GameData account = accountWithLikedPosts(1);
  account.TotalScore = 500;
  writeSaveFile(dataDir_, account);
  load(1);
  runUntilPlay();
  UI_TopPanel* top = stage()->TopStagePanel->getComponent<UI_TopPanel>();
  for (int id = 0; !stage()->items.empty(); ++id) {
    auto [first, second] = pair(id);
    ASSERT_TRUE(first && second) << "pair " << id;
    carry(first, zonePoint());
    ASSERT_TRUE(runUntil([&] { return zone()->PlaceObjects.size() == 1; })) << "pair " << id;
    const size_t left = stage()->items.size();
    carry(second, zonePoint());
    ASSERT_TRUE(runUntil([&] { return stage()->items.size() == left - 2; })) << "pair " << id;
    EXPECT_EQ(record()->FollowerScore, top->followerScore) << "the record follows every match";
    EXPECT_EQ(saved()["FollowerScore"], 0) << "a match saves nothing";
  }
  const int won = top->followerScore;
  ASSERT_GT(won, 0);

  // The clear publishes the post and saves it with the plain likes at once.
  ASSERT_TRUE(runUntil([&] { return stage()->AdPanel->activeSelf(); }, 1.0f));
  frame();
  EXPECT_EQ(saved()["Posts"], 2);
  EXPECT_EQ(saved()["LikeScore"], nlohmann::json::array({10, won}));
  EXPECT_EQ(saved()["FollowerScore"], won);
  EXPECT_EQ(saved()["TotalScore"], 500);

  ASSERT_TRUE(runUntil([&] { return ad()->result != 5 && !ad()->running(); }, 10.0f));
  tapNamed(stage()->AdPanel.get(), "NoThankButton");
  ASSERT_TRUE(stage()->ClearPanel->activeSelf());
  tapNamed(stage()->ClearPanel.get(), "NextPostsButton");
  ASSERT_TRUE(stage()->PlatStartPanel->activeSelf());

  const nlohmann::json file = saved();
  EXPECT_EQ(file["Posts"], 2);
  EXPECT_EQ(file["LikeScore"], nlohmann::json::array({10, won}));
  EXPECT_EQ(file["FollowerScore"], 0);
  EXPECT_EQ(file["TotalScore"], 500 + won);
  const GameData live{.Posts = 2,
                      .TotalScore = 500 + won,
                      .UserName = "lunoxa",
                      .profileImageID = 2,
                      .StageData = {},
                      .LikeScore = {10, won}};
  EXPECT_EQ(*record(), live) << "the live record is the file";
}

}  // namespace
}  // namespace tp::test
