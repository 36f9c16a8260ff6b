#pragma once
// AdPair: the interstitial and the rewarded ad that the stage controller and
// each ad test panel own, and the operations that drive them. A request
// replaces the ad with a freshly loading one whose events reach the owner's
// handlers on the main thread, and only while the owner lives; showing does
// nothing at all while the ad has not loaded.
//
// The owner derives from AdPair<Owner>, names its two ad unit ids
// (interstitial1Id, reward1Id) and its HandleUserEarnedReward, and may hide
// the other handlers here, which only log, with its own.

#include <memory>
#include <string>

#include "ads/ad_sdk_setup.h"
#include "ads/on_main_thread.h"
#include "engine/adsdk/ad_sdk.h"
#include "engine/runtime/game_api.h"

namespace tp {

template <class Owner>
class AdPair {
 public:
  // Sets the test device list and initialises the SDK.
  void OnClickInit() { initialiseAdSdk(); }

  void OnClickRequestInterstitial() {
    if (interstitial) interstitial->destroy();
    interstitial = std::make_shared<InterstitialAd>(Owner::interstitial1Id);
    interstitial->onAdLoaded.subscribe(
        relay<AdEventArgs>([](Owner& o, const AdInfo& i, const AdEventArgs& a) { o.HandleOnAdLoaded(i, a); }));
    interstitial->onAdOpening.subscribe(
        relay<AdEventArgs>([](Owner& o, const AdInfo& i, const AdEventArgs& a) { o.HandleOnAdOpened(i, a); }));
    interstitial->loadAd(AdRequest{});
  }

  void OnClickRequestReward() {
    if (rewardedAd) rewardedAd->destroy();
    rewardedAd = std::make_shared<RewardedAd>(Owner::reward1Id);
    rewardedAd->onAdLoaded.subscribe(
        relay<AdEventArgs>([](Owner& o, const AdInfo& i, const AdEventArgs& a) { o.HandleRewardedAdLoaded(i, a); }));
    rewardedAd->onAdOpening.subscribe(
        relay<AdEventArgs>([](Owner& o, const AdInfo& i, const AdEventArgs& a) { o.HandleRewardedAdOpening(i, a); }));
    rewardedAd->onUserEarnedReward.subscribe(
        relay<Reward>([](Owner& o, const AdInfo& i, const Reward& a) { o.HandleUserEarnedReward(i, a); }));
    rewardedAd->loadAd(AdRequest{});
  }

  void OnClickInterstitial() {
    if (interstitial && interstitial->isLoaded()) interstitial->show();
  }

  void OnClickReward() {
    if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
  }

  void HandleOnAdLoaded(const AdInfo&, const AdEventArgs&) { Debug::log("HandleAdLoaded event received"); }
  void HandleOnAdOpened(const AdInfo&, const AdEventArgs&) { Debug::log("HandleAdOpened event received"); }
  void HandleRewardedAdLoaded(const AdInfo&, const AdEventArgs&) {
    Debug::log("HandleRewardedAdLoaded event received");
  }
  void HandleRewardedAdOpening(const AdInfo&, const AdEventArgs&) {
    Debug::log("HandleRewardedAdOpening event received");
  }

  // The current ad objects (none before the first request).
  const InterstitialAd* interstitialAd() const { return interstitial.get(); }
  const RewardedAd* rewardedVideoAd() const { return rewardedAd.get(); }
  // "interstitial loaded, rewarded showing", for the object tree.
  std::string adStates() const { return adStatesText(interstitial.get(), rewardedAd.get()); }

 protected:
  AdPair() = default;
  ~AdPair() = default;

 private:
  Owner* owner() { return static_cast<Owner*>(this); }
  // An event handler that calls the owner's handler of that name on the main
  // thread (by name, so an owner's own handler hides the one here; a pointer
  // to a member of this base would be called on the base's address).
  template <class Args, class Call>
  typename AdEvent<Args>::Handler relay(Call call) {
    return onMainThread<Args>(owner(), call);
  }

  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardedAd> rewardedAd;
};

}  // namespace tp
