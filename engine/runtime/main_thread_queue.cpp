/*
 * Guards a list of posted calls with a mutex, and hands the list over by swapping so that no call
 * runs under the lock.
 */
#include "engine/runtime/main_thread_queue.h"

#include <utility>

namespace tp {

bool MainThreadQueue::post(std::function<void()> call) {
  if (!call) return false;
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  calls_.push_back(std::move(call));
  return true;
}

std::vector<std::function<void()>> MainThreadQueue::take() {
  std::vector<std::function<void()>> out;
  std::lock_guard lock(mutex_);
  out.swap(calls_);
  return out;
}

void MainThreadQueue::close() {
  // Declared outside the locked block: a capture's destructor that calls post would otherwise
  // deadlock on the mutex.
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(calls_);
  }
  // The dropped calls' captures are released here, outside the lock.
}

size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return calls_.size();
}

}  // namespace tp
