#pragma once
// The ad test panels: on-screen buttons that drive the ad SDK by hand, one
// step at a time (initialise, request, show), with the rewarded ad's status on
// a label. GoogleAD, GoogleADTest and GoogleMobileAdTest are the same panel
// under three names; nothing in the game calls them, only their buttons do.

#include <memory>
#include <string>

#include "ads/ad_pair.h"
#include "engine/runtime/game_api.h"

namespace tp {

class Button;
class Text;

class AdTestPanel : public Component, public StateReporter, public AdPair<AdTestPanel> {
 public:
  // Comes on when its ad has loaded and goes off again once the ad opens, so
  // a tester can only press it when there is something to show.
  Ref<Button> interstitialButton;
  Ref<Button> rewardButton;
  // Where the tester reads how the rewarded ad stands: loaded, or what it paid.
  Ref<Text> reward;

  static const std::string interstitial1Id;
  static const std::string reward1Id;

  void Start() override;

  // The handlers log as the stage controller's and switch their button; the
  // reward writes the status line.
  void HandleOnAdLoaded(const AdInfo& sender, const AdEventArgs& args);
  void HandleOnAdOpened(const AdInfo& sender, const AdEventArgs& args);
  void HandleRewardedAdLoaded(const AdInfo& sender, const AdEventArgs& args);
  void HandleRewardedAdOpening(const AdInfo& sender, const AdEventArgs& args);
  void HandleUserEarnedReward(const AdInfo& sender, const Reward& args);

  std::string stateText() const override { return adStates(); }
};

class GoogleAD final : public AdTestPanel {};
class GoogleADTest final : public AdTestPanel {};
class GoogleMobileAdTest final : public AdTestPanel {};

}  // namespace tp
