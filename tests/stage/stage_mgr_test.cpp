// The stage controller on a bare stage: the start step, the clear and fail
// decision on every physics step, and removing matched pairs.

#include <ostream>
#include <vector>

#include "engine/audio/audio_source.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

using StageMgrTest = StageWorld;

// The tests bring a stage into a state through its public fields, run a few 0.02 s frames and read
// back panels, flags and time scale. Two flags matter throughout: startGame says that play is
// running, and isPlay says that the stage is not yet decided. Both the start step and the clear or
// fail decision belong to the physics step, so neither happens at time scale 0. The decision and
// the removal of pairs are run from tables of cases. A sound counts as playing here when an
// AudioSource sits on an object of the given name.
bool soundPlaying(const std::string& name) {
  for (auto* s : FindObjectsOfType<AudioSource>()) {
    if (s->gameObject()->name() == name) return true;
  }
  return false;
}

TEST_F(StageMgrTest, PanelsPressesAndCountdownWaitForTheStartDelay) {
  BareStageDef def;
  def.waitTime = 0.3f;
  load(def);
  // Without a pair the stage would be cleared in its start step, and the checks after the delay
  // would see a decided stage.
  auto [a, b] = addPair(0, 0, -2.0f);
  frames(13);  // 0.26 s
  EXPECT_FALSE(stage()->startGame);
  EXPECT_FALSE(stage()->TopStagePanel->activeSelf());
  EXPECT_FALSE(stage()->BottomStagePanel->activeSelf());
  EXPECT_FALSE(stage()->isPeopleMoving);
  EXPECT_FLOAT_EQ(timer()->timeLeft, def.tuning.timeLimit) << "the countdown waits too";
  // Called directly, with no pointer involved, so it is the character itself that must refuse the
  // press.
  a->OnPointerDown({});
  EXPECT_EQ(a->transform().localScale(), glm::vec3(1.0f)) << "a press before play is ignored";

  frames(4);  // 0.34 s
  EXPECT_TRUE(stage()->startGame);
  // 17 frames are 0.34 s, which takes the 0.3 s delay to about -0.04.
  EXPECT_LT(stage()->waitTime, 0.0f) << "the delay keeps falling after the start step";
  EXPECT_TRUE(stage()->TopStagePanel->activeSelf());
  EXPECT_TRUE(stage()->BottomStagePanel->activeSelf());
  EXPECT_TRUE(stage()->isPeopleMoving);
  EXPECT_LT(timer()->timeLeft, def.tuning.timeLimit);
  (void)b;
}

TEST_F(StageMgrTest, AStageWithoutPairsIsClearedInItsStartStep) {
  load();
  // One frame is enough for both the start step and the decision, since an empty list counts as
  // all matched.
  frame();
  EXPECT_TRUE(stage()->TopStagePanel->activeSelf());
  EXPECT_TRUE(stage()->BottomStagePanel->activeSelf());
  EXPECT_TRUE(stage()->AdPanel->activeSelf());
  EXPECT_FALSE(stage()->isPlay);
  EXPECT_FALSE(stage()->FailPanel->activeSelf());
}

// One physics step after play has started, from a given state.
struct DecisionCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // Zero empties the list before the step under test; any other value leaves the pair the test has
  // added.
  int pairs;
  // This and isPlay are forced just before the step: stopTimer true means the time is up, isPlay
  // false that the stage is already decided.
  bool stopTimer;
  bool isPlay;
  // Expected after the step, like failPanel. No case has both true.
  bool adPanel;
  bool failPanel;
};
// GoogleTest prints a failing case through this; without it the struct would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& o, const DecisionCase& c) {
  return o << c.name;
}

class StageMgrDecision : public StageWorld, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(StageMgrDecision, OneStepOpensAtMostOnePanel) {
  const DecisionCase& c = GetParam();
  load();
  // Play starts with a pair on the stage; a case without pairs loses it
  // before the step under test, as a match does.
  addPair(0, 0, -2.0f);
  frame();
  ASSERT_TRUE(stage()->startGame);
  ASSERT_FALSE(stage()->AdPanel->activeSelf());
  if (c.pairs == 0) stage()->items.clear();
  stage()->stopTimer = c.stopTimer;
  stage()->isPlay = c.isPlay;
  frame();
  EXPECT_EQ(stage()->AdPanel->activeSelf(), c.adPanel);
  EXPECT_EQ(stage()->FailPanel->activeSelf(), c.failPanel);
  // Play stays undecided only if it was so before and no panel opened. An isPlay that starts false
  // is never set back to true by the step.
  EXPECT_EQ(stage()->isPlay, c.isPlay && !c.adPanel && !c.failPanel);
  // Failing stops time, clearing does not.
  EXPECT_EQ(Time::timeScale(), c.failPanel ? 0.0f : 1.0f);
  // The fail test stops play; so does the multiplier screen as it opens.
  EXPECT_EQ(stage()->startGame, !c.failPanel && !c.adPanel);
  EXPECT_EQ(soundPlaying("GameClearSound"), c.failPanel) << "the fail sound plays under that name";
}

// The two decided cases repeat an empty list and a stopped timer with isPlay false, and then
// neither may open a panel.
INSTANTIATE_TEST_SUITE_P(StageMgrTest, StageMgrDecision,
                         ::testing::Values(DecisionCase{"AllMatchedClears", 0, false, true, true, false},
                                           DecisionCase{"TimeUpWithItemsFails", 2, true, true, false, true},
                                           DecisionCase{"ItemsAndTimeLeftPlayOn", 2, false, true, false, false},
                                           DecisionCase{"DecidedStageClearsNoMore", 0, false, false, false, false},
                                           DecisionCase{"DecidedStageFailsNoMore", 1, true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageMgrTest, AFailedStageFreezesAndMoreTimeLetsItClearLater) {
  load();
  addPair(0, 0, -2.0f);
  frame();
  // Stands for the countdown reaching its end, so the test need not wait for it.
  stage()->stopTimer = true;
  frame();
  ASSERT_TRUE(stage()->FailPanel->activeSelf());
  // Every physics step lowers waitTime, even after the start, so a value that holds for 25 frames
  // shows that no step was run.
  const float wait = stage()->waitTime;
  runFor(0.5f);
  EXPECT_FLOAT_EQ(stage()->waitTime, wait) << "no physics step runs while time stands";
  EXPECT_FALSE(stage()->startGame) << "so the start step does not run again either";

  // The more-time reward: play resumes with the items left.
  stage()->FailPanel->setActive(false);
  stage()->isPlay = true;
  stage()->startGame = true;
  // Left true, it would fail the stage again in the next step, now that isPlay is back.
  stage()->stopTimer = false;
  timer()->timeLeft += 60.0f;
  // Without this no physics step would run, and the removal below could not lead to a clear.
  Time::setTimeScale(1.0f);
  frames(3);
  EXPECT_TRUE(stage()->isPlay);
  // This was the only pair, so the next step finds the list empty.
  stage()->RemoveObjects(0);
  frame();
  EXPECT_TRUE(stage()->AdPanel->activeSelf());
  EXPECT_FALSE(stage()->FailPanel->activeSelf());
}

TEST_F(StageMgrTest, StoppingPlayWithTimeRunningRunsTheStartStepAgain) {
  load();
  addPair(0, 0, -2.0f);
  frame();
  // On an undecided stage startGame does not stay false by itself while time runs: the next step
  // sets it and opens the panels again. Whatever stops play has to stop time as well, as the pause
  // button does.
  stage()->startGame = false;
  stage()->isPeopleMoving = false;
  stage()->TopStagePanel->setActive(false);
  stage()->BottomStagePanel->setActive(false);
  frame();
  EXPECT_TRUE(stage()->startGame);
  EXPECT_TRUE(stage()->isPeopleMoving);
  EXPECT_TRUE(stage()->TopStagePanel->activeSelf());
  EXPECT_TRUE(stage()->BottomStagePanel->activeSelf());
}

// Which pairs stay in `items`, in order, when one id is removed.
struct RemoveCase {
  const char* name;
  std::vector<int> ids;  // pair ids of the items, in list order
  int removed;
  std::vector<int> left;
};
std::ostream& operator<<(std::ostream& o, const RemoveCase& c) {
  return o << c.name;
}

class StageMgrRemove : public StageWorld, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(StageMgrRemove, RemovesEveryEntryOfThePairAndKeepsTheOrder) {
  const RemoveCase& c = GetParam();
  load();
  // The stage has no pairs yet, so this frame already decides it. No further frame runs before the
  // check, and the list is changed by RemoveObjects alone.
  frame();
  stage()->items.clear();
  std::vector<Ref<Items>> made;
  for (size_t i = 0; i < c.ids.size(); i += 2) {
    auto [a, b] = addPair(c.ids[i], c.ids[i], -3.0f + static_cast<float>(i));
    made.emplace_back(a);
    made.emplace_back(b);
  }
  // Lay the list out in the order of the case.
  stage()->items.clear();
  std::vector<size_t> used(made.size(), 0);
  for (int id : c.ids) {
    for (size_t k = 0; k < made.size(); ++k) {
      // An item is taken once, so equal ids get different twins: for 0, 0 the second search passes
      // over the first item and takes the next.
      if (!used[k] && made[k]->id == id) {
        stage()->items.push_back(made[k]);
        used[k] = 1;
        break;
      }
    }
  }
  stage()->RemoveObjects(c.removed);
  std::vector<int> left;
  for (auto& r : stage()->items) left.push_back(r->id);
  EXPECT_EQ(left, c.left);
}

// An id that no entry has, such as 7, must leave the list untouched, and removing the only pair
// must leave it empty.
INSTANTIATE_TEST_SUITE_P(StageMgrTest, StageMgrRemove,
                         ::testing::Values(RemoveCase{"AdjacentTwins", {0, 0, 1, 1}, 0, {1, 1}},
                                           RemoveCase{"TwinsApart", {1, 0, 2, 0, 1, 2}, 0, {1, 2, 1, 2}},
                                           RemoveCase{"LastPair", {3, 3}, 3, {}},
                                           RemoveCase{"UnknownId", {0, 0, 1, 1}, 7, {0, 0, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageMgrTest, RemovedItemsLeaveTheListAtOnceAndTheirObjectsHalfASecondLater) {
  load();
  auto [a, b] = addPair(0, 0, -2.0f);
  addPair(1, 1, 2.0f);
  frame();
  // These can still be tested once the objects are gone, which the plain pointers cannot.
  Ref<Items> first = a, second = b;
  stage()->RemoveObjects(0);
  EXPECT_EQ(stage()->items.size(), 2u);
  // The checks stand one frame to either side of 0.5 s, since rounding could tip a check at
  // exactly 25 frames either way.
  frames(24);  // 0.48 s
  EXPECT_TRUE(first && second) << "still standing before the delay is over";
  frames(2);  // 0.52 s
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
}

}  // namespace
}  // namespace tp::test
