// The order of callbacks within a frame and over a component's life.

#include <gtest/gtest.h>

#include "tests/engine/runtime/spy.h"

namespace tp::test {
namespace {

// Drives a Runtime frame by frame and compares the lines that spy components write into a shared
// Journal with the expected order of callbacks. This fixture supplies the frame length, so the
// phase order and the physics rate are checked at more than one. The other tests follow a
// component from Awake through Start, its routines, hiding and showing, exceptions and the
// application pause. Journals are often cleared after a start-up frame, so that only the frame
// under test is compared.
class FrameTimes : public ::testing::TestWithParam<float> {};

// A routine and a delayed call that write into the journal.
class Timed final : public Spy {
 public:
  using Spy::Spy;
  // Writes one line per resume. The first comes inside Start, as StartCoroutine runs the body at
  // once; later ones come in the routine phase of each frame.
  Routine coTick() {
    for (;;) {
      note("Routine");
      co_await NextFrame{};
    }
  }
  void Start() override {
    Spy::Start();
    StartCoroutine(coTick());
  }
  void Update() override {
    Spy::Update();
    // The IsInvoking check keeps a single call pending at a time. A zero delay does not run the
    // call inline: it comes after the other objects' Update, still in the same frame.
    if (!IsInvoking("Call")) Invoke("Call", 0.0f, [this] { note("Invoke"); });
  }
};

TEST_P(FrameTimes, PhasesRunInOrderAndCreationOrderHoldsWithinEachPhase) {
  Runtime rt;
  Journal j;
  auto* a = GameObject::create("A");
  a->addComponent<Timed>(&j, "a");
  auto* b = GameObject::create("B");
  b->addComponent<Spy>(&j, "b");
  rt.system<PickEverything>().target = b;
  rt.frame(GetParam());  // start-up frame
  j.clear();

  rt.input().pressPointer({10, 10});
  rt.frame(GetParam());
  // Every physics step first, then the press, then Update, then timed work, then LateUpdate.
  const auto fixedSteps = j.only("a.FixedUpdate").size();
  EXPECT_GE(fixedSteps, 1u);
  // The number of physics steps differs from frame to frame, since a frame of 1/30 s holds 1.67
  // steps of 0.02 s. The expected list is therefore built from the count that was seen, and only
  // the order is fixed.
  std::vector<std::string> expected;
  for (size_t i = 0; i < fixedSteps; ++i) {
    expected.push_back("a.FixedUpdate");
    expected.push_back("b.FixedUpdate");
  }
  for (auto s : {"b.PointerDown", "a.Update", "b.Update", "a.Routine", "a.Invoke", "a.LateUpdate", "b.LateUpdate"}) {
    expected.push_back(s);
  }
  EXPECT_EQ(j.lines, expected);

  j.clear();
  // The pointer has not moved, yet a held press still gives one drag per frame.
  rt.frame(GetParam());
  EXPECT_EQ(j.only("b.Pointer"), std::vector<std::string>{"b.PointerDrag"});
  j.clear();
  rt.input().releasePointer({500, 500});
  rt.frame(GetParam());
  EXPECT_EQ(j.only("b.Pointer"), std::vector<std::string>{"b.PointerUp"});
}

TEST_P(FrameTimes, FiftyPhysicsStepsPerGameSecondWithFixedDeltaInside) {
  Runtime rt;
  struct StepDelta final : Component {
    std::vector<float> seen;
    void FixedUpdate() override { seen.push_back(Time::deltaTime()); }
  };
  auto* s = GameObject::create("S")->addComponent<StepDelta>();
  // Two game seconds are 120 or 60 frames, and 2 / 0.02 = 100 steps either way. Rounding matters
  // because the float quotient may land just under the whole number, and a plain cast would drop a
  // frame.
  const int frames = static_cast<int>(std::lround(2.0f / GetParam()));
  for (int i = 0; i < frames; ++i) rt.frame(GetParam());
  EXPECT_EQ(s->seen.size(), 100u);
  for (float d : s->seen) EXPECT_FLOAT_EQ(d, 0.02f);

  // With time scale 0 the frames still run, but no game time passes, so the step count stays at
  // 100.
  Time::setTimeScale(0.0f);
  for (int i = 0; i < frames; ++i) rt.frame(GetParam());
  EXPECT_EQ(s->seen.size(), 100u);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
}

// One length is shorter than a 0.02 s step and one is longer, so some frames have no step and
// others have two.
INSTANTIATE_TEST_SUITE_P(Runtime, FrameTimes, ::testing::Values(1.0f / 60.0f, 1.0f / 30.0f));

TEST(Lifecycle, AwakeWaitsForTheSceneBuilderAndComesBeforeAnyStart) {
  Runtime rt;
  Journal j;
  rt.scenes().add("S", 0, [&](Runtime&) {
    GameObject::create("A")->addComponent<Spy>(&j, "a");
    // This line comes before a.Awake although A already exists: callbacks wait until the whole
    // builder has returned, so a builder can finish wiring its objects first.
    j.add("builder done");
    GameObject::create("B")->addComponent<Spy>(&j, "b");
  });
  ASSERT_TRUE(rt.loadSceneNow("S"));
  EXPECT_EQ(j.lines, (std::vector<std::string>{"builder done", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  j.clear();
  rt.frame(1.0f / 60.0f);
  EXPECT_LT(j.indexOf("a.Start"), j.indexOf("a.Update"));
  // Comparing b.Start with a.Update is the stronger check: the first Update waits for the Start of
  // later objects too.
  EXPECT_LT(j.indexOf("b.Start"), j.indexOf("a.Update"));
}

TEST(Lifecycle, CopyIsAwakeAndEnabledBeforeInstantiateReturns) {
  Runtime rt;
  Journal j;
  auto* prefab = GameObject::createPrefab("Person07");
  prefab->addComponent<Spy>(&j, "p");
  rt.frame(0.02f);
  EXPECT_TRUE(j.lines.empty()) << "a prefab gets no callbacks";
  // Awake and OnEnable run inside Instantiate, so the caller gets a copy that is ready to use
  // without a frame in between.
  GameObject* copy = Instantiate(prefab);
  j.add("returned");
  EXPECT_EQ(j.lines, (std::vector<std::string>{"p.Awake", "p.OnEnable", "returned"}));
  EXPECT_EQ(copy->name(), "Person07(Clone)");
}

TEST(Lifecycle, InactiveObjectStartsTheFirstTimeItIsShown) {
  Runtime rt;
  Journal j;
  auto* panel = GameObject::create("Panel");
  panel->setActive(false);
  // The component joins an object that is already hidden, so even its Awake is put off until the
  // object is shown.
  panel->addComponent<Spy>(&j, "p");
  rt.frame(0.02f);
  rt.frame(0.02f);
  EXPECT_TRUE(j.lines.empty());
  panel->setActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  rt.frame(0.02f);
  EXPECT_EQ(j.count("p.Start"), 1);
  EXPECT_LT(j.indexOf("p.Start"), j.indexOf("p.Update"));
  // Hiding and showing again repeats only OnDisable and OnEnable, which is why OnEnable ends at 2
  // while Awake and Start stay at 1.
  panel->setActive(false);
  panel->setActive(true);
  rt.frame(0.02f);
  EXPECT_EQ(j.count("p.Start"), 1) << "Start runs once";
  EXPECT_EQ(j.count("p.Awake"), 1);
  EXPECT_EQ(j.count("p.OnEnable"), 2);
  EXPECT_EQ(j.count("p.OnDisable"), 1);
}

TEST(Lifecycle, StartCoroutineRunsTheBodyAtOnceUpToItsFirstWait) {
  Runtime rt;
  struct Steps final : Component {
    std::vector<int> seen;
    Routine co() {
      seen.push_back(1);
      co_await WaitForSeconds{1.0f};
      seen.push_back(2);
    }
  };
  auto* s = GameObject::create("S")->addComponent<Steps>();
  s->StartCoroutine(s->co());
  EXPECT_EQ(s->seen, std::vector<int>{1});
  // 49 frames of 0.02 s make 0.98 s, just short of the wait; the 50th brings it to 1.00 s and
  // resumes the routine.
  for (int i = 0; i < 49; ++i) rt.frame(0.02f);
  EXPECT_EQ(s->seen, std::vector<int>{1});
  rt.frame(0.02f);
  EXPECT_EQ(s->seen, (std::vector<int>{1, 2}));
}

TEST(Lifecycle, NestedRoutineResumesItsCallerWhenItEnds) {
  Runtime rt;
  struct Nest final : Component {
    std::vector<std::string> seen;
    Routine inner() {
      seen.push_back("inner start");
      co_await NextFrame{};
      seen.push_back("inner end");
    }
    Routine outer() {
      // Awaiting a Routine runs it at once up to its own first wait, so "inner start" is there
      // before any frame.
      co_await inner();
      seen.push_back("outer end");
    }
  };
  auto* n = GameObject::create("N")->addComponent<Nest>();
  n->StartCoroutine(n->outer());
  EXPECT_EQ(n->seen, std::vector<std::string>{"inner start"});
  rt.frame(0.02f);
  rt.frame(0.02f);
  EXPECT_EQ(n->seen, (std::vector<std::string>{"inner start", "inner end", "outer end"}));
}

TEST(Lifecycle, RoutineStopsWhenAParentIsHiddenButNotWhenItsComponentIsDisabled) {
  Runtime rt;
  struct Counter final : Component {
    int ticks = 0;
    Routine co() {
      for (;;) {
        ++ticks;
        co_await NextFrame{};
      }
    }
  };
  auto* parent = GameObject::create("Parent");
  auto* child = GameObject::create("Child");
  child->transform().setParent(&parent->transform());
  auto* c = child->addComponent<Counter>();
  c->StartCoroutine(c->co());
  rt.frame(0.02f);
  // One tick comes from StartCoroutine itself and one from the frame.
  EXPECT_EQ(c->ticks, 2);
  c->setEnabled(false);
  rt.frame(0.02f);
  EXPECT_EQ(c->ticks, 3) << "a disabled component keeps its routines";
  // No frame runs between hiding and showing, so the hiding itself must end the routine; showing
  // the parent does not bring it back.
  parent->setActive(false);
  parent->setActive(true);
  rt.frame(0.02f);
  rt.frame(0.02f);
  EXPECT_EQ(c->ticks, 3) << "hiding a parent ends the routine for good";
}

TEST(Lifecycle, ThrownExceptionIsLoggedWithNamesAndTheFrameGoesOn) {
  Runtime rt;
  // Drops lines captured earlier, so that the checks below can only match what this test logs.
  Debug::clearCapture();
  Journal j;
  struct Thrower final : Component {
    void Update() override { throw std::out_of_range("index 9 is outside the list"); }
  };
  struct Routineer final : Component {
    int after = 0;
    Routine co() {
      co_await NextFrame{};
      throw std::runtime_error("routine broke");
      ++after;
    }
  };
  struct EagerRoutineer final : Component {
    // The co_await after the throw is not reached, but it makes this function a coroutine. Without
    // it the exception would leave co() directly, before StartCoroutine was called.
    Routine co() {
      throw std::runtime_error("broke before its first wait");
      co_await NextFrame{};
    }
  };
  GameObject::create("Bad")->addComponent<Thrower>();
  GameObject::create("Good")->addComponent<Spy>(&j, "good");
  auto* r = GameObject::create("R")->addComponent<Routineer>();
  r->StartCoroutine(r->co());
  auto* eager = GameObject::create("E")->addComponent<EagerRoutineer>();
  eager->StartCoroutine(eager->co());
  // Checked before any frame: the body broke during StartCoroutine, and the exception was logged
  // there instead of reaching the caller.
  EXPECT_TRUE(Debug::hasLine("Exception in E/EagerRoutineer routine: broke before its first wait"));
  rt.frame(0.02f);
  rt.frame(0.02f);
  // Bad was created first, so its Update throws ahead of Good's in both frames, and Good still
  // gets both calls.
  EXPECT_EQ(j.count("good.Update"), 2);
  EXPECT_TRUE(Debug::hasLine("Exception in Bad/Thrower.Update: index 9 is outside the list"));
  EXPECT_TRUE(Debug::hasLineContaining("Exception in R/Routineer routine: routine broke"));
  EXPECT_EQ(r->after, 0);
}

// The app shell reports the background at once, also between frames; each
// change reaches every live component once.
class PauseSpy final : public Spy {
 public:
  using Spy::Spy;
  void OnApplicationPause(bool paused) override { note(paused ? "Paused" : "Resumed"); }
};

TEST(ApplicationPause, EachChangeReachesLiveComponentsOnce) {
  Runtime rt;
  Journal j;
  GameObject::create("A")->addComponent<PauseSpy>(&j, "a");
  auto* off = GameObject::create("Off");
  off->addComponent<PauseSpy>(&j, "off");
  off->setActive(false);
  rt.frame(0.02f);
  j.clear();

  rt.setApplicationPaused(true);
  rt.setApplicationPaused(true);  // no change, no call
  EXPECT_TRUE(rt.applicationPaused());
  // No frame runs between these calls, so the two expected lines prove that a change is delivered
  // during the call itself.
  rt.setApplicationPaused(false);
  EXPECT_EQ(j.only("a."), (std::vector<std::string>{"a.Paused", "a.Resumed"}));
  EXPECT_TRUE(j.only("off.").empty()) << "an inactive object's components hear nothing";
}

}  // namespace
}  // namespace tp::test
