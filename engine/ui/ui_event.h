#pragma once
// UiEvent: listeners bound to a control at run time (a button's click, an
// input field's change). addListener returns a handle id for removeListener.
// Listeners run in the order they were added; one added during a call waits
// for the next call, one removed during a call is not called any more. An
// exception in a listener is logged and the other listeners still run.
// Copying a control copies its listeners.

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/log.h"

namespace tp {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int addListener(Listener listener) {
    const int id = nextId_++;
    entries_.push_back({id, std::move(listener)});
    return id;
  }
  // Returns false for an id that is not (or no longer) bound.
  bool removeListener(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->id == id) {
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }
  void removeAllListeners() { entries_.clear(); }
  int listenerCount() const { return static_cast<int>(entries_.size()); }

  void invoke(Args... args) {
    std::vector<int> ids;
    ids.reserve(entries_.size());
    for (const Entry& e : entries_) ids.push_back(e.id);
    for (int id : ids) {
      Listener call;
      for (const Entry& e : entries_) {
        if (e.id == id) call = e.listener;
      }
      if (!call) continue;  // removed by an earlier listener
      try {
        call(args...);
      } catch (const std::exception& ex) {
        Debug::logError(std::string("A UI listener failed: ") + ex.what());
      } catch (...) {
        Debug::logError("A UI listener failed with an unknown exception");
      }
    }
  }

 private:
  struct Entry {
    int id = 0;
    Listener listener;
  };
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace tp
