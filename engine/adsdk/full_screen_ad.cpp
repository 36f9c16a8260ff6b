/*
 * Makes an ad object a thin handle over a shared AdSlot. The constructor fills the slot and copies
 * its events; the copies share handlers, so a subscription made through the ad object is reached
 * when the network raises the slot's event. loadAd and show pass the slot on to the current
 * StandInNetwork, whose queued tasks hold it even after the ad object is gone.
 */
#include "engine/adsdk/full_screen_ad.h"

#include <atomic>

#include "engine/adsdk/ad_slot.h"
#include "engine/adsdk/interstitial_ad.h"
#include "engine/adsdk/rewarded_ad.h"
#include "engine/adsdk/stand_in_network.h"

namespace tp {

namespace {
std::atomic<std::uint64_t> nextSerial{1};
}

FullScreenAd::FullScreenAd(AdFormat format, std::string adUnitId) : slot_(std::make_shared<detail::AdSlot>()) {
  slot_->info = {format, std::move(adUnitId), nextSerial++};
  onAdLoaded = slot_->loaded;
  onAdFailedToLoad = slot_->failedToLoad;
  onAdOpening = slot_->opening;
  onAdFailedToShow = slot_->failedToShow;
  onAdClosed = slot_->closed;
}

FullScreenAd::~FullScreenAd() {
  destroy();
}

void FullScreenAd::loadAd(const AdRequest& request) {
  StandInNetwork::current().load(slot_, request);
}

bool FullScreenAd::isLoaded() const {
  return slot_->currentState() == AdState::Loaded;
}

void FullScreenAd::show() {
  StandInNetwork::current().show(slot_);
}

// Only sets a flag under the slot's lock. A pending load checks it and ends silently, while the
// callbacks of an ad already on screen do not, so that ad still raises its events.
void FullScreenAd::destroy() {
  std::lock_guard lock(slot_->mutex);
  slot_->destroyed = true;
}

AdState FullScreenAd::state() const {
  return slot_->currentState();
}

const AdInfo& FullScreenAd::info() const {
  return slot_->info;
}

const std::string& FullScreenAd::adUnitId() const {
  return slot_->info.adUnitId;
}

InterstitialAd::InterstitialAd(std::string adUnitId) : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId)) {}

RewardedAd::RewardedAd(std::string adUnitId) : FullScreenAd(AdFormat::Rewarded, std::move(adUnitId)) {
  onUserEarnedReward = slot()->earnedReward;
}

}  // namespace tp
