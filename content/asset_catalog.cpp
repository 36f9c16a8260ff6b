/*
 * Builds the relative path of each baked asset and decides which folders the assets and data files
 * are read from. The indexed helpers check the range first and throw std::out_of_range, then
 * assemble the name. The folder given to useGameFiles is one process-wide string that assetDir and
 * dataDir read on every call, so it must be set before the first lookup. While it is empty, both
 * use a folder fixed at compile time.
 */
#include "content/asset_catalog.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace tp::content {

namespace {

// Pads to two digits, so ("post", "post", 7) gives "post/post_07.png".
std::string numbered(std::string_view folder, std::string_view stem, int index) {
  char digits[16] = {};
  std::snprintf(digits, sizeof digits, "%02d", index);
  std::string path;
  path.append(folder).append("/").append(stem).append("_").append(digits).append(".png");
  return path;
}

// Valid indices are 0 to count - 1: index 12 of 12 throws with "outside 0..11".
void requireIndex(int index, int count, const char* what) {
  if (index < 0 || index >= count) {
    throw std::out_of_range(std::string(what) + " index " + std::to_string(index) + " outside 0.." +
                            std::to_string(count - 1));
  }
}

// File stems of the effect clips, in SoundName order.
constexpr std::array<std::string_view, kSoundEffectCount> kSoundEffectStems = {
    "match_success", "match_fail", "stage_clear", "stage_fail", "follower_count", "like_count", "boost_post"};

}  // namespace

std::string inFolderBeside(const std::string& path, std::string_view folder) {
  // npos plus 1 wraps to 0, so a bare "a.png" becomes "thumb/a.png".
  const size_t name = path.find_last_of('/') + 1;  // 0 without a slash
  std::string out = path.substr(0, name);
  out.append(folder).append("/").append(path.substr(name));
  return out;
}

std::string profilePicturePath(int index) {
  requireIndex(index, kProfilePictureCount, "profile picture");
  return numbered("profile", "profile", index);
}

std::string postPicturePath(int index) {
  requireIndex(index, kBakedPostPictureCount, "baked post picture");
  return numbered("post", "post", index);
}

std::string postThumbnailPath(int index) {
  return postThumbnailPathOf(postPicturePath(index));
}

std::string postThumbnailPathOf(const std::string& picturePath) {
  return inFolderBeside(picturePath, "thumb");
}

std::string commentPicturePath(int index) {
  requireIndex(index, kCommentPictureCount, "comment picture");
  return numbered("comment", "comment", index);
}

std::string soundEffectPath(int soundName) {
  // Must come before the array lookup below, whose operator[] does no checking.
  requireIndex(soundName, kSoundEffectCount, "sound effect");
  return std::string("sfx/").append(kSoundEffectStems[soundName]).append(".wav");
}

std::string voicePath(int index) {
  requireIndex(index, kVoiceCount, "voice");
  std::string path = numbered("voice", "voice", index);
  // The name from numbered() ends in ".png", so its last four characters are swapped:
  // "voice/voice_03.wav".
  path.replace(path.size() - 4, 4, ".wav");
  return path;
}

std::string adPicturePath(int index) {
  requireIndex(index, kAdPictureCount, "ad picture");
  return numbered("ad", "promo", index);
}

std::string uiSpritePath(std::string_view name) {
  return std::string("ui/").append(name).append(".png");
}

namespace {

// Set once at start-up, before anything reads a file.
std::string& gameFiles() {
  static std::string folder;
  return folder;
}

std::string join(std::string folder, std::string_view name) {
  // An empty folder gets no slash, which would turn "assets" into the absolute "/assets".
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder.append(name);
}

}  // namespace

std::string installedFilesBeside(const std::string& executableFolder) {
#ifdef TP_INSTALLED_FILES
  // Without this, the join would give a path resolved against the working directory.
  if (executableFolder.empty()) return {};
  std::error_code ec;
  const auto folder = std::filesystem::weakly_canonical(join(executableFolder, TP_INSTALLED_FILES), ec);
  // The manifest marks a folder that holds baked assets; a missing file or a file system error
  // gives an empty result, not an exception.
  if (ec || !std::filesystem::is_regular_file(folder / "assets" / kManifestPath, ec)) return {};
  return folder.string();
#else
  (void)executableFolder;
  return {};
#endif
}

void useGameFiles(const std::string& folder) {
  // An empty folder brings back the compile-time ones.
  gameFiles() = folder;
}

std::string assetDir() {
  if (!gameFiles().empty()) return join(gameFiles(), "assets");
#ifdef TP_ASSET_DIR
  return TP_ASSET_DIR;
#else
  return "assets";
#endif
}

std::string dataDir() {
  if (!gameFiles().empty()) return join(gameFiles(), "data");
#ifdef TP_DATA_DIR
  return TP_DATA_DIR;
#else
  return "data";
#endif
}

}  // namespace tp::content
