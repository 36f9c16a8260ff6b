/*
 * Checks the rule that turns a post number into a five-layer picture: one background, two shapes,
 * then two stickers. Every test calls composePostPicture with a number and inspects the layers by
 * position, so layers[0] is the ground and layers[3] the hero throughout. Long sweeps over
 * consecutive posts cover validity, contrast between neighbours and repetition, while a few fixed
 * numbers pin exact choices. The structural rules sit in expectValid, which the ordinary sweep and
 * the extreme-value test share.
 */
#include "content/post_picture_rule.h"

#include "content/asset_catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <set>
#include <tuple>

namespace tp::content {
namespace {

// Both full sweeps include this number, so raising it lengthens the neighbour test and the
// validity test alike.
constexpr std::int64_t kLastCheckedPost = 100000;

TEST(PostPictureRule, ComposesTheSamePictureOnEveryCall) {
  for (std::int64_t n : std::initializer_list<std::int64_t>{0, 1, 30, 31, 999, 65536, kLastCheckedPost}) {
    EXPECT_EQ(composePostPicture(n), composePostPicture(n)) << "post " << n;
  }
}

// A player's post picture must not change between builds: these pin the rule's choices.
TEST(PostPictureRule, KeepsTheChoicesOfEarlierBuilds) {
  struct Case {
    std::int64_t post;
    int background, hero;
  };
  // The pinned backgrounds all equal the post number modulo 12: 30 gives 6, 47 gives 11, and 1000
  // = 83 * 12 + 4 gives 4. A changed rule that still yields valid pictures passes the sweeps but
  // fails here.
  for (const Case& c : {Case{30, 6, 4}, Case{31, 7, 11}, Case{47, 11, 12}, Case{1000, 4, 11}}) {
    const PostComposition p = composePostPicture(c.post);
    EXPECT_EQ(p.layers[0].index, c.background) << "post " << c.post;
    EXPECT_EQ(p.layers[3].index, c.hero) << "post " << c.post;
  }
}

TEST(PostPictureRule, NeighbouringPostsDifferInGroundAndHero) {
  PostComposition previous = composePostPicture(0);
  // Carrying the last composition over means each post is composed once. ASSERT ends the test at
  // the first equal pair, so a broken rule doesn't print a message for every remaining post.
  for (std::int64_t n = 1; n <= kLastCheckedPost; ++n) {
    const PostComposition current = composePostPicture(n);
    ASSERT_NE(current.layers[0].index, previous.layers[0].index) << "posts " << n - 1 << ", " << n;
    ASSERT_NE(current.layers[3].index, previous.layers[3].index) << "posts " << n - 1 << ", " << n;
    previous = current;
  }
}

// A failing ASSERT returns from this helper only, so the caller's loop goes on with the next post.
// The index ranges are checked before the index is used further down, because postBackgroundFamily
// throws for an index outside the backgrounds.
void expectValid(const PostComposition& p, std::int64_t n) {
  const PostLayerKind kinds[kPostLayersPerPicture] = {PostLayerKind::Background, PostLayerKind::Shape,
                                                      PostLayerKind::Shape, PostLayerKind::Sticker,
                                                      PostLayerKind::Sticker};
  for (int i = 0; i < kPostLayersPerPicture; ++i) {
    const PostLayerUse& l = p.layers[static_cast<std::size_t>(i)];
    ASSERT_EQ(l.kind, kinds[i]) << "post " << n << " layer " << i;
    ASSERT_GE(l.index, 0) << "post " << n << " layer " << i;
    ASSERT_LT(l.index, postLayerCount(l.kind)) << "post " << n << " layer " << i;
    ASSERT_GT(l.size, 0.0f);
    ASSERT_LE(l.size, 1.0f);
    ASSERT_GE(l.centerX, 0.0f);
    ASSERT_LE(l.centerX, 1.0f);
    ASSERT_GE(l.centerY, 0.0f);
    ASSERT_LE(l.centerY, 1.0f);
    ASSERT_LE(l.rotationDegrees, 25.0f);
    ASSERT_GE(l.rotationDegrees, -25.0f);
  }
  // The first shape layer draws from the indexes below kPostBigShapeCount and the second from that
  // index upwards. The two ranges don't meet, so the same shape can't appear twice in one picture.
  ASSERT_LT(p.layers[1].index, kPostBigShapeCount) << "post " << n;
  ASSERT_GE(p.layers[2].index, kPostBigShapeCount) << "post " << n;
  ASSERT_NE(p.layers[3].index, p.layers[4].index) << "post " << n << ": the same sticker twice";
  // The backdrop shape is never tinted in its own ground's colour.
  const PostTint ground = kPostTintPalette[static_cast<std::size_t>(postBackgroundFamily(p.layers[0].index))];
  ASSERT_NE(p.layers[1].tint, ground) << "post " << n;
  // Background and stickers keep their own colours.
  ASSERT_EQ(p.layers[0].tint, PostTint{});
  ASSERT_EQ(p.layers[3].tint, PostTint{});
  ASSERT_EQ(p.layers[4].tint, PostTint{});
}

TEST(PostPictureRule, UsesOnlyBakedLayersForEveryPost) {
  for (std::int64_t n = 0; n <= kLastCheckedPost; ++n) {
    expectValid(composePostPicture(n), n);
  }
}

TEST(PostPictureRule, StaysValidAtTheEdgesOfTheIndexRange) {
  // Negative numbers matter because the C++ remainder of a negative number is zero or negative,
  // which would make a bad index. The minimum has no positive counterpart in 64 bits, so simply
  // negating it would overflow.
  for (std::int64_t n : std::initializer_list<std::int64_t>{std::numeric_limits<std::int64_t>::min(), -1, -100000,
                                                            std::numeric_limits<std::int64_t>::max()}) {
    expectValid(composePostPicture(n), n);
  }
}

TEST(PostPictureRule, ComposedPostsDoNotRepeatEarly) {
  // The key holds the five layer indexes and only the red channel of the backdrop's tint. Two
  // posts that differ in nothing but green or blue therefore count as a repeat.
  std::set<std::tuple<int, int, int, int, int, int>> seen;
  // The bound is the number of backgrounds times the ordered pairs of two different stickers.
  // Order counts: hero 3 with second sticker 5 is another picture than hero 5 with second sticker
  // 3.
  for (std::int64_t n = 0; n < kPostBackgroundCount * kPostStickerCount * (kPostStickerCount - 1); ++n) {
    const PostComposition p = composePostPicture(n);
    const auto key = std::make_tuple(p.layers[0].index, p.layers[1].index, p.layers[2].index, p.layers[3].index,
                                     p.layers[4].index, p.layers[1].tint.r);
    EXPECT_TRUE(seen.insert(key).second) << "post " << n << " repeats an earlier one";
  }
}

TEST(PostPictureRule, EveryLayerGetsUsed) {
  std::set<int> backgrounds, shapes, stickers;
  // Each layer has to turn up within 500 posts. Both shape positions feed one set, since each
  // covers only its own part of the shape indexes.
  for (std::int64_t n = 0; n < 500; ++n) {
    const PostComposition p = composePostPicture(n);
    backgrounds.insert(p.layers[0].index);
    shapes.insert(p.layers[1].index);
    shapes.insert(p.layers[2].index);
    stickers.insert(p.layers[3].index);
    stickers.insert(p.layers[4].index);
  }
  EXPECT_EQ(backgrounds.size(), static_cast<std::size_t>(kPostBackgroundCount));
  EXPECT_EQ(shapes.size(), static_cast<std::size_t>(kPostShapeCount));
  EXPECT_EQ(stickers.size(), static_cast<std::size_t>(kPostStickerCount));
}

TEST(PostPictureRule, NamesLayerFilesByKindAndIndex) {
  EXPECT_EQ(postLayerPath(PostLayerKind::Background, 0), "post/layers/background_00.png");
  EXPECT_EQ(postLayerPath(PostLayerKind::Shape, 9), "post/layers/shape_09.png");
  EXPECT_EQ(postLayerPath(PostLayerKind::Sticker, 15), "post/layers/sticker_15.png");
  // The count itself is the first index past the end, so this catches a bound check that is off by
  // one.
  EXPECT_THROW(postLayerPath(PostLayerKind::Sticker, kPostStickerCount), std::out_of_range);
  EXPECT_THROW(postLayerPath(PostLayerKind::Shape, -1), std::out_of_range);
  EXPECT_THROW(postBackgroundFamily(kPostBackgroundCount), std::out_of_range);
}

}  // namespace
}  // namespace tp::content
