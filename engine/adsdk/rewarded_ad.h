#pragma once
// RewardedAd: a full-screen video ad that pays a reward when watched to the
// end; closing it early forfeits the reward.

#include <string>

#include "engine/adsdk/full_screen_ad.h"

namespace tp {

class RewardedAd final : public FullScreenAd {
 public:
  explicit RewardedAd(std::string adUnitId);

  // Raised when the player has watched the ad to the end, while it is still on screen.
  AdEvent<Reward> onUserEarnedReward;
};

}  // namespace tp
