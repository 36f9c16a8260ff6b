// A stage from load to decision: the timeline, matching, the combo, the
// countdown and the panels, through the real scene and real pointer input.

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "screens/ui_bottom_panel.h"
#include "screens/ui_top_panel.h"
#include "screens/ui_tutorial.h"
#include "stage/combo_system.h"
#include "stage/timer.h"
#include "tests/play/stage_fixture.h"

namespace tp::test {
namespace {

using StagePlay = StageScenario;

TEST_F(StagePlay, PairsAppearAtThreeAndAHalfSecondsAndPlayStartsAtNine) {
  load(1);
  // Negative means not seen yet, and both times are written only once.
  double pairsAt = -1.0, playAt = -1.0;
  bool pressTakenEarly = false;
  // 500 frames are ten seconds, one more than play should need, so a stage that never starts ends
  // the loop and fails on playAt.
  for (int i = 0; i < 500 && playAt < 0.0; ++i) {
    if (pairsAt < 0.0 && !stage()->items.empty()) pairsAt = rt_->time().time;
    if (!stage()->startGame) {
      EXPECT_FALSE(stage()->TopStagePanel->activeSelf());
      EXPECT_FALSE(stage()->BottomStagePanel->activeSelf());
    }
    // pairsAt being set means the list has a front item, and five seconds lies well between the
    // pairs appearing and play starting.
    if (pairsAt >= 0.0 && !pressTakenEarly && rt_->time().time > 5.0) {
      // A press before play starts changes nothing.
      Items* item = stage()->items.front().get();
      const glm::vec2 p = reachable(item);
      rt_->input().pressPointer(p);
      frame();
      // Full size one frame after the press shows the character was not picked up.
      EXPECT_EQ(item->transform().localScale(), glm::vec3(1.0f));
      // Let go here so that no press is still held when play begins.
      rt_->input().releasePointer(p);
      pressTakenEarly = true;
    }
    frame();
    if (stage()->startGame && playAt < 0.0) playAt = rt_->time().time;
  }
  // 3.5 s is frame 175 and 9 s is frame 450. The tolerance is far below the 0.02 s of a frame, so
  // being one frame early or late fails.
  EXPECT_NEAR(pairsAt, 3.5, 0.001) << "the spawner's wait counts from game time 0";
  EXPECT_NEAR(playAt, 9.0, 0.001);
  EXPECT_EQ(stage()->items.size(), 2u * static_cast<size_t>(stage()->spawnIndex));
  EXPECT_TRUE(stage()->TopStagePanel->activeSelf());
  EXPECT_TRUE(stage()->BottomStagePanel->activeSelf());
  EXPECT_TRUE(stage()->isPeopleMoving);
}

TEST_F(StagePlay, TwinsMatchAndQuickMatchesBuildACombo) {
  load(5);
  runUntilPlay();
  auto* top = rt_->findObjectOfType<UI_TopPanel>();
  auto* combo = rt_->findObjectOfType<ComboSystem>();
  // Followers gained by the first, second and third match of one combo, so the panel should read
  // 10, 24 and 45.
  const std::vector<int> gains = {10, 14, 21};
  int expected = 0;
  for (int id = 0; id < 3; ++id) {
    auto [first, second] = pair(id);
    ASSERT_TRUE(first && second);
    // A carry takes seven frames, 0.14 s, plus up to five if the character has to be moved into
    // view. That keeps the three matches close enough together to count as one combo.
    carry(first, zonePoint());
    ASSERT_TRUE(runUntil([&] { return zone()->PlaceObjects.size() == 1; }))
        << "the first of pair " << id << " waits at PointA; it is at " << first->transform().position().x << ","
        << first->transform().position().y << "," << first->transform().position().z << " scale "
        << first->transform().localScale().x << " effect " << first->itemEffect << " zone "
        << zone()->PlaceObjects.size();
    // A waiting character is shrunk to three quarters, which sets it apart from one walking the
    // floor.
    EXPECT_EQ(first->transform().localScale(), glm::vec3(0.75f));
    // The waiting twin is still in the list at this point, so a match takes two off this count.
    const size_t before = stage()->items.size();
    carry(second, zonePoint());
    ASSERT_TRUE(runUntil([&] { return stage()->items.size() == before - 2; }));
    expected += gains[static_cast<size_t>(id)];
    EXPECT_EQ(top->followerScore, expected);
    EXPECT_EQ(combo->currentCombo, id + 1);
    // The log gives the combo as it was before this match, one less than the currentCombo checked
    // above.
    EXPECT_TRUE(Debug::hasLine(fmt::format("ComboCount : {0} Score : {1}", id, gains[static_cast<size_t>(id)])));
  }
}

TEST_F(StagePlay, WrongCharacterIsThrownBackAndTheFirstKeepsWaiting) {
  load(5);
  runUntilPlay();
  auto [first, twin] = pair(0);
  auto [other, unused] = pair(1);
  carry(first, zonePoint());
  ASSERT_TRUE(runUntil([&] { return zone()->PlaceObjects.size() == 1; }));
  carry(other, zonePoint());
  // The wait ends on the very frame that logs the mismatch, so the velocity read below is still
  // that of the throw, before gravity or a landing changes it.
  ASSERT_TRUE(runUntil([&] { return Debug::hasLine("SetObject nothing match"); }));
  EXPECT_EQ(other->transform().localScale(), glm::vec3(1.0f));
  const glm::vec3 v = other->gameObject()->getComponent<Rigidbody>()->velocity();
  // Up and towards +z, the side of the back wall, is the way from the zone to the floor.
  EXPECT_GT(v.y, 0.0f);
  EXPECT_GT(v.z, 0.0f);
  EXPECT_NE(FindObjectOfType<AudioSource>(), nullptr);
  bool failSound = false;
  for (auto* s : FindObjectsOfType<AudioSource>()) failSound |= s->gameObject()->name() == "MatchFailSound";
  EXPECT_TRUE(failSound);
  // ASSERT, since the next line indexes the list. One entry that is still the first character
  // means the wrong one neither joined it nor took its place.
  ASSERT_EQ(zone()->PlaceObjects.size(), 1u);
  EXPECT_EQ(zone()->PlaceObjects[0].get(), first->gameObject());
  (void)twin;
  (void)unused;
}

TEST_F(StagePlay, WaitingCharacterDraggedOutFreesTheSlot) {
  load(5);
  runUntilPlay();
  auto [first, twin] = pair(0);
  carry(first, zonePoint());
  ASSERT_TRUE(runUntil([&] { return zone()->PlaceObjects.size() == 1; }));
  // World point (0, 0, 2) lies on the floor, clear of the zone.
  carry(first, screenOf({0.0f, 0.0f, 2.0f}));
  EXPECT_TRUE(runUntil([&] { return zone()->PlaceObjects.empty(); }));
  EXPECT_TRUE(runUntil([&] { return first->transform().localScale() == glm::vec3(1.0f); }))
      << "the resize area makes it walk again";
  (void)twin;
}

TEST_F(StagePlay, ComboWindowShrinksToTheFloorHoldsAndIsRestored) {
  load(5);
  runUntilPlay();
  auto* combo = rt_->findObjectOfType<ComboSystem>();
  // Read before the first combo call, because IsCombo changes comboTimer itself.
  const float base = stage()->comboTimer;
  const float floor = stage()->minComboTimer;
  const float step = stage()->downComboTimer;
  std::vector<float> windows;
  for (int k = 0; k < 12; ++k) {
    // Called directly with no frame in between, so the combo cannot run out while the window
    // shrinks.
    combo->IsCombo(true);
    windows.push_back(stage()->comboTimer);
  }
  EXPECT_FLOAT_EQ(windows[0], base - step);
  EXPECT_FLOAT_EQ(windows.back(), floor);
  // The last value alone could be the first to arrive at the floor; two in a row show that it
  // stays there.
  EXPECT_FLOAT_EQ(windows[windows.size() - 2], floor) << "it holds at the floor";
  // It may overshoot the floor once, by less than a step; the next match lifts it to the floor.
  for (float w : windows) EXPECT_GT(w, floor - step);
  // The window now equals the floor, so running that long plus five frames lets the combo lapse.
  runFor(floor + 0.1f);
  EXPECT_EQ(combo->currentCombo, 0);
  EXPECT_FLOAT_EQ(stage()->comboTimer, base);
}

TEST_F(StagePlay, CountdownTurnsRedAndRunningOutFailsTheStage) {
  load(1);
  runUntilPlay();
  auto* timer = rt_->findObjectOfType<Timer>();
  Image* bar = timer->gameObject()->getComponent<Image>();
  const float limit = stage()->gameTimer;
  // This leaves 40 % of the time, and the next run brings it to 25 %, so the two checks stand on
  // either side of the 30 % mark without depending on the exact frame.
  runFor(limit * 0.6f);
  EXPECT_FLOAT_EQ(bar->color.g, 215.0f / 255.0f) << "fresh green above 30 %";
  runFor(limit * 0.15f);
  EXPECT_EQ(bar->color, glm::vec4(1, 0, 0, 1)) << "red below 30 %";
  // A quarter of the limit is left, so a whole limit is ample time for the panel to open.
  ASSERT_TRUE(runUntil([&] { return stage()->FailPanel->activeSelf(); }, limit));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(stage()->startGame);
  EXPECT_FALSE(stage()->isPlay);
  // Frames go on being run for another second after the stage has failed, so an unchanged waitTime
  // shows that it is the stage that stands still and not the test.
  const float wait = stage()->waitTime;
  runFor(1.0f);
  EXPECT_FLOAT_EQ(stage()->waitTime, wait) << "no physics step runs any more";
}

TEST_F(StagePlay, TutorialCountdownNeverRuns) {
  load(0);
  runUntilPlay();
  auto* timer = rt_->findObjectOfType<Timer>();
  const float left = timer->timeLeft;
  // 150 frames, long enough for a running countdown to show in both the time left and the bar.
  runFor(3.0f);
  EXPECT_FLOAT_EQ(timer->timeLeft, left);
  EXPECT_FLOAT_EQ(timer->gameObject()->getComponent<Image>()->fillAmount(), 1.0f);
}

// The tutorial's hint waits out the start delay and shows right after play starts.
TEST_F(StagePlay, TheTutorialHintComesRightAfterPlayStarts) {
  // The record has to be on disk before load, since the stage reads it as it loads.
  savePosts(0);
  load(0);
  runUntilPlay();
  auto* tutorial = rt_->findObjectOfType<UI_Tutorial>();
  ASSERT_NE(tutorial, nullptr);
  GameObject* hint = tutorial->transform().getChild(0)->gameObject();
  // Checked on the frame play starts, so the hint must still be hidden then and appear within the
  // second that follows.
  EXPECT_FALSE(hint->activeSelf());
  runFor(1.0f);
  EXPECT_TRUE(hint->activeSelf());
}

TEST_F(StagePlay, OnlyTheTutorialStageHasTheTutorial) {
  savePosts(1);
  load(1);
  EXPECT_EQ(rt_->findObjectOfType<UI_Tutorial>(), nullptr);
}

TEST_F(StagePlay, ClearOpensTheRewardScreenOnceAndBothTestsGoQuiet) {
  load(1);
  runUntilPlay();
  while (!stage()->items.empty()) stage()->RemoveObjects(stage()->items.front()->id);
  // The pairs were removed directly, with no zone and no frame in between, so the stage gets its
  // first chance to notice the empty list here.
  frame();
  frame();
  EXPECT_TRUE(stage()->AdPanel->activeSelf());
  EXPECT_FALSE(stage()->isPlay);
  // Closed by hand so that a second firing would show by opening it again. Running past the whole
  // game timer then also shows that the countdown cannot fail a stage already cleared.
  stage()->AdPanel->setActive(false);
  runFor(stage()->gameTimer + 1.0f);
  EXPECT_FALSE(stage()->AdPanel->activeSelf()) << "the clear test fires once";
  EXPECT_FALSE(stage()->FailPanel->activeSelf());
}

struct LabelCase {
  // Serves both as the number of posts in the saved record and as the number of the scene that is
  // loaded.
  int posts;
  const char* label;
};
class PanelLabels : public StageScenario, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(PanelLabels, BottomPanelNamesThePostAndCountsPairs) {
  savePosts(GetParam().posts);
  load(GetParam().posts);
  runUntilPlay();
  frame();
  auto* bottom = rt_->findObjectOfType<UI_BottomPanel>();
  // The label counts the post being made, one more than those published: 4 gives "Post 5". With
  // the largest 32-bit count the sum no longer fits in an int, and the label must still be right.
  EXPECT_EQ(bottom->PostCount->text, GetParam().label);
  EXPECT_EQ(rt_->findObjectOfType<UI_TopPanel>()->userNameText->text, "@ lunoxa");
  // Seven live characters show three pairs.
  stage()->items.pop_back();
  const size_t live = stage()->items.size();
  frame();
  // Integer division drops the odd character, as one without its twin is not a pair: 7 / 2 is 3.
  EXPECT_EQ(bottom->needCount->text, std::to_string(live / 2));
}
INSTANTIATE_TEST_SUITE_P(StagePlay, PanelLabels,
                         ::testing::Values(LabelCase{0, "Tutorial Stage!"}, LabelCase{4, "Post 5"},
                                           LabelCase{2147483647, "Post 2147483648"}),
                         [](const auto& info) { return "Posts" + std::to_string(info.param.posts); });

TEST_F(StagePlay, PauseButtonStopsTimeAndShowsThePauseScreen) {
  load(1);
  runUntilPlay();
  frame();
  GameObject* button = nullptr;
  // The button is looked up by name among the children of the panel's first child, so its place in
  // the row does not matter.
  for (Transform* t : stage()->TopStagePanel->transform().getChild(0)->children()) {
    if (t->gameObject()->name() == "PauseButton") button = t->gameObject();
  }
  ASSERT_NE(button, nullptr);
  // Press and release fall on the same point with a frame between them, so the interface sees each
  // in a frame of its own, as with a real tap.
  const glm::vec2 p = rt_->system<UiSystem>().screenPointOf(*button);
  rt_->input().pressPointer(p);
  frame();
  rt_->input().releasePointer(p);
  frame();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(stage()->startGame);
  auto* top = rt_->findObjectOfType<UI_TopPanel>();
  EXPECT_TRUE(top->PausePanel->activeSelf());
}

TEST_F(StagePlay, TwoBubblesStayEvenAfterAQuickRunOfMatches) {
  load(10);
  runUntilPlay();
  Transform* area = stage()->TopStagePanel->transform().getChild(1);
  // The area is fetched by index, so its name is checked first; otherwise the counts below could
  // be those of another part of the panel.
  ASSERT_EQ(area->gameObject()->name(), "CommentArea");
  // Hands both twins straight to the zone, which leaves the time between matches to the runFor
  // calls alone. The pointers are used unchecked, so the stage must hold pairs 0 to 6.
  auto matchPair = [&](int id) {
    auto [a, b] = pair(id);
    zone()->SetObject(a->gameObject());
    zone()->SetObject(b->gameObject());
  };
  matchPair(0);
  // A second and a half is enough for an old bubble to finish fading before the next count.
  runFor(1.5f);
  matchPair(1);
  runFor(1.5f);
  EXPECT_EQ(area->childCount(), 2);
  matchPair(2);
  runFor(1.5f);
  EXPECT_EQ(area->childCount(), 2) << "the oldest fades out as a new one comes";
  // A quick run: each new bubble fades the oldest one not already fading, so
  // none is left behind once the fades are over.
  for (int id = 3; id < 7; ++id) {
    matchPair(id);
    // Ten frames, too short for a fade to end, so the fades of the four matches overlap.
    runFor(0.2f);
  }
  EXPECT_GT(area->childCount(), 2) << "the older ones are still fading";
  runFor(1.5f);
  EXPECT_EQ(area->childCount(), 2) << "four matches within a second leave the two newest";
}

}  // namespace
}  // namespace tp::test
