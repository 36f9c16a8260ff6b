// Leaving the game: a lost focus or a trip to the background pauses a stage in
// play, as the pause button does; the record is saved on the way out.

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/screens/screen_fixture.h"

namespace tp::test {
namespace {

class LeavingTheGame : public ScreenScenario {
 protected:
  nlohmann::json saved(const char* file = "QBPlayerSave.json") {
    std::ifstream in(dataDir_ / file);
    return nlohmann::json::parse(in);
  }
  UI_TopPanel* top() { return stage()->TopStagePanel->getComponent<UI_TopPanel>(); }
};

TEST_F(LeavingTheGame, LosingFocusInPlayOpensThePauseScreenAndComingBackStaysThere) {
  saveRecord(1);
  load(1);
  runUntilPlay();
  rt_->setApplicationFocus(false);
  EXPECT_TRUE(pausePanel()->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(stage()->startGame);
  rt_->setApplicationFocus(true);
  runFor(0.5f);
  EXPECT_TRUE(pausePanel()->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(LeavingTheGame, NoPauseScreenBeforePlayOrOverADecidedStage) {
  saveRecord(1);
  load(1);
  runFor(2.0f);
  rt_->setApplicationFocus(false);
  rt_->setApplicationFocus(true);
  EXPECT_FALSE(pausePanel()->activeSelf());
  clearStage();
  rt_->setApplicationPaused(true);
  EXPECT_FALSE(pausePanel()->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LeavingTheGame, TheBackgroundSavesTheRecordWithoutTheFollowersStillInPlay) {
  saveRecord(1, 200);
  load(1);
  runUntilPlay();
  // Followers won so far in this stage, as the match zone counts them.
  record()->FollowerScore += 30;
  top()->followerScore = 30;
  record()->UserName = "renamed";
  rt_->setApplicationPaused(true);
  EXPECT_TRUE(pausePanel()->activeSelf());
  EXPECT_EQ(saved()["UserName"], "renamed");
  EXPECT_EQ(saved()["FollowerScore"], 0);
  EXPECT_EQ(saved()["TotalScore"], 200);
  rt_->setApplicationPaused(false);
  tap(named(pausePanel(), "RetryButton"));
  frame();
  EXPECT_EQ(record()->FollowerScore, 0);
}

TEST_F(LeavingTheGame, TheTripIsOneSaveSoTheBackupIsTheRecordFromBeforeIt) {
  saveRecord(1, 200);
  const nlohmann::json before = saved();
  load(1);
  runUntilPlay();
  auto [first, second] = pair(0);
  carry(first, zonePoint());
  ASSERT_TRUE(runUntil([&] { return zone()->PlaceObjects.size() == 1; }));
  carry(second, zonePoint());
  ASSERT_TRUE(runUntil([&] { return top()->followerScore > 0; }));
  EXPECT_EQ(record()->FollowerScore, top()->followerScore);

  rt_->setApplicationPaused(true);
  EXPECT_EQ(saved()["FollowerScore"], 0);
  EXPECT_EQ(saved()["TotalScore"], 200);
  // A save with the followers, undone by a second one, would be the backup now.
  EXPECT_EQ(saved("QBPlayerSave.json.bak"), before);
}

TEST_F(LeavingTheGame, TheBackgroundOnTheClearScreenKeepsTheBookedPost) {
  saveRecord(1);
  load(1);
  clearAndStop(90);
  tap(named(stage()->AdPanel.get(), "NoThankButton"));
  rt_->setApplicationPaused(true);
  EXPECT_EQ(saved()["Posts"], 2);
  EXPECT_EQ(saved()["LikeScore"], nlohmann::json::array({10, 90}));
  EXPECT_EQ(saved()["FollowerScore"], 90);
}

}  // namespace
}  // namespace tp::test
