// The multiplier's heart at any frame rate: a step is curSpeed at 60 fps and
// scales with the frame time, a long frame never carries it off the bar, and
// over many seeds each zone wins as often as its width says, at 30 to 144 fps.

#include <fmt/format.h>

#include <array>
#include <climits>
#include <cstdio>
#include <algorithm>
#include <map>

#include "screens/heart_slide.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

TEST(HeartSlide, AStepIsCurSpeedAtSixtyFramesAndScalesWithTheFrameTime) {
  const HeartSlideDef def{.speed = 0.3f, .speedDecrease = 0.01f, .randomFactorSeconds = 0.35f, .left = -4.0f, .right = 4.0f};
  for (const float fps : {60.0f, 30.0f, 144.0f}) {
    HeartSlide slide;
    slide.start(def, 11);
    const HeartSlide::Frame f = slide.frame(0.0f, 1.0f / fps);
    EXPECT_NEAR(f.x, slide.curSpeed * 60.0f / fps, 1e-6f) << fps << " fps";
    EXPECT_LT(slide.curSpeed, 0.3f) << "slowed before the move";
  }
}

TEST(HeartSlide, ALongFrameTurnsAtALineAndCarriesTheRestOfItsStepBack) {
  const HeartSlideDef def{.speed = 0.5f, .speedDecrease = 0.0f, .randomFactorSeconds = 0.35f, .left = -4.0f, .right = 4.0f};
  HeartSlide slide;
  slide.start(def, 3);
  // A third of a second at full speed is 10 units: from 3.5 that is 9.5 past
  // the right line and, turned there, 1.5 past the left one too.
  const HeartSlide::Frame f = slide.frame(3.5f, 1.0f / 3.0f);
  EXPECT_FALSE(f.stopped);
  EXPECT_NEAR(f.x, -4.0f + 1.5f, 1e-4f);
  EXPECT_FALSE(slide.goingLeft);
  EXPECT_GT(slide.curSpeed, 0.0f);
  // A heart placed off the bar turns back towards it first.
  HeartSlide off;
  off.start(def, 3);
  EXPECT_NEAR(off.frame(5.0f, 1.0f / 60.0f).x, 4.5f, 1e-5f);
  EXPECT_TRUE(off.goingLeft);
}

// The real screen's values: the bar, its zones and the heart's speeds.
class HeartOdds : public StageWorld {};

TEST_F(HeartOdds, EveryFrameRateStopsInEachZoneAsOftenAsItsWidthSays) {
  saveRecord(1);
  load();
  clearStage();
  const std::vector<float> bounds = ad()->point;
  ASSERT_EQ(bounds.size(), 5u);
  const HeartSlideDef def = ad()->slideDef();
  const float startX = ad()->movePoint->rectTransform()->worldPosition().x;

  constexpr int kSeeds = 300;
  constexpr std::array<int, 6> kRates = {30, 50, 60, 90, 120, 144};
  constexpr std::array<int, 3> kPrizes = {2, 4, 5};
  constexpr std::array<double, 3> kTarget = {45.0, 40.0, 15.0};
  // The heart's seeds as the game draws them, one per slide from the game's
  // generator (seeded as a run's --seed would seed it).
  RandomSource game(7);
  std::vector<std::uint64_t> seeds;
  for (int i = 0; i < kSeeds; ++i) seeds.push_back(static_cast<std::uint64_t>(game.range(0, INT_MAX)));
  std::map<int, std::array<int, 3>> wins;
  std::vector<int> firstZone(static_cast<size_t>(kSeeds));
  std::vector<bool> differs(static_cast<size_t>(kSeeds));
  std::map<int, double> longest;
  for (const int fps : kRates) {
    std::array<int, 3>& count = wins[fps];
    count = {0, 0, 0};
    for (int seed = 0; seed < kSeeds; ++seed) {
      HeartSlide slide;
      slide.start(def, seeds[static_cast<size_t>(seed)]);
      float x = startX;
      float stopX = x;
      int frames = 0;
      for (; slide.Running && frames < 100000; ++frames) {
        stopX = x;
        x = slide.frame(x, 1.0f / static_cast<float>(fps)).x;
        ASSERT_GE(x, def.left - 1e-4f);
        ASSERT_LE(x, def.right + 1e-4f);
      }
      ASSERT_FALSE(slide.Running) << "seed " << seed << " at " << fps << " fps never stops";
      longest[fps] = std::max(longest[fps], static_cast<double>(frames) / fps);
      const int zone = UI_Ad::zoneAt(bounds, stopX);
      ASSERT_GE(zone, 0) << "seed " << seed << " stopped past the last zone at " << stopX;
      const int m = UI_Ad::multiplierOf(zone);
      ++count[static_cast<size_t>(m == 2 ? 0 : m == 4 ? 1 : 2)];
      if (fps == kRates.front()) firstZone[static_cast<size_t>(seed)] = zone;
      if (firstZone[static_cast<size_t>(seed)] != zone) differs[static_cast<size_t>(seed)] = true;
    }
  }

  const auto sameEverywhere = std::count(differs.begin(), differs.end(), false);
  // The table, as the README shows it.
  std::string table = "| fps | x2 | x4 | x5 | longest slide |\n|---|---|---|---|---|\n";
  for (const int fps : kRates) {
    const auto& c = wins[fps];
    table += fmt::format("| {0} | {1:.1f} % | {2:.1f} % | {3:.1f} % | {4:.1f} s |\n", fps, 100.0 * c[0] / kSeeds,
                         100.0 * c[1] / kSeeds, 100.0 * c[2] / kSeeds, longest[fps]);
  }
  table += fmt::format("{0} of {1} seeds stop in the same zone at every rate\n", sameEverywhere, kSeeds);
  std::fputs(table.c_str(), stdout);

  for (size_t z = 0; z < kPrizes.size(); ++z) {
    double low = 100.0, high = 0.0;
    for (const int fps : kRates) {
      const double share = 100.0 * wins[fps][z] / kSeeds;
      EXPECT_NEAR(share, kTarget[z], 8.0) << "x" << kPrizes[z] << " at " << fps << " fps";
      low = std::min(low, share);
      high = std::max(high, share);
    }
    EXPECT_LE(high - low, 10.0) << "x" << kPrizes[z] << " differs between frame rates";
  }
}

}  // namespace
}  // namespace tp::test
