// Post counts shown and used as indices never wrap at the top of the record's range.

#include "core/post_numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace tp::test {
namespace {

// Checks the post-number helpers at both ends of the 32-bit range: the next and last post numbers
// go past it in a wider type, while sums and differences stop at its limits.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(PostNumbers, NextAndLastPostStayExactAtTheEndsOfTheRange) {
  EXPECT_EQ(nextPostNumber(0), 1);
  EXPECT_EQ(nextPostNumber(kMax), 2147483648LL);
  EXPECT_EQ(lastPostIndex(0), -1);
  EXPECT_EQ(lastPostIndex(kMin), -2147483649LL);
}

TEST(PostNumbers, RecordSumsAndDifferencesStopAtTheRecordsLimits) {
  struct Case {
    std::int32_t a, b, want;
  };
  // Mixed signs need no stop: 2147483647 plus -2147483648 is exactly -1, and kMax - 5 plus 5 lands
  // on the limit without passing it.
  for (const Case& c :
       {Case{10, 20, 30}, Case{0, 0, 0}, Case{kMax, 1, kMax}, Case{kMax - 5, 5, kMax}, Case{kMax, kMax, kMax},
        Case{2000000000, 2000000000, kMax}, Case{kMin, -1, kMin}, Case{kMax, kMin, -1}}) {
    EXPECT_EQ(recordSum(c.a, c.b), c.want) << c.a << " + " << c.b;
  }
  for (const Case& c :
       {Case{30, 30, 0}, Case{0, 30, -30}, Case{kMin, 1, kMin}, Case{kMax, -1, kMax}, Case{0, kMin, kMax}}) {
    EXPECT_EQ(recordDifference(c.a, c.b), c.want) << c.a << " - " << c.b;
  }
}

}  // namespace
}  // namespace tp::test
