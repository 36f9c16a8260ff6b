#pragma once
// AdNetwork: the SDK's global entry points. Call them on the main thread.

#include <functional>

#include "engine/adsdk/ad_types.h"

namespace tp {

class AdNetwork {
 public:
  using InitializationCallback = std::function<void(const InitializationStatus&)>;

  // Applies to every request made afterwards.
  static void setRequestConfiguration(const RequestConfiguration& configuration);
  static RequestConfiguration requestConfiguration();
  // Starts the SDK; the callback follows on the network's worker thread. Ads
  // may be loaded at once: nothing needs to wait for the callback. Calling it
  // again is allowed, and every call gets its callback.
  static void initialize(InitializationCallback onComplete);
};

}  // namespace tp
