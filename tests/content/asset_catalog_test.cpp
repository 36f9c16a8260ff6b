#include "content/asset_catalog.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tp::content {
namespace {

TEST(AssetCatalog, NamesPicturesWithTwoDigitIndices) {
  EXPECT_EQ(profilePicturePath(0), "profile/profile_00.png");
  EXPECT_EQ(profilePicturePath(kProfilePictureCount - 1), "profile/profile_11.png");
  EXPECT_EQ(postPicturePath(29), "post/post_29.png");
  EXPECT_EQ(commentPicturePath(3), "comment/comment_03.png");
  EXPECT_EQ(voicePath(7), "voice/voice_07.wav");
  EXPECT_EQ(uiSpritePath("icon_pause"), "ui/icon_pause.png");
  EXPECT_EQ(adPicturePath(1), "ad/promo_01.png");
}

TEST(AssetCatalog, NamesEffectClipsInSoundNameOrder) {
  const char* expected[kSoundEffectCount] = {"sfx/match_success.wav", "sfx/match_fail.wav",     "sfx/stage_clear.wav",
                                             "sfx/stage_fail.wav",    "sfx/follower_count.wav", "sfx/like_count.wav",
                                             "sfx/boost_post.wav"};
  for (int i = 0; i < kSoundEffectCount; ++i) {
    EXPECT_EQ(soundEffectPath(i), expected[i]) << kSoundEffectNames[static_cast<std::size_t>(i)];
  }
}

// An index outside a catalogue is an error, never clamped or wrapped.
TEST(AssetCatalog, RejectsIndicesOutsideACatalogue) {
  EXPECT_THROW(profilePicturePath(kProfilePictureCount), std::out_of_range);
  EXPECT_THROW(profilePicturePath(-1), std::out_of_range);
  EXPECT_THROW(postPicturePath(kBakedPostPictureCount), std::out_of_range);
  EXPECT_THROW(commentPicturePath(kCommentPictureCount), std::out_of_range);
  EXPECT_THROW(soundEffectPath(kSoundEffectCount), std::out_of_range);
  EXPECT_THROW(voicePath(kVoiceCount), std::out_of_range);
  EXPECT_THROW(adPicturePath(kAdPictureCount), std::out_of_range);
}

TEST(AssetCatalog, PointsAtThisBuildsAssetFolder) {
  EXPECT_FALSE(assetDir().empty());
  EXPECT_NE(assetDir().find("assets"), std::string::npos);
}

}  // namespace
}  // namespace tp::content
