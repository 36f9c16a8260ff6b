// The progress of the player record: a match, a post published with its
// likes, the followers banked or dropped, the reset, and the record kept
// while a stage is in play.

#include "core/game_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "tests/core/core_fixture.h"

namespace tp::test {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

GameData withPosts(std::int32_t posts, std::vector<std::int32_t> likes, std::int32_t followers = 0) {
  // Starts from the played record, not from a default one, so the members that a test does not set
  // hold recognisable values.
  GameData d = playedRecord();
  d.Posts = posts;
  d.LikeScore = std::move(likes);
  d.FollowerScore = followers;
  return d;
}

TEST(GameDataProgress, BookingLikesSetsTheLatestPostsEntryAndMakesUpAShortList) {
  struct Case {
    const char* what;
    std::int32_t posts;
    std::vector<std::int32_t> before;
    std::vector<std::int32_t> after;
    bool padded;
  };
  // The latest post's entry sits at index Posts - 1. With 2 posts that is index 1, so {10, 90}
  // becomes {10, 450}. With 3 posts and {10}, index 1 is missing as well and gets a 0 before 450
  // goes to index 2. Surplus entries stay as they are: with 1 post, only index 0 of {10, 20, 30}
  // changes.
  const Case cases[] = {
      {"the entry is there: replaced", 2, {10, 90}, {10, 450}, false},
      {"one short: appended", 2, {10}, {10, 450}, false},
      {"two short: padded, then appended", 3, {10}, {10, 0, 450}, true},
      {"no post yet: appended", 0, {}, {450}, false},
      {"more entries than posts: the latest post's", 1, {10, 20, 30}, {450, 20, 30}, false},
      // Padding up to a post count this large would take gigabytes: the
      // entries stand for the posts played since, the latest post's last.
      {"past the padded posts: the last entry is the latest post's", GameData::kMaxPaddedPosts + 1, {10}, {450}, false},
      {"past the padded posts, none yet: appended", GameData::kMaxPaddedPosts + 1, {}, {450}, false},
  };
  QuietLog quiet;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Debug::clearCapture();
    GameData d = withPosts(c.posts, c.before);
    d.bookLikes(450);
    EXPECT_EQ(d.LikeScore, c.after);
    // Booking changes the likes alone; raising the post count is left to publishPost.
    EXPECT_EQ(d.Posts, c.posts);
    EXPECT_EQ(loggedContaining("padded with zeros"), c.padded ? 1 : 0) << dumpLog();
  }
}

// Posts are counted from 0 here. An index without an entry gives nullopt and not 0, so a post with
// no likes can be told from a post without a record.
TEST(GameDataProgress, APostsLikesAreItsEntryAndNothingPastTheList) {
  const GameData d = withPosts(2, {10, 90});
  EXPECT_EQ(d.likesOf(0), 10);
  EXPECT_EQ(d.likesOf(1), 90);
  EXPECT_EQ(d.likesOf(2), std::nullopt);
  EXPECT_EQ(d.likesOf(-1), std::nullopt);
}

TEST(GameDataProgress, PublishingAPostRaisesPostsWithThePlainLikesAsItsEntry) {
  GameData d = withPosts(1, {10}, 90);
  // Uses the current FollowerScore, 90, as the new post's likes and leaves the score itself in
  // place, so bankFollowers can still add it to the total.
  d.publishPost();
  EXPECT_EQ(d.Posts, 2);
  EXPECT_EQ(d.LikeScore, (std::vector<std::int32_t>{10, 90}));
  EXPECT_EQ(d.FollowerScore, 90) << "the followers are banked later";

  // The chosen count goes over the plain one: still one entry per post.
  d.bookLikes(450);
  EXPECT_EQ(d.LikeScore, (std::vector<std::int32_t>{10, 450}));

  QuietLog quiet;
  // One more would overflow the 32-bit count. The count stays, but the new post's likes are still
  // appended, so the list goes on growing where Posts cannot.
  GameData largest = withPosts(kMax, {10}, 90);
  largest.publishPost();
  EXPECT_EQ(largest.Posts, kMax) << "the count stops at the top of the range";
  EXPECT_EQ(largest.LikeScore, (std::vector<std::int32_t>{10, 90}));
  largest.publishPost();
  EXPECT_EQ(largest.Posts, kMax);
  // Two publishes hit the limit and one line is expected, so the message does not return with each
  // further post.
  EXPECT_EQ(loggedContaining("Posts is at its largest value (2147483647); it stays there"), 1) << "once" << dumpLog();
}

TEST(GameDataProgress, PastThePaddedPostsEachPostGetsOneEntryUntilTheListIsFull) {
  QuietLog quiet;
  // At the top of the range: publish with the plain count, then book the chosen one.
  GameData d = withPosts(kMax - 1, {1, 2}, 90);
  for (int post = 0; post < 3; ++post) {
    d.publishPost();
    d.bookLikes(450 + post);
  }
  EXPECT_EQ(d.Posts, kMax);
  EXPECT_EQ(d.LikeScore, (std::vector<std::int32_t>{1, 2, 450, 451, 452}));

  GameData full = withPosts(kMax, std::vector<std::int32_t>(kMaxListEntries, 7), 90);
  full.publishPost();
  // The publish before could not add an entry, so the last 7 belongs to an earlier post. Booking
  // must leave it alone and not write 450 over it.
  full.bookLikes(450);
  full.publishPost();
  EXPECT_EQ(full.LikeScore, std::vector<std::int32_t>(kMaxListEntries, 7)) << "a full list takes no more";
  EXPECT_EQ(loggedContaining("LikeScore holds 1000000 entries, its most"), 1) << dumpLog();
}

TEST(GameDataProgress, BankingAddsTheFollowersToTheTotalOnceAndStopsAtTheTop) {
  struct Case {
    std::int32_t total, followers, banked;
  };
  // 500 + 120 gives 620. The third case would pass the top of the range by 490 and must stop at
  // kMax instead of wrapping to a negative total. A negative total is added to like any other: -5
  // + 5 gives 0.
  for (const Case& c : {Case{500, 120, 620}, Case{0, 0, 0}, Case{kMax - 10, 500, kMax}, Case{-5, 5, 0}}) {
    GameData d = playedRecord();
    d.TotalScore = c.total;
    d.FollowerScore = c.followers;
    d.bankFollowers();
    EXPECT_EQ(d.TotalScore, c.banked) << c.total << " + " << c.followers;
    EXPECT_EQ(d.FollowerScore, 0);
    // The first call sets FollowerScore to 0, and that is what makes a repeated call harmless to
    // the total.
    d.bankFollowers();
    EXPECT_EQ(d.TotalScore, c.banked) << "a second bank adds nothing";
  }
}

TEST(GameDataProgress, AMatchSetsTheStagesFollowersAndAFailDropsThem) {
  GameData d = playedRecord();
  d.countStageFollowers(24);
  EXPECT_EQ(d.FollowerScore, 24) << "the stage's running count, not added to what was there";
  d.dropFollowers();
  // Compares the whole record, so a side effect on any other member shows as well.
  GameData want = playedRecord();
  want.FollowerScore = 0;
  EXPECT_EQ(d, want) << "nothing else changes";
}

TEST(GameDataProgress, TheResetClearsTheProgressAndKeepsTheSettings) {
  GameData d = playedRecord();
  d.resetProgress();
  // Built from the played record by clearing four members; whatever is not cleared here is thereby
  // required to survive the reset.
  GameData want = playedRecord();
  want.FollowerScore = 0;
  want.Posts = 0;
  want.TotalScore = 0;
  want.LikeScore.clear();
  EXPECT_EQ(d, want) << "name, picture, both switches and StageData stay";
}

TEST(GameDataProgress, TheRecordKeptInPlayLeavesOnlyTheStagesFollowersOut) {
  GameData live = playedRecord();
  live.FollowerScore = 30;
  // Takes the 30 followers in play off a copy: 30 - 30 leaves 0. The method does not change the
  // live record, as the last check shows.
  const GameData kept = live.withoutFollowersInPlay(30);
  GameData want = live;
  want.FollowerScore = 0;
  EXPECT_EQ(kept, want);
  EXPECT_EQ(live.FollowerScore, 30) << "the live record keeps them";

  live.FollowerScore = kMin;
  // kMin - 5 does not fit into 32 bits, so the subtraction must stop at kMin; wrapped around, it
  // would turn into a large positive score.
  EXPECT_EQ(live.withoutFollowersInPlay(5).FollowerScore, kMin) << "held at the bottom of the range";
}

}  // namespace
}  // namespace tp::test
