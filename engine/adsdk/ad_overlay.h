#pragma once
// AdOverlay: a shown ad, drawn over the game on its own top canvas that takes
// every press. It shows the ad's picture, a countdown and CloseButton, and
// runs on unscaled time. While it is up it holds game time still and ducks the
// game's sound; both come back when it closes, however it closes.
//
//   interstitial  CloseButton reads "Close in N" until closableAfter, then "Close"
//   rewarded      CloseButton reads "Skip"; the reward is earned when the
//                 countdown of rewardAfter seconds ends, and the button then
//                 reads "Close". Skipping first asks ForfeitQuestion, "Close now
//                 and lose the reward?", with KeepWatchingButton and
//                 CloseNowButton; the countdown waits while it is asked.
//   selfCloseAfter  when 0 or more, the ad closes itself that long after it
//                 opened if it has not paid out (a network that drops the ad)
//
// The overlay is kept across scene loads. Destroying it counts as a close.

#include <functional>
#include <string>

#include "engine/adsdk/ad_types.h"
#include "engine/runtime/component.h"
#include "engine/runtime/object.h"

namespace tp {

class Button;
class GameObject;
class Image;
class Runtime;
class Text;

struct AdOverlayDef {
  AdFormat format = AdFormat::Interstitial;
  float closableAfter = 2.0f;  // interstitial
  float rewardAfter = 5.0f;    // rewarded
  float selfCloseAfter = -1.0f;
  std::string picture;  // file; none shows the backdrop alone
  bool testAd = false;  // labels the ad "Test ad"
  float duckLevel = 0.2f;
  // Main thread; the overlay is done with the ad when onClosed runs.
  std::function<void()> onEarned;
  std::function<void(bool earned)> onClosed;
};

class AdOverlay final : public Component {
 public:
  static constexpr int kSortingOrder = 32000;

  // Builds the overlay in `runtime` and holds its game time.
  static AdOverlay* create(Runtime& runtime, AdOverlayDef def);

  // The operations of its buttons.
  void close();
  void keepWatching();
  void closeNow();

  AdFormat format() const { return def_.format; }
  // Unscaled seconds of countdown watched (it waits while the question is asked).
  float watched() const { return watched_; }
  bool earned() const { return earned_; }
  bool questionShown() const;
  bool closed() const { return closed_; }

  void Update() override;
  void OnDestroy() override;

 private:
  void build(Runtime& runtime);
  void refresh();
  void finish();
  void releaseGame();

  AdOverlayDef def_;
  float watched_ = 0.0f;
  float shownFor_ = 0.0f;
  bool earned_ = false;
  bool closed_ = false;
  bool holding_ = false;
  float previousDuck_ = 1.0f;
  Ref<Button> closeButton_;
  Ref<Text> closeLabel_;
  Ref<Text> countdown_;
  Ref<Image> progress_;
  Ref<GameObject> question_;
};

}  // namespace tp
