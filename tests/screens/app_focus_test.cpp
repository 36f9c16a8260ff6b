// Leaving the game: a lost focus or a trip to the background pauses a stage in
// play, as the pause button does; the record is saved on the way out.

#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

using LeavingTheGame = StageWorld;

TEST_F(LeavingTheGame, LosingFocusInPlayOpensThePauseScreenAndComingBackStaysThere) {
  saveRecord(1);
  load();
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
  load({.waitTime = 1.0f});
  addPair(0, 0, -2.0f);
  runFor(0.5f);
  ASSERT_FALSE(stage()->startGame);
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
  load();
  runUntilPlay();
  // Followers won so far in this stage, as the match zone counts them.
  record()->FollowerScore += 30;
  topPanel()->followerScore = 30;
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
  load();
  auto [first, second] = addPair(0, 0, -2.0f);
  addPair(1, 1, 2.0f);  // a pair left, so the stage stays in play
  runUntilPlay();
  drop(first);
  frame();
  drop(second);
  ASSERT_TRUE(runUntil([&] { return topPanel()->followerScore > 0; }));
  EXPECT_EQ(record()->FollowerScore, topPanel()->followerScore);

  rt_->setApplicationPaused(true);
  EXPECT_EQ(saved()["FollowerScore"], 0);
  EXPECT_EQ(saved()["TotalScore"], 200);
  // A save with the followers, undone by a second one, would be the backup now.
  EXPECT_EQ(saved("QBPlayerSave.json.bak"), before);
}

TEST_F(LeavingTheGame, TheBackgroundOnTheClearScreenKeepsTheBookedPost) {
  saveRecord(1);
  load();
  clearAndStop(90);
  tap(named(stage()->AdPanel.get(), "NoThankButton"));
  rt_->setApplicationPaused(true);
  EXPECT_EQ(saved()["Posts"], 2);
  EXPECT_EQ(saved()["LikeScore"], nlohmann::json::array({10, 90}));
  EXPECT_EQ(saved()["FollowerScore"], 90);
}

}  // namespace
}  // namespace tp::test
