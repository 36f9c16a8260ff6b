#pragma once
// Hands work from any thread to the main thread. Worker threads (an SDK's
// callbacks, a loader) post calls; the runtime runs them at one fixed point of
// the frame, after the Starts that are due and before Update, in the order they
// were posted. Take the queue on the main thread and give it to the worker:
// the worker must not look up the current runtime itself.

#include <functional>
#include <mutex>
#include <vector>

namespace tp {

class MainThreadQueue {
 public:
  // Any thread. False, and the call is dropped, once the runtime that drains
  // the queue has ended.
  bool post(std::function<void()> call);
  // Main thread: every call posted so far, oldest first; the queue is empty
  // afterwards. Calls posted while these run wait for the next drain.
  std::vector<std::function<void()>> take();
  // Main thread, when the runtime ends: drops what is left and refuses more.
  void close();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> calls_;
  bool closed_ = false;
};

}  // namespace tp
