// The stand-in network's loads: ad unit ids, latency and outcome by mode,
// events on the worker thread, destroyed and reloaded ads, initialisation,
// and a wall-clock network whose worker runs on its own.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>

#include "tests/engine/adsdk/ad_fixture.h"

namespace tp::test {
namespace {

TEST(StandInNetwork, AdUnitIdsArePrefixSixteenDigitsSlashTenDigits) {
  const std::string p(StandInNetwork::kPublisherPrefix);
  struct Case {
    std::string id;
    bool valid;
  };
  // Each refused id differs from a valid one in a single respect, apart from the empty one, so a
  // failure points at the rule that broke.
  const Case cases[] = {
      {p + "1234567890123456/1234567890", true},    {p + "123456789012345/1234567890", false},  // 15 publisher digits
      {p + "1234567890123456/123456789", false},                                                // 9 unit digits
      {p + "1234567890123456-1234567890", false},                                               // no slash
      {p + "12345678901234a6/1234567890", false},                                               // a letter
      {"pub-1234567890123456/1234567890", false},  // another network's prefix
      {p + "1234567890123456/1234567890/1", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(StandInNetwork::validAdUnitId(c.id), c.valid) << c.id;
}

TEST(StandInNetwork, ModeNamesReadBackAndUnknownNamesAreRefused) {
  for (StandInMode m :
       {StandInMode::Fill, StandInMode::Slow, StandInMode::NoFill, StandInMode::CloseEarly, StandInMode::FailShow}) {
    // Goes from mode to name and back, so a mode whose name cannot be parsed is caught.
    EXPECT_EQ(parseStandInMode(standInModeName(m)), m);
  }
  // The name is written with a hyphen, and near misses are not accepted.
  EXPECT_EQ(parseStandInMode("nofill"), std::nullopt);
  EXPECT_EQ(standInModeNames(), "fill, slow, no-fill, close-early, fail-show");
}

using AdLoads = AdFixture;

TEST_F(AdLoads, EachModeLoadsAfterItsLatencyWithEventsOffTheMainThread) {
  struct Case {
    StandInMode mode;
    float notYet;  // network seconds at which nothing has happened yet
    float done;    // and by which the load has ended
    bool loaded;
    const char* event;
  };
  // The fast modes end at about 0.5 s, so the two times lie one frame either side of it. NoFill
  // takes as long as Fill to answer, and CloseEarly and FailShow load normally because they differ
  // only once shown.
  const Case cases[] = {
      {StandInMode::Fill, 0.48f, 0.52f, true, "loaded"},
      {StandInMode::Slow, 7.9f, 8.1f, true, "loaded"},
      {StandInMode::NoFill, 0.48f, 0.52f, false, "failed to load: No ad to show"},
      {StandInMode::CloseEarly, 0.48f, 0.52f, true, "loaded"},
      {StandInMode::FailShow, 0.48f, 0.52f, true, "loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(standInModeName(c.mode)));
    spy.clear();
    net.setMode(c.mode);
    // The network's clock runs on from case to case, so each case measures from its own start.
    const double start = net.now();
    RewardedAd ad(kRewardedUnit);
    spy.watch(ad);
    ad.loadAd(AdRequest{});
    EXPECT_EQ(ad.state(), AdState::Loading);
    while (net.now() - start < c.notYet) frame();
    // Without this check a load that ended at once would pass the later ones as well.
    EXPECT_TRUE(spy.events().empty());
    EXPECT_FALSE(ad.isLoaded());
    while (net.now() - start < c.done) frame();
    // Compares the whole list, so a second event for the same load fails too.
    EXPECT_EQ(spy.events(), std::vector<std::string>{c.event});
    EXPECT_EQ(ad.isLoaded(), c.loaded);
    EXPECT_EQ(ad.state(), c.loaded ? AdState::Loaded : AdState::Failed);
    EXPECT_TRUE(spy.noneOn(mainThread)) << "events come from the network's worker";
  }
}

TEST_F(AdLoads, AMalformedAdUnitIdFailsToLoad) {
  InterstitialAd ad("ca-app-0000/1");
  spy.watch(ad);
  ad.loadAd(AdRequest{});
  runFor(0.6f);
  // The refusal comes as an ordinary load failure with the id in its message; loadAd itself
  // reports nothing.
  EXPECT_EQ(spy.events(), std::vector<std::string>{"failed to load: Invalid ad unit id 'ca-app-0000/1'"});
  EXPECT_FALSE(ad.isLoaded());
}

TEST_F(AdLoads, ADestroyedOrReloadedAdRaisesNothingOfItsEarlierLoad) {
  {
    InterstitialAd ad(kInterstitialUnit);
    spy.watch(ad);
    ad.loadAd(AdRequest{});
    runFor(0.2f);
    ad.destroy();
    // Well past the 0.5 s at which the load would have ended.
    runFor(1.0f);
    EXPECT_TRUE(spy.events().empty());
    EXPECT_EQ(ad.state(), AdState::Destroyed);
    EXPECT_FALSE(ad.isLoaded());
    // Both calls on a destroyed ad must be ignored without even a failure event.
    ad.show();
    ad.loadAd(AdRequest{});
    runFor(1.0f);
    EXPECT_TRUE(spy.events().empty()) << "a destroyed ad neither shows nor loads";
    EXPECT_EQ(overlay(), nullptr);
  }
  {
    auto ad = std::make_unique<InterstitialAd>(kInterstitialUnit);
    spy.watch(*ad);
    ad->loadAd(AdRequest{});
    runFor(0.2f);
    // Here the destructor has to do what destroy() did above. The handlers point at the spy, which
    // lives on, so a late event would be recorded.
    ad.reset();  // dropped while loading
    runFor(1.0f);
    EXPECT_TRUE(spy.events().empty());
  }
  InterstitialAd ad(kInterstitialUnit);
  spy.watch(ad);
  ad.loadAd(AdRequest{});
  runFor(0.3f);
  // The first load would end at 0.5 s and the second ends at 0.3 + 0.5 = 0.8 s. Silence at 0.6 s
  // shows that the first was dropped, and one event at 0.9 s that the second arrived once.
  ad.loadAd(AdRequest{});  // starts over
  runFor(0.3f);
  EXPECT_TRUE(spy.events().empty());
  runFor(0.3f);
  EXPECT_EQ(spy.events(), std::vector<std::string>{"loaded"});
}

TEST_F(AdLoads, EveryInitialisationGetsItsCallbackOnTheWorker) {
  std::mutex m;
  std::vector<std::thread::id> calls;
  AdapterState state = AdapterState::NotReady;
  // Captures the locals by reference and runs on another thread, so they must outlive both
  // callbacks, and calls and state are written under the mutex.
  auto callback = [&](const InitializationStatus& s) {
    std::lock_guard lock(m);
    calls.push_back(std::this_thread::get_id());
    state = s.state;
  };
  RequestConfiguration config;
  config.testDeviceIds = {"0123456789ABCDEF0123456789ABCDEF"};
  AdNetwork::setRequestConfiguration(config);
  AdNetwork::initialize(callback);
  AdNetwork::initialize(callback);
  EXPECT_TRUE(calls.empty()) << "nothing is called back at once";
  frame();
  // Taken after frame() and not before, since the callback needs the same mutex to finish.
  std::lock_guard lock(m);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NE(calls[0], mainThread);
  EXPECT_EQ(state, AdapterState::Ready);
  EXPECT_EQ(net.initializeCount(), 2);
  EXPECT_EQ(AdNetwork::requestConfiguration().testDeviceIds, config.testDeviceIds);
}

TEST_F(AdLoads, ANewRuntimeContinuesTheNetworksClock) {
  InterstitialAd first(kInterstitialUnit);
  first.loadAd(AdRequest{});
  // Moves the clock well away from zero. The load in the second runtime is then due near 2.5 s;
  // had the clock started again at zero, the 30 frames below would reach 0.6 s and the ad would
  // not load.
  runFor(2.0f);
  const double before = net.now();
  {
    Runtime second;
    // Declared after the runtime, so it is destroyed before it.
    InterstitialAd ad(kInterstitialUnit);
    spy.watch(ad);
    ad.loadAd(AdRequest{});
    EXPECT_EQ(net.attachedRuntime(), &second);
    for (int i = 0; i < 30; ++i) second.frame(kFrame);
    EXPECT_TRUE(ad.isLoaded()) << "the clock went on from " << before << " to " << net.now();
  }
  // The fixture's own runtime is still alive here, so the network does not go back to it by
  // itself.
  EXPECT_EQ(net.attachedRuntime(), nullptr) << "a runtime that ends lets go of the network";
}

// [SECTION] the wall clock: a worker that runs on its own

TEST(AdNetworkThreads, WallClockLoadsArriveOnTheWorkerWhileTheMainThreadGoesOn) {
  StandInNetworkDef def;
  def.clock = AdClock::Wall;
  def.fillSeconds = 0.02f;
  // Declared before the ads so that it outlives them.
  StandInNetwork net(def);
  Debug::setEchoToStderr(false);

  std::mutex m;
  std::condition_variable cv;
  int loaded = 0;
  std::vector<std::thread::id> threads;
  // Declared after the mutex, the condition variable and the lists that the handlers use, so the
  // ads are destroyed first.
  std::vector<std::unique_ptr<RewardedAd>> ads;
  for (int i = 0; i < 16; ++i) {
    ads.push_back(std::make_unique<RewardedAd>(kRewardedUnit));
    ads.back()->onAdLoaded.subscribe([&](const AdInfo&, const AdEventArgs&) {
      std::lock_guard lock(m);
      ++loaded;
      threads.push_back(std::this_thread::get_id());
      cv.notify_all();
    });
    ads.back()->loadAd(AdRequest{});
  }
  // Half are dropped while their loads may be finishing on the worker, and the
  // main thread polls the others meanwhile.
  for (size_t i = 0; i < ads.size(); i += 2) ads[i]->destroy();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  auto oddOnesLoaded = [&] {
    // The odd indexes are the eight ads that were not dropped.
    for (size_t i = 1; i < ads.size(); i += 2) {
      if (!ads[i]->isLoaded()) return false;
    }
    return true;
  };
  while (!oddOnesLoaded() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_TRUE(oddOnesLoaded());
  std::unique_lock lock(m);
  // An ad can report itself loaded before its handler has run, so the count is waited for
  // separately. The wait gives up the mutex while it sleeps, which lets the handlers in, and holds
  // it again for the reads below.
  ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return loaded >= 8; }));
  // A dropped ad may have finished before it was destroyed, so the count can lie anywhere from 8
  // to 16.
  EXPECT_LE(loaded, 16);
  for (std::thread::id t : threads) EXPECT_NE(t, std::this_thread::get_id());
}

}  // namespace
}  // namespace tp::test
