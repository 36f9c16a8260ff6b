// The baked picture catalogues: everything the screens index exists, decodes, and has the
// size the manifest claims.

#include "tests/content/baker/baked_assets.h"

#include "content/asset_catalog.h"
#include "content/post_picture_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tp::content::testing {
namespace {

using Json = nlohmann::ordered_json;

// Fixture that gives each test its own copy of the manifest, so no test depends on another having
// run. Most checks have two halves: the test compares counts and names with the catalogue
// constants, then expectPictures() opens the files themselves.
class BakedCatalogue : public ::testing::Test {
 protected:
  void SetUp() override { manifest = readManifest(); }

  // Every entry decodes as PNG at the size the manifest gives, and at `width` x `height`
  // when those are given.
  void expectPictures(const Json& list, const std::string& what, int width = 0, int height = 0) {
    // A failed ASSERT leaves only this helper, and the calling test carries on. An empty array
    // would pass the loop unnoticed, so callers check the entry count or the required names first.
    ASSERT_TRUE(list.is_array()) << what;
    for (const Json& e : list) {
      const std::string file = e.at("file");
      const PictureSize size = decodePng(bakedDir() / file);
      // The sizes mean something only for a picture that decoded, so the first one that fails ends
      // the check of this list.
      ASSERT_TRUE(size.decoded) << file << " does not decode";
      EXPECT_EQ(size.width, e.at("width").get<int>()) << file;
      EXPECT_EQ(size.height, e.at("height").get<int>()) << file;
      // The default of 0 turns the fixed-size check off, for lists such as the ui sprites where
      // only the manifest's own sizes apply.
      if (width > 0) {
        EXPECT_EQ(size.width, width) << file;
        EXPECT_EQ(size.height, height) << file;
      }
    }
  }

  Json manifest;
};

TEST_F(BakedCatalogue, ManifestListsTheCataloguesInOrder) {
  const std::vector<std::string> expected = {
      "version", "profile_pictures", "post_pictures", "post_thumbnails", "post_layers", "comment_pictures",
      "sfx",     "voices",           "music",         "intro",       "click",
      "ui",      "ad_pictures"};
  std::vector<std::string> keys;
  for (const auto& item : manifest.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, expected);
}

TEST_F(BakedCatalogue, ProfilePicturesFillEveryPickerSlot) {
  const Json& list = manifest.at("profile_pictures");
  // Has to be an ASSERT: reading a const JSON array past its end is undefined, so a short list
  // must stop the test before the loop indexes it.
  ASSERT_EQ(list.size(), static_cast<std::size_t>(kProfilePictureCount));
  // Puts a floor under the constant itself. Cutting both the catalogue and kProfilePictureCount to
  // 8 would satisfy the check above but fail here.
  ASSERT_GE(list.size(), 9u) << "the picker unlocks up to nine slots";
  for (int i = 0; i < kProfilePictureCount; ++i) {
    EXPECT_EQ(list[static_cast<std::size_t>(i)].at("file"), profilePicturePath(i));
  }
  expectPictures(list, "profile pictures", kProfilePictureSize, kProfilePictureSize);
}

TEST_F(BakedCatalogue, PostPicturesCoverTheBakedPosts) {
  const Json& list = manifest.at("post_pictures");
  ASSERT_EQ(list.size(), static_cast<std::size_t>(kBakedPostPictureCount));
  ASSERT_GE(list.size(), 30u);
  for (int i = 0; i < kBakedPostPictureCount; ++i) {
    // Position and file name must agree, so two swapped entries fail even when both files exist.
    EXPECT_EQ(list[static_cast<std::size_t>(i)].at("file"), postPicturePath(i));
  }
  expectPictures(list, "post pictures", kPostPictureSize, kPostPictureSize);
  const Json& thumbs = manifest.at("post_thumbnails");
  // Thumbnails share the index of their post: entry 7 must be post/thumb/post_07.png, the small
  // copy of post/post_07.png.
  ASSERT_EQ(thumbs.size(), static_cast<std::size_t>(kBakedPostPictureCount));
  for (int i = 0; i < kBakedPostPictureCount; ++i) {
    EXPECT_EQ(thumbs[static_cast<std::size_t>(i)].at("file"), postThumbnailPath(i));
  }
  expectPictures(thumbs, "post thumbnails", kPostThumbnailSize, kPostThumbnailSize);
}

// Each baked post is its own picture: no two files are the same.
TEST_F(BakedCatalogue, PostPicturesAreAllDifferent) {
  // Holds the encoded files, so the comparison is byte for byte and not by decoded pixels.
  std::vector<std::vector<unsigned char>> pictures;
  for (const Json& e : manifest.at("post_pictures")) {
    pictures.push_back(readBytes(bakedDir() / e.at("file").get<std::string>()));
  }
  // Starting j after i compares each pair once and never a picture with itself; 30 pictures make
  // 435 comparisons.
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    for (std::size_t j = i + 1; j < pictures.size(); ++j) {
      EXPECT_NE(pictures[i], pictures[j]) << "posts " << i << " and " << j;
    }
  }
}

TEST_F(BakedCatalogue, PostLayersHoldEveryLayerTheRuleUses) {
  const Json& layers = manifest.at("post_layers");
  EXPECT_EQ(layers.at("picture_size"), kPostPictureSize);
  // Ties a manifest key to the enum value that postLayerCount() and postLayerPath() take, and to
  // the side length of its square pictures.
  struct Kind {
    const char* key;
    PostLayerKind kind;
    int size;
  };
  // A background has the full size of a post picture, while shapes and stickers share the separate
  // piece size.
  for (const Kind& k : {Kind{"backgrounds", PostLayerKind::Background, kPostPictureSize},
                        Kind{"shapes", PostLayerKind::Shape, kPostPieceSize},
                        Kind{"stickers", PostLayerKind::Sticker, kPostPieceSize}}) {
    const Json& list = layers.at(k.key);
    // The expected count comes from the rule, so a layer added there without being baked fails
    // here.
    ASSERT_EQ(list.size(), static_cast<std::size_t>(postLayerCount(k.kind))) << k.key;
    for (int i = 0; i < postLayerCount(k.kind); ++i) {
      EXPECT_EQ(list[static_cast<std::size_t>(i)].at("file"), postLayerPath(k.kind, i)) << k.key;
    }
    expectPictures(list, k.key, k.size, k.size);
  }
}

TEST_F(BakedCatalogue, CommentPicturesAreBubblesWithText) {
  const Json& list = manifest.at("comment_pictures");
  ASSERT_EQ(list.size(), static_cast<std::size_t>(kCommentPictureCount));
  ASSERT_GE(list.size(), 12u);
  for (const Json& e : list) {
    // Looks at the text recorded in the manifest; the picture is not searched for it.
    EXPECT_FALSE(e.at("text").get<std::string>().empty()) << e.at("file");
  }
  expectPictures(list, "comment pictures", kCommentPictureWidth, kCommentPictureHeight);
}

TEST_F(BakedCatalogue, AdPicturesArePortraitPromos) {
  const Json& list = manifest.at("ad_pictures");
  ASSERT_EQ(list.size(), static_cast<std::size_t>(kAdPictureCount));
  for (int i = 0; i < kAdPictureCount; ++i) {
    EXPECT_EQ(list[static_cast<std::size_t>(i)].at("file"), adPicturePath(i));
  }
  expectPictures(list, "ad pictures", kAdPictureWidth, kAdPictureHeight);
}

TEST_F(BakedCatalogue, UiSpritesTheScreensNeedExist) {
  const Json& ui = manifest.at("ui");
  // A minimum, not the full set: further sprites may be present, and they are still decoded below
  // with the rest.
  const char* required[] = {"panel_white",   "panel_card",    "button_accent",  "button_white",    "button_grey",
                            "icon_pause",    "icon_play",     "icon_home",      "icon_retry",      "icon_back",
                            "icon_settings", "icon_music_on", "icon_music_off", "icon_effects_on", "icon_effects_off",
                            "icon_heart",    "icon_follower", "icon_camera",    "reward_bar",      "reward_pointer",
                            "timer_frame",   "timer_fill",    "selection_mark", "app_icon"};
  for (const char* name : required) {
    ASSERT_TRUE(ui.contains(name)) << name;
    EXPECT_EQ(ui.at(name).at("file"), uiSpritePath(name));
  }
  // The ui section is an object keyed by sprite name, but expectPictures() insists on an array, so
  // the values are gathered into one first.
  Json entries = Json::array();
  for (const auto& item : ui.items()) entries.push_back(item.value());
  expectPictures(entries, "ui sprites");
  EXPECT_EQ(ui.at("app_icon").at("width"), kAppIconSize);
}

TEST_F(BakedCatalogue, NineSliceBordersLeaveAStretchableMiddle) {
  for (const auto& item : manifest.at("ui").items()) {
    const Json& e = item.value();
    // Sprites without a border are passed over, which is why the second loop names those that must
    // have one. Otherwise a manifest with no borders at all would pass.
    if (!e.contains("border")) continue;
    const Json& b = e.at("border");
    ASSERT_EQ(b.size(), 4u) << item.key();
    // Border entries 0 and 2 come off the width, 1 and 3 off the height. The strict comparison
    // leaves at least one pixel to stretch: a sprite 32 wide may have borders of 15 and 16, but
    // not 16 and 16.
    EXPECT_LT(b[0].get<int>() + b[2].get<int>(), e.at("width").get<int>()) << item.key();
    EXPECT_LT(b[1].get<int>() + b[3].get<int>(), e.at("height").get<int>()) << item.key();
  }
  for (const char* name : {"panel_white", "panel_card", "button_accent", "button_white", "timer_frame"}) {
    EXPECT_TRUE(manifest.at("ui").at(name).contains("border")) << name;
  }
}

TEST_F(BakedCatalogue, RewardBarHasFiveZonesSymmetricAroundFive) {
  const Json& zones = manifest.at("ui").at("reward_bar").at("zones");
  ASSERT_EQ(zones.size(), 5u);
  const int multipliers[5] = {2, 4, 5, 4, 2};
  // Negative means there is no zone before this one, so the first zone's start is not compared
  // with anything.
  int previousEnd = -1;
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(zones[i].at("multiplier"), multipliers[i]);
    EXPECT_GT(zones[i].at("x1").get<int>(), zones[i].at("x0").get<int>());
    if (previousEnd >= 0) {
      // Neighbouring zones must meet exactly. After a zone ending at 40 the next starts at 40; 41
      // would leave a gap and 39 an overlap.
      EXPECT_EQ(zones[i].at("x0").get<int>(), previousEnd);
    }
    previousEnd = zones[i].at("x1");
  }
}

}  // namespace
}  // namespace tp::content::testing
