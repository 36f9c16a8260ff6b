#pragma once
// What the stage controller and the ad test panels share: starting the ad SDK
// with this build's test device, and the state line of a pair of ads.

#include <string>

#include "engine/adsdk/ad_sdk.h"

namespace tp {

// Sets the global request configuration with the one test device of the
// build and initialises the SDK with the game's shared completion callback,
// which does nothing: the game requests ads at once and never waits.
void initialiseAdSdk();

// What the object tree shows of an owner's two ads: "interstitial loaded,
// rewarded showing"; an ad not requested yet reads "none".
std::string adStatesText(const FullScreenAd* interstitial, const FullScreenAd* rewarded);

}  // namespace tp
