// Game time, time scale, waits and delayed work.

#include <gtest/gtest.h>

#include "tests/engine/runtime/spy.h"

namespace tp::test {
namespace {

// A frame adds its scaled time to an accumulator that pays for 0.02 s physics steps. Stopping time
// inside a step must also discard what is left there, or the later frame would run the old steps
// as well.
TEST(Time, StepThatStopsTimeDropsTheFramesRemainingSteps) {
  Runtime rt;
  struct Stopper final : Component {
    int steps = 0;
    void FixedUpdate() override {
      // The first frame takes one step, so the count reaches 2 in the first of the five steps the
      // 0.1 s frame has paid for; the other four must not run.
      if (++steps == 2) Time::setTimeScale(0.0f);
    }
  };
  auto* s = GameObject::create("S")->addComponent<Stopper>();
  rt.frame(0.02f);  // one step
  rt.frame(0.1f);   // would be five steps; the first stops time
  EXPECT_EQ(s->steps, 2);
  Time::setTimeScale(1.0f);
  rt.frame(0.02f);
  EXPECT_EQ(s->steps, 3) << "the accumulator was emptied, so no backlog runs";
}

TEST(Time, HeldGameTimeStandsStillAndKeepsTheGamesTimeScale) {
  Runtime rt;
  struct Stepper final : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* s = GameObject::create("S")->addComponent<Stepper>();
  rt.frame(0.02f);
  ASSERT_EQ(s->steps, 1);
  // The hold is separate from the time scale: game time and physics stop, while the unscaled delta
  // keeps following the frames.
  rt.holdGameTime();
  Time::setTimeScale(0.5f);  // the game may change its scale while held
  for (int i = 0; i < 10; ++i) rt.frame(0.02f);
  EXPECT_EQ(s->steps, 1) << "no physics step while held";
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
  // Only the frame before the hold counts; the ten held frames add nothing.
  EXPECT_NEAR(Time::time(), 0.02f, 1e-6);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "the scale stays the game's own";
  rt.releaseGameTime();
  // At the scale of 0.5 set during the hold, 0.04 s becomes 0.02 s of game time, which is exactly
  // one step.
  rt.frame(0.04f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f) << "released, the game's scale applies";
  EXPECT_EQ(s->steps, 2);
}

TEST(Time, FrameTimeIsClampedAndScaled) {
  Runtime rt;
  rt.frame(2.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
  Time::setTimeScale(0.5f);
  rt.frame(0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  // The first frame adds its clamped third of a second at scale 1, the second adds 0.1 * 0.5 =
  // 0.05.
  EXPECT_NEAR(Time::time(), 1.0f / 3.0f + 0.05f, 1e-6);
}

TEST(Time, GameTimeWaitsStandStillAtTimeScaleZeroRealTimeWaitsGoOn) {
  Runtime rt;
  struct Waiter final : Component {
    bool game = false, real = false;
    Routine coGame() {
      co_await WaitForSeconds{0.5f};
      game = true;
    }
    Routine coReal() {
      co_await WaitForSecondsRealtime{0.5f};
      real = true;
    }
  };
  auto* w = GameObject::create("W")->addComponent<Waiter>();
  w->StartCoroutine(w->coGame());
  w->StartCoroutine(w->coReal());
  Time::setTimeScale(0.0f);
  // One second of real time, twice the length of either wait, so only the stopped game clock can
  // hold the first one back.
  for (int i = 0; i < 60; ++i) rt.frame(1.0f / 60.0f);
  EXPECT_FALSE(w->game);
  EXPECT_TRUE(w->real);
  Time::setTimeScale(1.0f);
  // Half a second of game time, the whole wait: nothing of it was used up while the scale was
  // zero.
  for (int i = 0; i < 30; ++i) rt.frame(1.0f / 60.0f);
  EXPECT_TRUE(w->game);
}

TEST(Time, DelayedDestroyAndInvokeFollowGameTime) {
  Runtime rt;
  Journal j;
  auto* parent = GameObject::create("CommentArea");
  auto* bubble = GameObject::create("Bubble");
  bubble->transform().setParent(&parent->transform());
  auto* other = GameObject::create("Other");
  other->transform().setParent(&parent->transform());
  bubble->addComponent<Spy>(&j, "bubble");
  // The delayed call belongs to the sibling, so destroying the bubble at 0.5 s does not involve
  // its owner.
  auto* caller = other->addComponent<Spy>(&j, "other");
  caller->Invoke("DoubleClick", 1.0f, [&] { j.add("DoubleClick"); });
  Destroy(bubble, 0.5f);
  // The Ref turns false once the object is destroyed, so the test can ask about the bubble without
  // touching a dead pointer.
  Ref<GameObject> bubbleRef = bubble;

  Time::setTimeScale(0.0f);
  // Two seconds of real time, longer than both delays, yet neither may run out at scale zero.
  for (int i = 0; i < 100; ++i) rt.frame(0.02f);
  EXPECT_TRUE(bubbleRef);
  EXPECT_TRUE(caller->IsInvoking("DoubleClick"));
  Time::setTimeScale(1.0f);

  for (int i = 0; i < 24; ++i) rt.frame(0.02f);
  ASSERT_TRUE(bubbleRef) << "0.48 s of game time have passed";
  EXPECT_EQ(bubble->transform().siblingIndex(), 0) << "a bubble that is fading keeps its place";
  EXPECT_EQ(parent->transform().childCount(), 2);
  // The 25th frame brings game time to 0.5 s, when the destroy falls due.
  rt.frame(0.02f);
  EXPECT_FALSE(bubbleRef);
  EXPECT_EQ(parent->transform().childCount(), 1);
  EXPECT_EQ(j.count("bubble.OnDestroy"), 1);

  // Now 49 frames, 0.98 s; the 50th reaches the one second of the Invoke.
  for (int i = 0; i < 24; ++i) rt.frame(0.02f);
  EXPECT_EQ(j.count("DoubleClick"), 0);
  rt.frame(0.02f);
  EXPECT_EQ(j.count("DoubleClick"), 1);
  EXPECT_FALSE(caller->IsInvoking("DoubleClick"));
}

TEST(Time, CancelledInvokeNeverRuns) {
  Runtime rt;
  int calls = 0;
  auto* c = GameObject::create("C")->addComponent<Spy>();
  c->Invoke("Reset", 0.1f, [&] { ++calls; });
  c->CancelInvoke("Reset");
  // 0.4 s of game time, four times the cancelled delay.
  for (int i = 0; i < 20; ++i) rt.frame(0.02f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(c->IsInvoking());
}

TEST(Time, RealTimeFollowsTheFrameTimesAsGivenGameTimeStaysClamped) {
  Runtime rt;
  struct Waiter final : Component {
    double realDoneAt = -1.0;
    Routine coReal() {
      co_await WaitForSecondsRealtime{1.5f};
      realDoneAt = Time::realtimeSinceStartup();
    }
  };
  auto* w = GameObject::create("W")->addComponent<Waiter>();
  w->StartCoroutine(w->coReal());
  rt.frame(0.02f);
  rt.frame(2.0f);  // a stall: a synced save, an ad over the game, the app in the background
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.02f);
  EXPECT_FLOAT_EQ(Time::time(), 0.02f + 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
  // The clamped clock stands at only about 0.35 s here, so a wait of 1.5 s measured by it would
  // still be pending.
  EXPECT_FLOAT_EQ(static_cast<float>(w->realDoneAt), 2.02f) << "a real-time wait ends with the wall clock";
  // A run with a fixed frame time sees real time follow the fixed step.
  for (int i = 0; i < 49; ++i) rt.frame(0.02f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 3.0f, 1e-4f);
}

// Records what a component sees when its Start runs.
struct StartProbe final : Component {
  StartProbe() = default;
  explicit StartProbe(Journal* j) : journal(j) {}
  Journal* journal = nullptr;
  // The starting values of these fields are ones a correct run must overwrite: times are negative
  // until set, and startInStep begins true, so a Start that was skipped fails the checks.
  double startTime = -1.0;
  bool startInStep = true;
  double waitEndedAt = -1.0;
  Routine coWait() {
    co_await WaitForSeconds{3.5f};
    waitEndedAt = Time::time();
  }
  void Start() override {
    startTime = Time::time();
    startInStep = Runtime::current().time().inFixedStep;
    if (journal) journal->add("probe.Start");
    // The wait begins inside Start, so it should end 3.5 s after startTime.
    StartCoroutine(coWait());
  }
  void FixedUpdate() override {
    if (journal) journal->add("probe.FixedUpdate");
  }
  void Update() override {
    if (journal) journal->add("probe.Update");
  }
};

TEST(Time, StartsAtStartUpSeeGameTimeZeroAndAWaitBegunThereEndsOnTime) {
  Runtime rt;
  Journal j;
  GameObject::create("Stepper")->addComponent<Spy>(&j, "first");
  auto* probe = GameObject::create("Probe")->addComponent<StartProbe>(&j);
  rt.frame(0.02f);
  EXPECT_EQ(probe->startTime, 0.0);
  EXPECT_FALSE(probe->startInStep);
  EXPECT_LT(j.indexOf("probe.Start"), j.indexOf("first.FixedUpdate"))
      << "every Start due comes before the frame's first physics step, whatever the creation order";
  // Counting from 1 includes the frame already run: 174 * 0.02 = 3.48 s, one frame short of the
  // wait's end.
  for (int i = 1; i < 174; ++i) rt.frame(0.02f);
  EXPECT_LT(probe->waitEndedAt, 0.0) << "3.48 s";
  rt.frame(0.02f);
  EXPECT_NEAR(probe->waitEndedAt, 3.5, 1e-4);
}

TEST(Time, ASceneLoadedLaterStartsAtTheTimeItWasLoaded) {
  Runtime rt;
  StartProbe* probe = nullptr;
  rt.scenes().add("Next", 1, [&](Runtime&) { probe = GameObject::create("Probe")->addComponent<StartProbe>(); });
  for (int i = 0; i < 50; ++i) rt.frame(0.02f);
  Scenes::LoadScene("Next");
  rt.frame(0.02f);  // the load happens at the end of this frame, at 1.02 s
  // The probe is created by the scene's build function, so it stays null until the load has
  // happened.
  ASSERT_NE(probe, nullptr);
  rt.frame(0.02f);
  EXPECT_NEAR(probe->startTime, 1.02, 1e-4) << "the scene's first frame does its work before time moves on";
  while (probe->waitEndedAt < 0.0 && Time::time() < 10.0f) rt.frame(0.02f);
  // 1.02 + 3.5 = 4.52. The loop above gives up at 10 s, so a wait that fails to end shows up here
  // as -1 instead of hanging the test.
  EXPECT_NEAR(probe->waitEndedAt, 4.52, 1e-4);
}

TEST(Time, AComponentShownInAPhysicsStepStartsAfterTheStepsOfThatFrame) {
  Runtime rt;
  Journal j;
  auto* hidden = GameObject::create("Panel");
  auto* probe = hidden->addComponent<StartProbe>(&j);
  // Hidden before the first frame, so its Start is still due when the panel is shown.
  hidden->setActive(false);
  struct Shower final : Component {
    Ref<GameObject> panel;
    int steps = 0;
    void FixedUpdate() override {
      // One step runs in the first frame, so this is the first of the two steps in the 0.04 s
      // frame; the second step must pass the panel by.
      if (++steps == 2) panel->setActive(true);
    }
  };
  // The shower comes after the panel in creation order, so a Start run
  // inside the step would be reached by the same walk over the components.
  GameObject::create("Shower")->addComponent<Shower>()->panel = hidden;
  rt.frame(0.02f);
  j.clear();
  rt.frame(0.04f);  // two physics steps; the first shows the panel
  EXPECT_FALSE(probe->startInStep);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"probe.Start", "probe.Update"}))
      << "no FixedUpdate before its Start; Start and Update in the same frame";
  j.clear();
  rt.frame(0.02f);
  // The next frame has its usual step before Update, and Start does not run again.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"probe.FixedUpdate", "probe.Update"}));
}

}  // namespace
}  // namespace tp::test
