// The one seedable generator: every range keeps its bounds, and a seed gives
// the same sequence of draws each time, whatever mix of draws it is.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/random.h"
#include "engine/runtime/runtime.h"

namespace tp::test {
namespace {

TEST(Random, RangesKeepTheirBoundsAndASeedRepeats) {
  RandomSource a(42), b(42);
  for (int i = 0; i < 2000; ++i) {
    const float f = a.range(-4.0f, 4.0f);
    EXPECT_GE(f, -4.0f);
    EXPECT_LE(f, 4.0f);
    const int n = a.range(0, 3);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 3);
    const glm::vec3 p = a.insideUnitSphere();
    EXPECT_LE(glm::length(p), 1.0f);
    // The twin generator, stepped through the same draws, gives the same values.
    ASSERT_EQ(b.range(-4.0f, 4.0f), f) << "draw " << i;
    ASSERT_EQ(b.range(0, 3), n) << "draw " << i;
    ASSERT_EQ(b.insideUnitSphere(), p) << "draw " << i;
  }
  // Reseeding starts the sequence again; another seed gives another one.
  a.seed(42);
  RandomSource fresh(42), other(43);
  int same = 0;
  for (int i = 0; i < 10; ++i) {
    const int v = fresh.range(0, 1000000);
    EXPECT_EQ(a.range(0, 1000000), v);
    same += other.range(0, 1000000) == v;
  }
  EXPECT_LT(same, 10);
  // An empty int range gives its lower bound; float bounds may come in either order.
  EXPECT_EQ(RandomSource(1).range(5, 5), 5);
  EXPECT_EQ(RandomSource(1).range(5, 3), 5);
  const float swapped = RandomSource(1).range(4.0f, -4.0f);
  EXPECT_GE(swapped, -4.0f);
  EXPECT_LE(swapped, 4.0f);
}

// A seed's numbers are the same under every C++ library and on every platform
// (the browser's build included), or a seed would give another stage there.
TEST(Random, ASeedGivesTheseNumbersEverywhere) {
  RandomSource r(7);
  std::vector<int> digits;
  for (int i = 0; i < 6; ++i) digits.push_back(r.range(0, 10));
  EXPECT_EQ(digits, (std::vector<int>{5, 0, 8, 6, 1, 8}));
  EXPECT_EQ(r.range(-3, 1000003), 177398);
  EXPECT_EQ(r.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), -172934530);
  EXPECT_EQ(r.range(0.0f, 1.0f), 0x1.075472p-2f);
  EXPECT_EQ(r.range(0.0f, 1.0f), 0x1.6f9156p-1f);
  EXPECT_EQ(r.range(0.0f, 1.0f), 0x1.82f104p-1f);
  const glm::vec3 p = r.insideUnitSphere();  // drawn x, y, z in that order
  EXPECT_FLOAT_EQ(p.x, 0.192377523f);
  EXPECT_FLOAT_EQ(p.y, -0.205109075f);
  EXPECT_FLOAT_EQ(p.z, -0.382942647f);
}

TEST(Random, EveryValueOfAnIntegerRangeIsAsLikely) {
  RandomSource r(3);
  int counts[3] = {};
  for (int i = 0; i < 30000; ++i) ++counts[r.range(0, 3)];
  for (int c : counts) EXPECT_NEAR(c, 10000, 300);
}

// The runtime's generator is the same sequence as a source of the same seed.
TEST(Random, TheRuntimesGeneratorFollowsItsSeed) {
  Runtime rt;
  Random::initState(7);
  RandomSource same(7);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Random::range(0, 100), same.range(0, 100));
    EXPECT_EQ(Random::range(-1.0f, 1.0f), same.range(-1.0f, 1.0f));
  }
}

}  // namespace
}  // namespace tp::test
