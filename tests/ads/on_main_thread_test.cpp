// Ad events raised on another thread reach a component's handler on the main
// thread, in the order raised, at the next frame; never once the component is gone.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ads/on_main_thread.h"
#include "engine/runtime/runtime.h"

namespace tp::test {
namespace {

struct Received {
  std::vector<double> amounts;
  std::vector<std::thread::id> threads;
};

class RewardSpy : public Component {
 public:
  Received* out = nullptr;
  void OnReward(const AdInfo&, const Reward& r) {
    out->amounts.push_back(r.amount);
    out->threads.push_back(std::this_thread::get_id());
  }
};

class HandOff : public ::testing::Test {
 protected:
  HandOff() {
    Debug::setEchoToStderr(false);
    spy = GameObject::create("Spy")->addComponent<RewardSpy>();
    spy->out = &received;
    event.subscribe(
        onMainThread<Reward>(spy, [](RewardSpy& s, const AdInfo& sender, const Reward& r) { s.OnReward(sender, r); }));
  }
  // Raises the event with these amounts on a thread of its own.
  void raiseElsewhere(std::vector<double> amounts) {
    std::thread worker([&] {
      for (double a : amounts) event.raise(AdInfo{}, Reward{"Reward", a});
    });
    worker.join();
  }

  Runtime rt;
  Received received;
  RewardSpy* spy = nullptr;
  AdEvent<Reward> event;
  const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(HandOff, EventsFromAnotherThreadRunOnTheMainThreadAtTheNextFrameInOrder) {
  raiseElsewhere({1.0, 2.0, 3.0});
  EXPECT_TRUE(received.amounts.empty()) << "nothing runs on the raising thread";
  rt.frame(0.02f);
  EXPECT_EQ(received.amounts, (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_EQ(received.threads, std::vector<std::thread::id>(3, mainThread));
}

TEST_F(HandOff, AnEventForADestroyedComponentIsDropped) {
  raiseElsewhere({1.0});
  Destroy(spy->gameObject());
  rt.frame(0.02f);  // the spy is removed at the end of this frame, after the hand-off ran
  EXPECT_EQ(received.amounts.size(), 1u);
  raiseElsewhere({2.0});
  rt.frame(0.02f);
  EXPECT_EQ(received.amounts.size(), 1u);
}

}  // namespace
}  // namespace tp::test
