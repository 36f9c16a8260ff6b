#pragma once
// The shared state behind one ad object: what the ad object, the network's
// worker and a shown ad's overlay all hold, so a shown ad keeps raising its
// events after its ad object was destroyed or dropped.

#include <cstdint>
#include <mutex>

#include "engine/adsdk/ad_types.h"

namespace tp::detail {

struct AdSlot {
  AdInfo info;
  AdEvent<AdEventArgs> loaded;
  AdEvent<AdError> failedToLoad;
  AdEvent<AdEventArgs> opening;
  AdEvent<AdError> failedToShow;
  AdEvent<Reward> earnedReward;  // rewarded ads only
  AdEvent<AdEventArgs> closed;

  mutable std::mutex mutex;
  AdState state = AdState::New;
  bool destroyed = false;
  std::uint64_t loadGeneration = 0;  // a new load makes an older pending one void

  AdState currentState() const {
    std::lock_guard lock(mutex);
    return destroyed ? AdState::Destroyed : state;
  }
};

}  // namespace tp::detail
