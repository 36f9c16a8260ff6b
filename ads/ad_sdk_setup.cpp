/*
 * Starts the ad SDK and words the state of two ads for its callers. The request configuration is
 * set first, then the network is initialised with a callback that lives as long as the program.
 */
#include "ads/ad_sdk_setup.h"

#include <optional>

#include "ads/ad_settings.h"

namespace tp {

namespace {

// Made on first use; every later initialisation gets the same one.
const AdNetwork::InitializationCallback& initComplete() {
  // Static, so the returned reference stays valid after the call.
  static std::optional<AdNetwork::InitializationCallback> callback;
  if (!callback) callback = [](const InitializationStatus&) {};
  return *callback;
}

}  // namespace

void initialiseAdSdk() {
  RequestConfiguration configuration;
  configuration.testDeviceIds = {std::string(ad_settings::kTestDeviceId)};
  AdNetwork::setRequestConfiguration(configuration);
  AdNetwork::initialize(initComplete());
}

std::string adStatesText(const FullScreenAd* interstitial, const FullScreenAd* rewarded) {
  // The null check comes before state() is asked, so either ad may be missing independently of the
  // other.
  auto name = [](const FullScreenAd* ad) { return ad ? std::string(adStateName(ad->state())) : std::string("none"); };
  return "interstitial " + name(interstitial) + ", rewarded " + name(rewarded);
}

}  // namespace tp
