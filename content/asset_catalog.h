#pragma once

// Names, counts and sizes of every baked asset. The asset baker writes the files under
// these names and the game looks them up with the same helpers, so the two never drift.
// Every path is relative to the asset folder (assetDir()).

#include <array>
#include <string>
#include <string_view>

namespace tp::content {

// [SECTION] Catalogue sizes
inline constexpr int kProfilePictureCount = 12;    // the picker shows up to nine slots
inline constexpr int kBakedPostPictureCount = 30;  // posts past these are composed from layers
inline constexpr int kCommentPictureCount = 16;
inline constexpr int kVoiceCount = 8;
inline constexpr int kSoundEffectCount = 7;  // one clip per SoundName
inline constexpr int kAdPictureCount = 2;    // the offline ad network's in-house promos

// [SECTION] Picture sizes in pixels
inline constexpr int kProfilePictureSize = 256;
inline constexpr int kPostPictureSize = 512;
// The gallery's tiles draw baked posts from thumbnails this size, baked beside the pictures.
inline constexpr int kPostThumbnailSize = 192;
inline constexpr int kCommentPictureWidth = 600;
inline constexpr int kCommentPictureHeight = 160;
inline constexpr int kAppIconSize = 512;
// The word mark, baked at the size the splash draws it on a 1080-wide screen.
inline constexpr int kLogoWidth = 900;
inline constexpr int kLogoHeight = 280;
inline constexpr int kAdPictureWidth = 720;
inline constexpr int kAdPictureHeight = 960;

// [SECTION] Sound format
inline constexpr int kSampleRate = 44100;

// [SECTION] Paths
inline constexpr std::string_view kManifestPath = "manifest.json";
inline constexpr std::string_view kButtonClickPath = "sfx/button_click.wav";
inline constexpr std::string_view kIntroSoundPath = "sfx/intro.wav";
// The stage's countdown: "3", "2", "1", then "Go!"; and the tick of its last ten seconds.
inline constexpr std::string_view kCountdownTickPath = "sfx/countdown_tick.wav";
inline constexpr std::string_view kCountdownGoPath = "sfx/countdown_go.wav";
inline constexpr std::string_view kTimerTickPath = "sfx/timer_tick.wav";
#ifdef __EMSCRIPTEN__
// The page ships its music as Ogg Vorbis, encoded from the baked WAVs (web/pack-assets).
inline constexpr std::string_view kMainMusicPath = "music/main_theme.ogg";
inline constexpr std::string_view kStageMusicPath = "music/stage_theme.ogg";
#else
inline constexpr std::string_view kMainMusicPath = "music/main_theme.wav";
inline constexpr std::string_view kStageMusicPath = "music/stage_theme.wav";
#endif

// Effect clip names in the order of SoundName (MatchSuccess 0 .. BoostPost 6).
inline constexpr std::array<std::string_view, kSoundEffectCount> kSoundEffectNames = {
    "MatchSuccess", "MatchFail", "StageClear", "StageFail", "FollowerSound", "LikeSound", "BoostPost"};

// The file of the same name in the folder `folder` beside it:
// inFolderBeside("post/post_07.png", "thumb") is "post/thumb/post_07.png".
std::string inFolderBeside(const std::string& path, std::string_view folder);

std::string profilePicturePath(int index);
// Only for index < kBakedPostPictureCount; later posts come from composePostPicture().
std::string postPicturePath(int index);
// The thumbnail of a baked post picture, its file beside the picture's: post/thumb/post_07.png.
std::string postThumbnailPath(int index);
std::string postThumbnailPathOf(const std::string& picturePath);
std::string commentPicturePath(int index);
// Effect clip of SoundName value `soundName`, e.g. "sfx/match_success.wav".
std::string soundEffectPath(int soundName);
std::string voicePath(int index);
std::string adPicturePath(int index);
// A UI sprite by its manifest name, e.g. uiSpritePath("icon_pause") is "ui/icon_pause.png".
std::string uiSpritePath(std::string_view name);

// [SECTION] Where the game's files are
// An installed game keeps its baked assets and data files (stages.json) in
// assets/ and data/ of one folder beside its executable (TP_INSTALLED_FILES,
// relative to the executable's folder, e.g. "../share/twinpost"). A build that
// is not installed reads them from its build folder.

// The installed files' folder for an executable in `executableFolder`, when
// it holds the baked assets; empty when it does not (or is not given).
std::string installedFilesBeside(const std::string& executableFolder);
// Reads assets and data from `folder` (its assets/ and data/) from now on.
void useGameFiles(const std::string& folder);
// The asset folder in use: the one given to useGameFiles, else the build's.
std::string assetDir();
// The data folder in use, in the same way.
std::string dataDir();

}  // namespace tp::content
