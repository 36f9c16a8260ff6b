// The stage controller's ads: SDK initialisation, the two requests, showing,
// the event handlers and the routing of an earned reward.

#include "ads/ad_sdk_setup.h"
#include "ads/ad_settings.h"
#include "ads/on_main_thread.h"
#include "screens/ui_ad.h"
#include "screens/ui_fail.h"
#include "stage/stage_mgr.h"

namespace tp {

const std::string StageMgr::interstitial1Id{ad_settings::kInterstitialAdUnitId};
const std::string StageMgr::reward1Id{ad_settings::kRewardedAdUnitId};

void StageMgr::OnClickInit() {
  initialiseAdSdk();
}

void StageMgr::OnClickRequestInterstitial() {
  // A second request discards the ad held so far, even one that is loaded and not yet shown.
  if (interstitial) interstitial->destroy();
  interstitial = std::make_shared<InterstitialAd>(interstitial1Id);
  // The handlers are attached to this ad object, so each request subscribes them anew, and does so
  // before loading starts so that no event is missed.
  interstitial->onAdLoaded.subscribe(onMainThread(this, &StageMgr::HandleOnAdLoaded));
  interstitial->onAdOpening.subscribe(onMainThread(this, &StageMgr::HandleOnAdOpened));
  interstitial->loadAd(AdRequest{});
}

void StageMgr::OnClickRequestReward() {
  if (rewardedAd) rewardedAd->destroy();
  rewardedAd = std::make_shared<RewardedAd>(reward1Id);
  rewardedAd->onAdLoaded.subscribe(onMainThread(this, &StageMgr::HandleRewardedAdLoaded));
  rewardedAd->onAdOpening.subscribe(onMainThread(this, &StageMgr::HandleRewardedAdOpening));
  // The reward has its own event, separate from loading and opening; this subscription is the only
  // link from the ad to HandleUserEarnedReward().
  rewardedAd->onUserEarnedReward.subscribe(onMainThread(this, &StageMgr::HandleUserEarnedReward));
  rewardedAd->loadAd(AdRequest{});
}

void StageMgr::OnClickInterstitial() {
  // Does nothing before the first request or while the ad is still loading, so callers need no
  // check of their own.
  if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void StageMgr::OnClickReward() {
  if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
}

// Loading and opening are only logged here; showing asks isLoaded() instead of relying on a flag
// set by this handler.
void StageMgr::HandleOnAdLoaded(const AdInfo&, const AdEventArgs&) {
  Debug::log("HandleAdLoaded event received");
}

void StageMgr::HandleOnAdOpened(const AdInfo&, const AdEventArgs&) {
  Debug::log("HandleAdOpened event received");
}

void StageMgr::HandleRewardedAdLoaded(const AdInfo&, const AdEventArgs&) {
  Debug::log("HandleRewardedAdLoaded event received");
}

void StageMgr::HandleRewardedAdOpening(const AdInfo&, const AdEventArgs&) {
  Debug::log("HandleRewardedAdOpening event received");
}

std::string StageMgr::adStates() const {
  return adStatesText(interstitial.get(), rewardedAd.get());
}

// Routes by the stage's flags as they stand when the posted call runs on the main thread, not as
// they were when the ad was shown. With neither flag set the reward goes nowhere.
void StageMgr::HandleUserEarnedReward(const AdInfo&, const Reward&) {
  // A stage resumed through the fail screen's ad and then cleared has both
  // flags set: the clear wins.
  if (isClear) {
    // A missing panel or one without the screen component skips the reward quietly.
    if (UI_Ad* screen = AdPanel ? AdPanel->getComponent<UI_Ad>() : nullptr) screen->GetReward();
    // Without this return a stage with both flags would be given the fail reward as well.
    return;
  }
  if (isFail) {
    if (UI_Fail* screen = FailPanel ? FailPanel->getComponent<UI_Fail>() : nullptr) screen->GetFailReward();
  }
}

}  // namespace tp
