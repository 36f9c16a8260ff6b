/*
 * Support for tests of full-screen and rewarded ads, which load, show and close over simulated
 * time. A test has the spy watch an ad, loads it, and steps frames until the network has answered;
 * parts of the shown overlay are then found by object name and tapped through the runtime's input.
 * The spy turns each event into a line of text that tests compare. Its lists are guarded by a
 * mutex, so handlers may run on a thread other than the test's. An ad must be watched before it is
 * loaded, or early events go unrecorded.
 */
#pragma once
// A runtime with a 540 x 960 screen and a stand-in network on the frame clock,
// stepped at a fixed 0.02 s, and a spy that records every ad event with the
// thread it ran on.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/adsdk/ad_overlay.h"
#include "engine/adsdk/ad_sdk.h"
#include "engine/adsdk/stand_in_network.h"
#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/press_wait.h"

namespace tp::test {

inline const std::string kInterstitialUnit =
    std::string(StandInNetwork::kPublisherPrefix) + "1234567890123456/0000000001";
inline const std::string kRewardedUnit = std::string(StandInNetwork::kPublisherPrefix) + "1234567890123456/0000000002";

class EventSpy {
 public:
  // Text and thread id are added under one lock, so the same index in both lists belongs to the
  // same event.
  void record(std::string what) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(what));
    threads_.push_back(std::this_thread::get_id());
  }
  std::vector<std::string> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  // Matches the whole text, so a failure is found only with its message, as in "failed to load: "
  // followed by the error's text.
  bool has(const std::string& what) const {
    std::lock_guard lock(mutex_);
    return std::find(events_.begin(), events_.end(), what) != events_.end();
  }
  // True when no event ran on `thread`.
  bool noneOn(std::thread::id thread) const {
    // Also true when nothing was recorded, so a test should check as well that the events it
    // expects arrived.
    std::lock_guard lock(mutex_);
    return std::find(threads_.begin(), threads_.end(), thread) == threads_.end();
  }
  void clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
    threads_.clear();
  }

  // The handlers keep a pointer to this spy, so it must outlive the ad's events. Watching one ad
  // twice records each event twice.
  void watch(FullScreenAd& ad) {
    ad.onAdLoaded.subscribe([this](const AdInfo&, const AdEventArgs&) { record("loaded"); });
    ad.onAdFailedToLoad.subscribe([this](const AdInfo&, const AdError& e) { record("failed to load: " + e.message); });
    ad.onAdOpening.subscribe([this](const AdInfo&, const AdEventArgs&) { record("opening"); });
    ad.onAdFailedToShow.subscribe([this](const AdInfo&, const AdError& e) { record("failed to show: " + e.message); });
    ad.onAdClosed.subscribe([this](const AdInfo&, const AdEventArgs&) { record("closed"); });
  }
  void watch(RewardedAd& ad) {
    // The cast picks the FullScreenAd overload; without it this function would call itself without
    // end.
    watch(static_cast<FullScreenAd&>(ad));
    ad.onUserEarnedReward.subscribe([this](const AdInfo& sender, const Reward& r) {
      record(fmt::format("reward {} {} from #{}", r.amount, r.type, sender.serial));
    });
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
  std::vector<std::thread::id> threads_;
};

class AdFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  AdFixture() {
    Debug::setEchoToStderr(false);
    rt.setScreenSize(540, 960);
    AudioSettings silent;
    silent.silent = true;
    rt.system<Audio>().configure(silent);
  }

  void frame() { rt.frame(kFrame); }
  void runFor(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.6 s gives 30 frames, even if the float division
    // lands just under 30.
    const int n = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < n; ++i) frame();
  }

  AdOverlay* overlay() { return net.overlay(); }
  // An object of the overlay by name, anywhere under it.
  GameObject* part(const std::string& name) {
    AdOverlay* o = overlay();
    return o ? findUnder(o->gameObject(), name) : nullptr;
  }
  // Searches depth first, starting with the root itself, so among objects of the same name the
  // first one met wins.
  static GameObject* findUnder(GameObject* root, const std::string& name) {
    if (root->name() == name) return root;
    for (Transform* c : root->transform().children()) {
      if (GameObject* hit = findUnder(c->gameObject(), name)) return hit;
    }
    return nullptr;
  }
  // The text of a part's label.
  std::string labelOf(const std::string& name) {
    GameObject* p = part(name);
    if (!p) return "<no " + name + ">";
    Text* t = p->getComponentInChildren<Text>(true);
    return t ? t->text : "<no label>";
  }
  void tap(glm::vec2 at) {
    // The wait steps frames too, so a tap can move the clock by more than the two frames below.
    // Press and release get a frame each, so the UI sees both.
    waitForPresses(rt, [this] { frame(); });
    rt.input().pressPointer(at);
    frame();
    rt.input().releasePointer(at);
    frame();
  }
  void tap(const std::string& name) {
    GameObject* target = part(name);
    ASSERT_NE(target, nullptr) << name;
    tap(rt.system<UiSystem>().screenPointOf(*target));
  }

  // A rewarded ad that has loaded.
  std::unique_ptr<RewardedAd> loadedRewarded() {
    auto ad = std::make_unique<RewardedAd>(kRewardedUnit);
    spy.watch(*ad);
    ad->loadAd(AdRequest{});
    runFor(0.6f);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(ad->isLoaded());
    return ad;
  }

  Runtime rt;
  StandInNetwork net;
  EventSpy spy;
  const std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace tp::test
