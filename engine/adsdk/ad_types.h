#pragma once
// The values the ad SDK passes around: requests, the global request
// configuration, the initialisation status, rewards and errors, the state of
// an ad object, and AdEvent, the event an ad object raises.
//
// Threads: an ad network raises its events on its own worker thread, as real
// SDKs do. A handler must hand anything that touches the game to the main
// thread itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/runtime/log.h"

namespace tp {

// What a load asks for. An empty request (no keywords) is the usual one.
struct AdRequest {
  std::vector<std::string> keywords;
};

// Settings for every later request, set once with AdNetwork::setRequestConfiguration.
struct RequestConfiguration {
  // Devices that get test ads; the ad then says it is a test ad.
  std::vector<std::string> testDeviceIds;
};

enum class AdapterState { NotReady, Ready };

// What the initialisation callback is given.
struct InitializationStatus {
  AdapterState state = AdapterState::NotReady;
  std::string description;
};

// What a watched rewarded ad pays out, as configured for its ad unit.
struct Reward {
  std::string type;
  double amount = 0.0;
};

enum class AdErrorCode { Internal, InvalidRequest, NoFill, NotReady, AlreadyShowing };

struct AdError {
  AdErrorCode code = AdErrorCode::Internal;
  std::string message;
};

// Events without data carry this.
struct AdEventArgs {};

enum class AdFormat { Interstitial, Rewarded };

// The sender of an event: which ad raised it. A plain value, so it stays valid
// after the ad object itself is gone.
struct AdInfo {
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  std::uint64_t serial = 0;  // one number per ad object made in this process
};

// An ad object's life: new -> loading -> loaded (or failed) -> showing -> used;
// destroyed at any point once destroy() was called.
enum class AdState { New, Loading, Loaded, Failed, Showing, Used, Destroyed };

// "new", "loading", "loaded", "failed", "showing", "used", "destroyed".
std::string_view adStateName(AdState state);

// An event of an ad object. Handlers run in the order they subscribed, on the
// thread that raises the event; a handler that throws is logged and the others
// still run. A copy of an AdEvent is the same event (it shares its handlers).
template <class Args>
class AdEvent {
 public:
  using Handler = std::function<void(const AdInfo& sender, const Args& args)>;

  AdEvent() : impl_(std::make_shared<Impl>()) {}

  // Returns an id for unsubscribe.
  int subscribe(Handler handler) {
    std::lock_guard lock(impl_->mutex);
    const int id = impl_->nextId++;
    impl_->handlers.emplace_back(id, std::move(handler));
    return id;
  }
  bool unsubscribe(int id) {
    std::lock_guard lock(impl_->mutex);
    auto& hs = impl_->handlers;
    for (auto it = hs.begin(); it != hs.end(); ++it) {
      if (it->first == id) {
        hs.erase(it);
        return true;
      }
    }
    return false;
  }
  int handlerCount() const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<int>(impl_->handlers.size());
  }

  // Called by the network. Handlers subscribed while it runs wait for the next raise.
  void raise(const AdInfo& sender, const Args& args) const {
    std::vector<std::pair<int, Handler>> handlers;
    {
      std::lock_guard lock(impl_->mutex);
      handlers = impl_->handlers;
    }
    for (auto& [id, handler] : handlers) {
      if (!handler) continue;
      try {
        handler(sender, args);
      } catch (const std::exception& e) {
        Debug::logError(std::string("An ad event handler failed: ") + e.what());
      } catch (...) {
        Debug::logError("An ad event handler failed with an unknown exception");
      }
    }
  }

 private:
  struct Impl {
    mutable std::mutex mutex;
    std::vector<std::pair<int, Handler>> handlers;
    int nextId = 1;
  };
  std::shared_ptr<Impl> impl_;
};

}  // namespace tp
