/*
 * Drives two buttons and a label from the ad events that AdPair relays on the main thread. Start
 * switches both buttons off, a loaded ad switches its own on, and an opening ad switches it off
 * until another load. The label changes only for the rewarded ad.
 */
#include "ads/ad_test_panel.h"

#include <fmt/format.h>

#include "ads/ad_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace tp {

const std::string AdTestPanel::interstitial1Id{ad_settings::kInterstitialAdUnitId};
const std::string AdTestPanel::reward1Id{ad_settings::kRewardedAdUnitId};

void AdTestPanel::Start() {
  interstitialButton->setInteractable(false);
  rewardButton->setInteractable(false);
}

void AdTestPanel::HandleOnAdLoaded(const AdInfo& sender, const AdEventArgs& args) {
  // This handler hides the base's, so the base's log line appears only through this explicit call.
  AdPair::HandleOnAdLoaded(sender, args);
  interstitialButton->setInteractable(true);
}

void AdTestPanel::HandleOnAdOpened(const AdInfo& sender, const AdEventArgs& args) {
  AdPair::HandleOnAdOpened(sender, args);
  interstitialButton->setInteractable(false);
}

void AdTestPanel::HandleRewardedAdLoaded(const AdInfo& sender, const AdEventArgs& args) {
  AdPair::HandleRewardedAdLoaded(sender, args);
  rewardButton->setInteractable(true);
  reward->text = "리워드 광고 출력";
}

void AdTestPanel::HandleRewardedAdOpening(const AdInfo& sender, const AdEventArgs& args) {
  AdPair::HandleRewardedAdOpening(sender, args);
  rewardButton->setInteractable(false);
}

// The payout stays on the label until the next rewarded ad loads and overwrites it.
void AdTestPanel::HandleUserEarnedReward(const AdInfo&, const Reward& args) {
  // {} is a double's shortest form: 1 reads "1", 2.5 reads "2.5".
  reward->text = fmt::format("received for {} {}", args.amount, args.type);
}

}  // namespace tp
