#pragma once
// AdEventQueue: hands work from the ad network's worker thread to the main
// thread. Any thread may post; the runtime's frame runs what was posted, in
// posting order, after the frame's Updates. Until the runtime offers a queue
// of its own, the game's ad code uses this one.
//
// onMainThread() wraps a component's ad event handler so that it runs on the
// main thread, and only while the component still exists.

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/adsdk/ad_types.h"
#include "engine/runtime/object.h"

namespace tp {

class Runtime;

class AdEventQueue {
 public:
  // The queue of `runtime`, made on first use. Main thread only.
  static std::shared_ptr<AdEventQueue> of(Runtime& runtime);

  // Any thread.
  void post(std::function<void()> call);
  // Main thread: runs everything posted so far. What a call posts waits for the next run.
  void runPosted();
  size_t pending() const;
  std::thread::id mainThread() const { return mainThread_; }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> calls_;
  std::thread::id mainThread_ = std::this_thread::get_id();
};

// An ad event handler that posts `method` of `self` to the main thread. Make it
// on the main thread; the call is dropped when `self` is gone by then.
template <class T, class Args>
typename AdEvent<Args>::Handler onMainThread(T* self, void (T::*method)(const AdInfo&, const Args&)) {
  auto queue = AdEventQueue::of(self->runtime());
  // The Ref is read on the main thread only; the worker just copies the pointer to it.
  auto target = std::make_shared<const Ref<T>>(self);
  return [queue = std::move(queue), target = std::move(target), method](const AdInfo& sender, const Args& args) {
    queue->post([target, method, sender, args] {
      if (T* live = target->get()) (live->*method)(sender, args);
    });
  };
}

}  // namespace tp
