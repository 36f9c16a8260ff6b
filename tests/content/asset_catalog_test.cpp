/*
 * Checks how catalogue indices become file paths and how the asset and data folders are found. The
 * naming tests compare strings, while the folder tests look at real files, either the build's own
 * or a small installed tree made in the temp directory. The last test redirects assetDir() and
 * dataDir() through useGameFiles() and has to undo that, because the setting outlives the call.
 */
#include "content/asset_catalog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "content/post_picture_rule.h"

namespace tp::content {
namespace {

TEST(AssetCatalog, NamesPicturesWithTwoDigitIndices) {
  EXPECT_EQ(profilePicturePath(0), "profile/profile_00.png");
  // The last valid index gives 11, so this line also pins the catalogue at twelve pictures.
  EXPECT_EQ(profilePicturePath(kProfilePictureCount - 1), "profile/profile_11.png");
  EXPECT_EQ(postPicturePath(29), "post/post_29.png");
  EXPECT_EQ(commentPicturePath(3), "comment/comment_03.png");
  EXPECT_EQ(voicePath(7), "voice/voice_07.wav");
  EXPECT_EQ(uiSpritePath("icon_pause"), "ui/icon_pause.png");
  EXPECT_EQ(adPicturePath(1), "ad/promo_01.png");
  // Smaller copies sit in a folder beside the full-size file.
  EXPECT_EQ(postThumbnailPath(7), "post/thumb/post_07.png");
  // Takes a path, not an index: the extra folder goes between the directory and the file name.
  // With no directory, as in the next line, the folder comes first.
  EXPECT_EQ(halfPostLayerPath("post/layers/sticker_03.png"), "post/layers/half/sticker_03.png");
  EXPECT_EQ(inFolderBeside("sticker_03.png", "half"), "half/sticker_03.png");
}

TEST(AssetCatalog, NamesEffectClipsInSoundNameOrder) {
  // The array takes its length from kSoundEffectCount, so a count below the seven names listed
  // does not compile.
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

TEST(AssetCatalog, ABuildReadsTheFilesItBakedAndCopied) {
  EXPECT_TRUE(std::filesystem::is_regular_file(assetDir() + "/" + std::string(kManifestPath))) << assetDir();
  EXPECT_TRUE(std::filesystem::is_regular_file(dataDir() + "/stages.json")) << dataDir();
}

// An installed tree: <root>/bin/ beside <root>/share/twinpost/{assets,data}.
TEST(AssetCatalog, AnInstalledGameReadsTheFilesBesideItsExecutable) {
  // The process id keeps test processes running at the same time out of each other's tree.
  const auto root = std::filesystem::temp_directory_path() / ("tp_installed_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "bin");
  std::filesystem::create_directories(root / "share/twinpost/assets");
  const std::string bin = (root / "bin").string() + "/";
  // The assets folder already exists here, so a folder without its manifest is not enough to count
  // as installed.
  EXPECT_EQ(installedFilesBeside(bin), "") << "no manifest, no installed files";
  EXPECT_EQ(installedFilesBeside(""), "");

  // The temporary stream closes at the end of this statement, so the manifest is on disk before
  // the lookup.
  std::ofstream(root / "share/twinpost/assets" / kManifestPath) << "{}";
  const std::string files = installedFilesBeside(bin);
  EXPECT_EQ(files, (root / "share/twinpost").string());

  const std::string buildAssets = assetDir();
  const std::string buildData = dataDir();
  useGameFiles(files);
  EXPECT_EQ(assetDir(), files + "/assets");
  EXPECT_EQ(dataDir(), files + "/data");
  // An empty path selects the build's folders again, which also restores them for later tests in
  // this process.
  useGameFiles("");
  EXPECT_EQ(assetDir(), buildAssets) << "the build's folders are the fallback";
  EXPECT_EQ(dataDir(), buildData);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace tp::content
