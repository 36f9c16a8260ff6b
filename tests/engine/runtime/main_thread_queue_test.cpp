// Work handed to the main thread from other threads: when in the frame it
// runs, in what order, and what happens to it when things go wrong.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "tests/engine/runtime/spy.h"

namespace tp::test {
namespace {

// Shows an object when pressed, so that object's Start is due in step 4.
class Shower final : public Spy {
 public:
  using Spy::Spy;
  Ref<GameObject> show;
  // The press is noted before the object is shown, so a.PointerDown stands ahead of b.OnEnable in
  // the journal.
  void OnPointerDown(const PointerEventData& e) override {
    Spy::OnPointerDown(e);
    show->setActive(true);
  }
};

TEST(MainThreadQueue, PostedCallsRunAfterTheDueStartsAndBeforeUpdate) {
  Runtime rt;
  Journal j;
  auto* a = GameObject::create("A")->addComponent<Shower>(&j, "a");
  GameObject* b = GameObject::create("B");
  // The Spy is added while B is still active, so its Awake is over before the journal is cleared.
  // That is why the expected list has b.OnEnable and b.Start but no b.Awake.
  b->addComponent<Spy>(&j, "b");
  b->setActive(false);
  a->show = b;
  rt.system<PickEverything>().target = a->gameObject();
  rt.frame(0.02f);  // start-up frame
  j.clear();

  std::shared_ptr<MainThreadQueue> queue = MainThread::queue();
  std::thread worker([queue, &j] { queue->post([&j] { j.add("posted"); }); });
  // Joining first means the journal is read with no other thread running, and the post is certain
  // to be in the queue before the frame.
  worker.join();
  EXPECT_EQ(j.lines, std::vector<std::string>{}) << "nothing runs on the worker";
  rt.input().pressPointer({10, 10});
  rt.frame(0.02f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.FixedUpdate", "a.PointerDown", "b.OnEnable", "b.Start", "posted",
                                               "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(MainThreadQueue, RunsInPostingOrderWhilePausedAndLaterPostsWaitAFrame) {
  Runtime rt;
  Journal j;
  rt.frame(0.02f);
  Time::setTimeScale(0.0f);
  std::shared_ptr<MainThreadQueue> queue = MainThread::queue();
  queue->post([&] {
    j.add("first");
    // Posted while the queue is being worked off, so it waits for the next frame; a call that
    // keeps posting itself cannot hold up a frame.
    queue->post([&] { j.add("posted by a posted call"); });
  });
  // Stands between two good calls to show that an exception costs only the call that threw it.
  queue->post([&] { throw std::runtime_error("the handler broke"); });
  queue->post([&] { j.add("third"); });
  Debug::clearCapture();
  rt.frame(0.02f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"first", "third"})) << "a paused game still takes posted work";
  EXPECT_TRUE(Debug::hasLine("Exception in a call posted to the main thread: the handler broke"));
  rt.frame(0.02f);
  EXPECT_EQ(j.lines.back(), "posted by a posted call");
  EXPECT_EQ(queue->pending(), 0u);
}

TEST(MainThreadQueue, ManyThreadsPostWhileFramesRunAndNothingIsLostOrReordered) {
  Runtime rt;
  constexpr int kThreads = 4;
  constexpr int kPosts = 2000;
  std::vector<std::vector<int>> seen(kThreads);  // touched only on the main thread
  std::shared_ptr<MainThreadQueue> queue = MainThread::queue();
  std::atomic<int> finished{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it while the workers run.
    workers.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i) queue->post([&seen, t, i] { seen[static_cast<size_t>(t)].push_back(i); });
      ++finished;
    });
  }
  while (finished.load() < kThreads) rt.frame(0.02f);
  for (std::thread& w : workers) w.join();
  // A worker may post after the last frame took its calls and before the loop saw the count reach
  // 4, so one more frame collects the rest.
  rt.frame(0.02f);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[static_cast<size_t>(t)].size(), static_cast<size_t>(kPosts)) << "thread " << t;
    // Order is promised within one thread's posts; how the threads interleave is left open.
    for (int i = 0; i < kPosts; ++i) ASSERT_EQ(seen[static_cast<size_t>(t)][static_cast<size_t>(i)], i);
  }
}

TEST(MainThreadQueue, PostsAfterTheRuntimeEndedAreRefusedAndPendingOnesNeverRun) {
  std::shared_ptr<MainThreadQueue> queue;
  bool ran = false;
  {
    Runtime rt;
    queue = MainThread::queue();
    queue->post([&] { ran = true; });
  }
  EXPECT_FALSE(ran);
  // The shared pointer keeps the queue object alive after its Runtime, so a late thread gets false
  // from post instead of touching a destroyed queue.
  std::thread late([&] { EXPECT_FALSE(queue->post([&] { ran = true; })); });
  late.join();
  EXPECT_FALSE(ran);
  EXPECT_EQ(queue->pending(), 0u);
}

}  // namespace
}  // namespace tp::test
