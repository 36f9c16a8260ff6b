// The stage controller's ads: its two ad unit ids and the routing of an
// earned reward.

#include "ads/ad_settings.h"
#include "screens/ui_ad.h"
#include "screens/ui_fail.h"
#include "stage/stage_mgr.h"

namespace tp {

const std::string StageMgr::interstitial1Id{ad_settings::kInterstitialAdUnitId};
const std::string StageMgr::reward1Id{ad_settings::kRewardedAdUnitId};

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
