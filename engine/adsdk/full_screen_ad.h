#pragma once
// FullScreenAd: what interstitial and rewarded ads share. An ad object is made
// for one ad unit, loaded with a request, asked whether it has loaded, shown
// once and destroyed. Its events come from the network's worker thread.
//
// Use it on the main thread. Destroying the object (or dropping it) stops the
// events of a load still under way; an ad that is on screen plays to its end
// and still raises its reward and closed events.

#include <memory>
#include <string>

#include "engine/adsdk/ad_types.h"

namespace tp {

namespace detail {
struct AdSlot;
}

class FullScreenAd {
 public:
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;
  virtual ~FullScreenAd();

  // Starts loading; loaded or failed-to-load follows. A second load replaces the first.
  void loadAd(const AdRequest& request);
  // True once loaded and until shown or destroyed.
  bool isLoaded() const;
  // Shows the loaded ad over the game; opening follows, or failed-to-show.
  void show();
  void destroy();

  AdState state() const;
  const AdInfo& info() const;
  const std::string& adUnitId() const;

  AdEvent<AdEventArgs> onAdLoaded;
  AdEvent<AdError> onAdFailedToLoad;
  AdEvent<AdEventArgs> onAdOpening;
  AdEvent<AdError> onAdFailedToShow;
  AdEvent<AdEventArgs> onAdClosed;

 protected:
  FullScreenAd(AdFormat format, std::string adUnitId);
  const std::shared_ptr<detail::AdSlot>& slot() const { return slot_; }

 private:
  std::shared_ptr<detail::AdSlot> slot_;
};

}  // namespace tp
