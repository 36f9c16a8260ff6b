/*
 * Passes the SDK's entry points on to the current StandInNetwork, fetched anew on every call, so
 * no state is kept here. It also names ad states.
 */
#include "engine/adsdk/ad_network.h"

#include "engine/adsdk/stand_in_network.h"

namespace tp {

void AdNetwork::setRequestConfiguration(const RequestConfiguration& configuration) {
  StandInNetwork::current().setRequestConfiguration(configuration);
}

RequestConfiguration AdNetwork::requestConfiguration() {
  return StandInNetwork::current().requestConfiguration();
}

void AdNetwork::initialize(InitializationCallback onComplete) {
  StandInNetwork::current().initialize(std::move(onComplete));
}

std::string_view adStateName(AdState state) {
  switch (state) {
    case AdState::New:
      return "new";
    case AdState::Loading:
      return "loading";
    case AdState::Loaded:
      return "loaded";
    case AdState::Failed:
      return "failed";
    case AdState::Showing:
      return "showing";
    case AdState::Used:
      return "used";
    case AdState::Destroyed:
      return "destroyed";
  }
  // Reached only by a value outside the enumerators; having no default case lets compilers warn
  // about a state left out above.
  return "new";
}

}  // namespace tp
