#pragma once
// StandInNetwork: the ad network the game runs on offline. It fills requests
// after a latency, raises every event on its own worker thread, and shows an
// ad as a full-screen overlay over the game (AdOverlay): a picture, a
// countdown and a close button. While an ad is on screen, game time stands
// still (the time scale keeps the game's value) and the game's sound is ducked.
//
// Ad unit ids have the network's form: kPublisherPrefix, 16 digits for the
// publisher, "/", 10 digits for the unit. A request for any other id fails to
// load with InvalidRequest.
//
// Modes (a mode applies to what starts after it is set: loads take the mode
// they start in, shows the mode they are asked in):
//   fill         loads succeed after fillSeconds (0.5 s)
//   slow         loads succeed after slowFillSeconds (8 s)
//   no-fill      loads fail with NoFill after fillSeconds; isLoaded stays false
//   close-early  loads as fill; a shown ad closes itself after closeEarlyAfter
//                (1 s), before any reward
//   fail-show    loads as fill; show fails with failed-to-show and spends the ad
//
// Clock. With AdClock::Frames (the game's) the network counts the unscaled
// time of the runtime it is attached to: each frame, after LateUpdate, the
// runtime advances the network's clock and waits while the worker raises
// every event due by then, so a run with a fixed frame time sees the same
// events in the same frames every time. The events still run on the worker.
// With AdClock::Wall the worker follows the wall clock on its own.
//
// The network attaches itself to the current runtime when it is first used
// on the main thread. The latest network made is the current one; when none
// was made, the first use makes a default one.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/adsdk/ad_types.h"

namespace tp {

class Runtime;
class AdOverlay;

namespace detail {
struct AdSlot;
}

enum class StandInMode { Fill, Slow, NoFill, CloseEarly, FailShow };

// "fill", "slow", "no-fill", "close-early", "fail-show".
std::string_view standInModeName(StandInMode mode);
std::optional<StandInMode> parseStandInMode(std::string_view name);
// Every mode name, comma separated, for help texts and errors.
std::string standInModeNames();

enum class AdClock { Frames, Wall };

struct StandInNetworkDef {
  StandInMode mode = StandInMode::Fill;
  AdClock clock = AdClock::Frames;
  float fillSeconds = 0.5f;
  float slowFillSeconds = 8.0f;
  float interstitialClosableAfter = 2.0f;
  float rewardedSeconds = 5.0f;
  float closeEarlyAfter = 1.0f;
  // What every rewarded ad unit pays.
  std::string rewardType = "Reward";
  double rewardAmount = 1.0;
  // Picture files of the ads, shown in turn.
  std::vector<std::string> pictures;
};

class StandInNetwork {
 public:
  static constexpr std::string_view kPublisherPrefix = TP_ADSDK_PUBLISHER_PREFIX;

  explicit StandInNetwork(StandInNetworkDef def = {});
  ~StandInNetwork();
  StandInNetwork(const StandInNetwork&) = delete;
  StandInNetwork& operator=(const StandInNetwork&) = delete;

  static StandInNetwork& current();
  static bool validAdUnitId(std::string_view id);

  void setMode(StandInMode mode);
  StandInMode mode() const;
  void setPictures(std::vector<std::string> files);

  // The runtime whose frames drive the clock and whose screen shows the ads.
  void attach(Runtime& runtime);
  Runtime* attachedRuntime() const;
  // AdClock::Frames: moves the clock to `seconds` (never back) and returns once
  // the worker has raised every event due by then.
  void advance(double seconds);
  double now() const;

  // The overlay of the ad on screen, or null.
  AdOverlay* overlay() const;
  int initializeCount() const;

  // --- used by AdNetwork and the ad objects, on the main thread
  void setRequestConfiguration(const RequestConfiguration& configuration);
  RequestConfiguration requestConfiguration() const;
  void initialize(std::function<void(const InitializationStatus&)> onComplete);
  void load(const std::shared_ptr<detail::AdSlot>& slot, const AdRequest& request);
  void show(const std::shared_ptr<detail::AdSlot>& slot);

  struct Core;

 private:
  void attachToCurrentRuntime();
  std::shared_ptr<Core> core_;
  StandInNetwork* previous_ = nullptr;
};

}  // namespace tp
