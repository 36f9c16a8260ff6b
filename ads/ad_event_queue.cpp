/*
 * Carries calls from other threads to the main thread through one mutex-guarded vector. post()
 * appends to it, and a subsystem of the runtime drains it once a frame through runPosted(). of()
 * fetches that subsystem and shares its queue, so a handler holding the pointer can still post
 * after the subsystem is gone.
 */
#include "ads/ad_event_queue.h"

#include <exception>
#include <string>

#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"

namespace tp {

namespace {

// Runs the runtime's queue once a frame, after the Updates.
class AdEventPump final : public Subsystem {
 public:
  explicit AdEventPump(Runtime&) {}
  void afterUpdate(float) override { queue->runPosted(); }
  std::shared_ptr<AdEventQueue> queue = std::make_shared<AdEventQueue>();
};

}  // namespace

std::shared_ptr<AdEventQueue> AdEventQueue::of(Runtime& runtime) {
  return runtime.system<AdEventPump>().queue;
}

void AdEventQueue::post(std::function<void()> call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

void AdEventQueue::runPosted() {
  std::vector<std::function<void()>> calls;
  {
    std::lock_guard lock(mutex_);
    // Swapping the list out lets the calls run unlocked: a call that posts again would otherwise
    // block on the mutex its own thread holds.
    calls.swap(calls_);
  }
  for (auto& call : calls) {
    // Caught per call, so the calls behind a failed one still run.
    try {
      call();
    } catch (const std::exception& e) {
      Debug::logError(std::string("A call handed to the main thread failed: ") + e.what());
    }
  }
}

size_t AdEventQueue::pending() const {
  std::lock_guard lock(mutex_);
  return calls_.size();
}

}  // namespace tp
