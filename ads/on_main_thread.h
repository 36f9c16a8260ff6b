#pragma once
// onMainThread() wraps a component's ad event handler so that it runs on the
// main thread: the ad network raises its events on its own worker thread, and
// the handler is posted to the main-thread queue, which runs it before Update
// of the next frame, and only while the component still exists.

#include <memory>
#include <utility>

#include "engine/adsdk/ad_types.h"
#include "engine/runtime/game_api.h"

namespace tp {

// Make it on the main thread, where the queue is taken. `handler` is called as
// handler(component, sender, args).
template <class Args, class T, class Handler>
typename AdEvent<Args>::Handler onMainThread(T* self, Handler handler) {
  std::shared_ptr<MainThreadQueue> queue = MainThread::queue();
  // The Ref is read on the main thread only; the worker just copies the pointer to it.
  auto target = std::make_shared<const Ref<T>>(self);
  return [queue = std::move(queue), target = std::move(target), handler](const AdInfo& sender, const Args& args) {
    queue->post([target, handler, sender, args] {
      if (T* live = target->get()) handler(*live, sender, args);
    });
  };
}

}  // namespace tp
