/*
 * Drives one interstitial and one rewarded ad from buttons. A request replaces the ad object,
 * subscribes its handlers and starts loading; the loaded event enables the show button and the
 * opening event disables it again. Handlers go through onMainThread(), so they touch buttons and
 * labels on the main thread only.
 */
#include "ads/ad_test_panel.h"

#include <fmt/format.h>

#include "ads/ad_sdk_setup.h"
#include "ads/ad_settings.h"
#include "ads/on_main_thread.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace tp {

const std::string AdTestPanel::interstitial1Id{ad_settings::kInterstitialAdUnitId};
const std::string AdTestPanel::reward1Id{ad_settings::kRewardedAdUnitId};

void AdTestPanel::Start() {
  // No ad has been requested yet; the loaded handlers enable these.
  interstitialButton->setInteractable(false);
  rewardButton->setInteractable(false);
}

void AdTestPanel::OnClickInit() {
  initialiseAdSdk();
}

void AdTestPanel::OnClickRequestInterstitial() {
  // The previous ad is destroyed before its pointer is overwritten, so at most one interstitial is
  // held at a time.
  if (interstitial) interstitial->destroy();
  interstitial = std::make_shared<InterstitialAd>(interstitial1Id);
  // Subscribed before loadAd(), so a load that finishes at once still reaches the handlers.
  interstitial->onAdLoaded.subscribe(onMainThread(this, &AdTestPanel::HandleOnAdLoaded));
  interstitial->onAdOpening.subscribe(onMainThread(this, &AdTestPanel::HandleOnAdOpened));
  interstitial->loadAd(AdRequest{});
}

void AdTestPanel::OnClickRequestReward() {
  if (rewardedAd) rewardedAd->destroy();
  rewardedAd = std::make_shared<RewardedAd>(reward1Id);
  rewardedAd->onAdLoaded.subscribe(onMainThread(this, &AdTestPanel::HandleRewardedAdLoaded));
  rewardedAd->onAdOpening.subscribe(onMainThread(this, &AdTestPanel::HandleRewardedAdOpening));
  rewardedAd->onUserEarnedReward.subscribe(onMainThread(this, &AdTestPanel::HandleUserEarnedReward));
  rewardedAd->loadAd(AdRequest{});
}

void AdTestPanel::OnClickInterstitial() {
  // A repeated request leaves the button as it was, so a press can come while the new ad is still
  // loading; it then does nothing.
  if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void AdTestPanel::OnClickReward() {
  if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
}

void AdTestPanel::HandleOnAdLoaded(const AdInfo&, const AdEventArgs&) {
  Debug::log("HandleAdLoaded event received");
  interstitialButton->setInteractable(true);
}

void AdTestPanel::HandleOnAdOpened(const AdInfo&, const AdEventArgs&) {
  Debug::log("HandleAdOpened event received");
  // Once the ad opens, the button stays off until another request has loaded.
  interstitialButton->setInteractable(false);
}

void AdTestPanel::HandleRewardedAdLoaded(const AdInfo&, const AdEventArgs&) {
  Debug::log("HandleRewardedAdLoaded event received");
  rewardButton->setInteractable(true);
  reward->text = "리워드 광고 출력";
}

void AdTestPanel::HandleRewardedAdOpening(const AdInfo&, const AdEventArgs&) {
  Debug::log("HandleRewardedAdOpening event received");
  rewardButton->setInteractable(false);
}

// Only the label changes here: an amount of 2.5 and a type "coins" read "received for 2.5 coins".
void AdTestPanel::HandleUserEarnedReward(const AdInfo&, const Reward& args) {
  // {} is a double's shortest form: 1 reads "1", 2.5 reads "2.5".
  reward->text = fmt::format("received for {} {}", args.amount, args.type);
}

std::string AdTestPanel::adStates() const {
  return adStatesText(interstitial.get(), rewardedAd.get());
}

}  // namespace tp
