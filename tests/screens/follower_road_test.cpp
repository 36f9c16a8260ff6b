// The followers of a stage on their way from the match zone to the save file:
// every pair matched by pointer, the stage cleared, the multiplier declined,
// the next post taken, and the file read back.

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/screens/screen_fixture.h"

namespace tp::test {
namespace {

class FollowerRoad : public ScreenScenario {
 protected:
  nlohmann::json saved() {
    std::ifstream in(dataDir_ / "QBPlayerSave.json");
    return nlohmann::json::parse(in);
  }
};

TEST_F(FollowerRoad, MatchClearDeclineAndNextPostBankTheStagesFollowersOnceInTheFile) {
  saveRecord(1, 500);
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
  tap(named(stage()->AdPanel.get(), "NoThankButton"));
  ASSERT_TRUE(stage()->ClearPanel->activeSelf());
  tap(named(stage()->ClearPanel.get(), "NextPostsButton"));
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
