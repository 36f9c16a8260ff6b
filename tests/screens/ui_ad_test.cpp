// The multiplier screen over a bare stage: the pointer's stop rule, the label,
// the post booked at once, and the like entry booked exactly once.

#include "core/game_manager.h"
#include "engine/adsdk/ad_types.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/ui_ad.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

class MultiplierScreen : public StageWorld {
 protected:
  void reward() { stage()->HandleUserEarnedReward(AdInfo{}, Reward{}); }
  RectTransform* pointer() { return ad()->movePoint->rectTransform(); }
  void placePointer(float x) {
    glm::vec3 p = pointer()->worldPosition();
    p.x = x;
    pointer()->setWorldPosition(p);
  }
};

TEST_F(MultiplierScreen, ResultIsTheFirstZoneWhoseBoundaryLiesStrictlyBeyondThePointer) {
  saveRecord(1);
  load();
  clearStage();
  ad()->point = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
  struct Case {
    float x;
    int result;
  };
  for (const Case& c : {Case{-9.0f, 0}, Case{0.999f, 0}, Case{1.0f, 1}, Case{2.5f, 2}, Case{4.0f, 4}, Case{4.99f, 4},
                        Case{5.0f, 5}, Case{7.0f, 5}}) {
    ad()->result = 5;
    placePointer(c.x);
    ad()->GetResult();
    EXPECT_EQ(ad()->result, c.result) << "pointer at " << c.x;
  }
}

TEST_F(MultiplierScreen, ALongFrameStopsThePointerWithTheResultTakenBeforeItsMove) {
  saveRecord(1);
  load();
  clearStage();
  ASSERT_TRUE(runUntil([&] { return ad()->running(); }, 2.0f));
  const float zone1 = (ad()->point[0] + ad()->point[1]) * 0.5f;
  ad()->speedDecrease = 5.0f;  // one long frame is enough to stop
  ad()->Run();
  placePointer(zone1);
  rt_->frame(0.3f);
  EXPECT_FALSE(ad()->running());
  EXPECT_EQ(ad()->result, 1);
  // The stopping frame still moves, with the speed that has just turned
  // negative, for the whole of its long frame, and no further than the line.
  EXPECT_LT(ad()->currentSpeed(), 0.0f);
  const float moved = std::max(ad()->minMaxMovePoint.first, zone1 + ad()->currentSpeed() * 0.3f * 60.0f);
  EXPECT_NEAR(pointer()->worldPosition().x, moved, 1e-4f);
}

TEST_F(MultiplierScreen, PointerSlidesSlowsAndStopsInAZoneThatLabelsTheAdButton) {
  saveRecord(1);
  load();
  clearStage(120);
  EXPECT_EQ(ad()->adText->text, "Get X?");
  EXPECT_FALSE(ad()->ADButton->interactable());
  ASSERT_TRUE(runUntil([&] { return ad()->running(); }, 2.0f));
  EXPECT_TRUE(ad()->ClearPanel->activeSelf());
  EXPECT_TRUE(ad()->ClearParticle->activeSelf());
  const float start = pointer()->worldPosition().x;
  frame();
  // A 50th of a second: 1.2 steps of a 60th.
  EXPECT_NEAR(pointer()->worldPosition().x - start, ad()->speed * kFrame * 60.0f, 0.01f);
  // No figure shows while the heart slides, so none can drop.
  for (int i = 0; i < 20 && ad()->running(); ++i) {
    frame();
    EXPECT_EQ(ad()->adText->text, "Get X?");
  }
  ASSERT_TRUE(runUntil([&] { return !ad()->running(); }, 10.0f));
  ASSERT_GE(ad()->result, 0);
  ASSERT_LE(ad()->result, 4);
  frame();
  EXPECT_TRUE(ad()->ADButton->interactable());
  // Every zone's label, filled with the stage's followers times its multiplier.
  const char* labels[] = {"Get X2\n<size=30>240</size>", "Get X4\n<size=30>480</size>", "Get X5\n<size=30>600</size>",
                          "Get X4\n<size=30>480</size>", "Get X2\n<size=30>240</size>"};
  for (int zone = 0; zone < 5; ++zone) {
    ad()->result = zone;
    frame();
    EXPECT_EQ(ad()->adText->text, labels[zone]);
  }
}

TEST_F(MultiplierScreen, ThePostIsBookedAndSavedTheMomentTheScreenOpens) {
  saveRecord(2);
  load();
  clearStage();
  EXPECT_EQ(record()->Posts, 3);
  EXPECT_EQ(saved()["Posts"], 3);
  EXPECT_FALSE(stage()->startGame);
  // The sequence ends with the crowd standing still and one log line.
  runFor(6.5f);
  EXPECT_FALSE(stage()->isPeopleMoving);
  EXPECT_TRUE(Debug::hasLine("Score : 120, TotalScore : 0"));
}

TEST_F(MultiplierScreen, DeclineBooksThePlainCountSavesAndIgnoresALateReward) {
  saveRecord(1);
  load();
  clearAndStop(120);
  tap(named(stage()->AdPanel.get(), "NoThankButton"));
  EXPECT_FALSE(stage()->AdPanel->activeSelf());
  EXPECT_TRUE(stage()->ClearPanel->activeSelf());
  EXPECT_EQ(record()->LikeScore, std::vector<int>({10, 120}));
  // Saved at once: quitting now keeps one like entry per post.
  EXPECT_EQ(saved()["LikeScore"], nlohmann::json::array({10, 120}));
  EXPECT_EQ(saved()["Posts"], 2);

  stage()->isClear = true;  // an ad asked for earlier pays out late
  reward();
  ad()->OnNoThank();
  EXPECT_EQ(record()->LikeScore, std::vector<int>({10, 120}));
  EXPECT_TRUE(stage()->ClearPanel->activeSelf());
}

struct RewardCase {
  int result;
  int likes;
};
class MultiplierReward : public MultiplierScreen, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(MultiplierReward, BooksTheZonesMultipleOnceAndSaves) {
  const RewardCase c = GetParam();
  saveRecord(1);
  load();
  clearAndStop(120);
  ad()->result = c.result;
  ad()->OnClickAD();
  EXPECT_TRUE(stage()->isClear);
  reward();
  reward();  // a second event for the same ad
  EXPECT_EQ(record()->LikeScore, std::vector<int>({10, c.likes}));
  EXPECT_EQ(saved()["LikeScore"], nlohmann::json::array({10, c.likes}));
  EXPECT_FALSE(stage()->AdPanel->activeSelf());
  EXPECT_TRUE(stage()->ClearPanel->activeSelf());
}

// Zone 1 pays x4, zone 2 x5, zone 4 x2; a pointer that stopped in no zone pays the plain count.
INSTANTIATE_TEST_SUITE_P(Zones, MultiplierReward,
                         ::testing::Values(RewardCase{1, 480}, RewardCase{2, 600}, RewardCase{4, 240},
                                           RewardCase{5, 120}));

// An app killed while the player chooses keeps one like entry per post: the
// plain count is saved with the raised post, and the choice replaces it.
TEST_F(MultiplierScreen, TheRaisedPostIsSavedWithItsPlainLikeEntry) {
  saveRecord(1);
  load();
  clearAndStop(50);
  EXPECT_EQ(saved()["Posts"], 2);
  EXPECT_EQ(saved()["LikeScore"], nlohmann::json::array({10, 50}));
  tap(named(stage()->AdPanel.get(), "NoThankButton"));
  EXPECT_EQ(record()->LikeScore, std::vector<int>({10, 50}));
  EXPECT_EQ(saved()["LikeScore"], nlohmann::json::array({10, 50}));
}

TEST_F(MultiplierScreen, ARecordMissingLikeEntriesIsPaddedBeforeTheAppend) {
  saveRecord(3);
  load();
  clearAndStop(50);
  // Posts is raised to 4 and saved; the record in hand has lost its like
  // entries (the load repairs a short file, but not this).
  record()->LikeScore.clear();
  Debug::clearCapture();
  tap(named(stage()->AdPanel.get(), "NoThankButton"));
  EXPECT_EQ(record()->LikeScore, std::vector<int>({0, 0, 0, 50}));
  EXPECT_EQ(saved()["LikeScore"], nlohmann::json::array({0, 0, 0, 50}));
  int padLines = 0;
  for (const std::string& line : Debug::capturedTexts()) padLines += line.find("padded") != std::string::npos;
  EXPECT_EQ(padLines, 1);
}

TEST_F(MultiplierScreen, TheScreenTakesEveryPressSoThePauseButtonCannotBeReached) {
  saveRecord(1);
  load();
  clearStage();
  tap(named(stage()->TopStagePanel.get(), "PauseButton"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(topPanel()->PausePanel->activeSelf());
}

}  // namespace
}  // namespace tp::test
