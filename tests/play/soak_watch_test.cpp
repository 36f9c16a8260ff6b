// The soak's checks of a published post's record, also at the top of the
// ranges, where the total and the post count stop at their largest values.

#include "play/soak_watch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/game_data.h"
#include "core/record_text.h"

namespace tp {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Here likes is the number of entries, not their value: each entry is 10.
GameData record(std::int32_t posts, std::size_t likes, std::int32_t total, std::int32_t inPost) {
  GameData d;
  d.Posts = posts;
  d.LikeScore.assign(likes, 10);
  d.TotalScore = total;
  d.FollowerScore = inPost;
  return d;
}

TEST(SoakChecks, ARecordIsRightExactlyWhenItHoldsWhatTheGameKeeps) {
  struct Case {
    const char* what;
    GameData data;
    std::int64_t counted;
    std::int64_t likesBefore;
    std::int64_t postsSince;
    int faults;
  };
  // Widened before the addition, because kMax + 500 does not fit in 32 bits.
  const std::int64_t big = static_cast<std::int64_t>(kMax) + 500;
  // The columns after the record are the followers counted, the list's length before, the posts
  // since and the faults expected. In the first case 120 + 30 makes the 150 counted, and 2 + 1 the
  // three entries. With the total at its largest, 500 over less the 300 in the post would need
  // kMax + 200, so kMax is right and kMax - 1 is a fault. With posts at their largest, 2 + 2
  // allows four entries and six is a fault.
  const Case cases[] = {
      {"one entry a post, the followers counted", record(3, 3, 120, 30), 150, 2, 1, 0},
      {"an entry missing", record(3, 2, 120, 30), 150, 2, 1, 1},
      {"followers lost", record(3, 3, 100, 30), 150, 2, 1, 1},
      {"the total held at its largest", record(5, 5, kMax, 300), big, 4, 1, 0},
      {"the total below its largest though more was counted", record(5, 5, kMax - 1, 300), big, 4, 1, 1},
      {"posts at their largest: one more entry a post", record(kMax, 4, 7, 0), 7, 2, 2, 0},
      {"posts at their largest: an entry for each booking is one too many", record(kMax, 6, 7, 0), 7, 2, 2, 1},
      {"a full list takes no more", record(kMax, kMaxListEntries, 7, 0), 7, kMaxListEntries, 3, 0},
      {"past the padded posts, a list longer than the posts keeps its length",
       record(GameData::kMaxPaddedPosts + 5, GameData::kMaxPaddedPosts + 9, 7, 0), 7, GameData::kMaxPaddedPosts + 9, 1,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> faults = postRecordFaults(c.data, c.counted, c.likesBefore, c.postsSince);
    // The number of faults is compared, not their wording. The list can be empty when a fault was
    // expected, so front() is only reached after a check.
    EXPECT_EQ(static_cast<int>(faults.size()), c.faults) << (faults.empty() ? "" : faults.front());
  }
}

}  // namespace
}  // namespace tp
