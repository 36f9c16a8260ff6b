// The top panel over a bare stage: the account it shows, the followers won,
// and the pause button.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

using UI_TopPanelTest = StageWorld;

TEST_F(UI_TopPanelTest, ShowsTheRecordsAccountAndTheFollowersWonInThisStage) {
  saveRecord(3);
  load();
  addPair(0, 0, -2.0f);
  frame();
  EXPECT_EQ(topPanel()->userNameText->text, "@ lunoxa");
  EXPECT_NE(topPanel()->profileImage->sprite, nullptr);
  EXPECT_EQ(topPanel()->followerText->text, "0");
}

// The score and the record change at the match; the figure counts up to them
// over 0.4 s, never past them, and lands exactly on the record's value, also
// when a second match comes while it still counts.
TEST_F(UI_TopPanelTest, FollowerFigureCountsUpToExactlyTheRecordsValue) {
  load();
  auto [a, b] = addPair(0, 0, -2.0f);
  auto [c, d] = addPair(1, 1, 2.0f);
  addPair(2, 2, 0.0f);
  frame();
  const GameData& record = *GameManager::Instance()->gameData;
  const auto shown = [this] { return std::stoi(topPanel()->followerText->text); };

  drop(a);
  drop(b);
  EXPECT_EQ(topPanel()->followerScore, 10);
  EXPECT_EQ(record.FollowerScore, 10) << "the record changes at the match, as before";
  frame();
  EXPECT_LT(shown(), 10) << "the figure counts up";
  std::vector<int> seen{shown()};
  for (int i = 0; i < 5; ++i) {
    frame();
    seen.push_back(shown());
  }
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.back(), 0);
  EXPECT_LT(seen.back(), 10) << "0.1 s into a 0.4 s count";

  drop(c);
  drop(d);  // a combo match: +14 while the first count runs
  ASSERT_EQ(record.FollowerScore, 24);
  const int from = shown();
  for (int i = 0; i < 15; ++i) {
    frame();
    EXPECT_GE(shown(), from);
    EXPECT_LE(shown(), 24);
  }
  EXPECT_LT(shown(), 24) << "still counting 0.3 s in";
  frames(5);
  EXPECT_EQ(shown(), record.FollowerScore) << "0.4 s after the second match";
  runFor(1.0f);
  EXPECT_EQ(topPanel()->followerText->text, "24");
}

TEST_F(UI_TopPanelTest, PauseButtonStopsPlayAndTheStartStepStaysAway) {
  load();
  addPair(0, 0, -2.0f);
  frame();
  tap(pauseButton());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(stage()->startGame);
  EXPECT_TRUE(topPanel()->PausePanel->activeSelf());
  const float left = timer()->timeLeft;
  runFor(0.5f);
  EXPECT_FALSE(stage()->startGame) << "no physics step runs while paused";
  EXPECT_FLOAT_EQ(timer()->timeLeft, left);
}

}  // namespace
}  // namespace tp::test
