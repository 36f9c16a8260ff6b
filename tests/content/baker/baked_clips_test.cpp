// The baked sound clips: format, length, loudness, quiet edges and seamless music loops.

#include "tests/content/baker/baked_assets.h"

#include "content/asset_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace tp::content::testing {
namespace {

using Json = nlohmann::ordered_json;

// One clip with the shortest and longest length it may have, both inclusive. The loops flag marks
// music, which is exempt from the silent-edge test.
struct ClipCase {
  std::string file;
  double minSeconds;
  double maxSeconds;
  bool loops;
};

// Flattens the manifest's clip groups into one list, so a new effect, voice or theme is covered by
// the format, loudness and edge tests without changing them. The length limits are set per group.
std::vector<ClipCase> allClips() {
  const Json m = readManifest();
  std::vector<ClipCase> clips;
  clips.push_back({m.at("click").at("file"), 0.03, 0.2, false});
  clips.push_back({m.at("intro").at("file"), 1.5, 5.0, false});
  for (const auto& [name, cue] : m.at("cues").items()) clips.push_back({cue.at("file"), 0.05, 1.0, false});
  for (const Json& e : m.at("sfx")) clips.push_back({e.at("file"), 0.2, 3.0, false});
  for (const Json& e : m.at("voices")) clips.push_back({e.at("file"), 0.15, 1.0, false});
  // Long enough that a stage never hears its theme come round again.
  for (const Json& e : m.at("music")) clips.push_back({e.at("file"), 60.0, 90.0, true});
  return clips;
}

// Largest distance from zero over the samples of all channels together; a clip with no samples
// gives 0.
int peakOf(const Wave& w) {
  int peak = 0;
  // Works in int because a sample of -32768 has the magnitude 32768, which does not fit in 16
  // bits.
  for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(BakedClips, EffectsFollowSoundNameOrder) {
  const Json sfx = readManifest().at("sfx");
  ASSERT_EQ(sfx.size(), static_cast<std::size_t>(kSoundEffectCount));
  for (int i = 0; i < kSoundEffectCount; ++i) {
    EXPECT_EQ(sfx[static_cast<std::size_t>(i)].at("name"), kSoundEffectNames[static_cast<std::size_t>(i)]);
    EXPECT_EQ(sfx[static_cast<std::size_t>(i)].at("file"), soundEffectPath(i));
  }
}

TEST(BakedClips, ThereAreSixOrMoreVoicesAndTwoThemes) {
  const Json m = readManifest();
  EXPECT_EQ(m.at("voices").size(), static_cast<std::size_t>(kVoiceCount));
  EXPECT_GE(m.at("voices").size(), 6u);
  // Must stop the test on a wrong count, since both entries are indexed below. Their order matters
  // too: the main theme comes first, the stage theme second.
  ASSERT_EQ(m.at("music").size(), 2u);
  EXPECT_EQ(m.at("music")[0].at("file"), std::string(kMainMusicPath));
  EXPECT_EQ(m.at("music")[1].at("file"), std::string(kStageMusicPath));
  EXPECT_EQ(m.at("click").at("file"), std::string(kButtonClickPath));
  EXPECT_EQ(m.at("intro").at("file"), std::string(kIntroSoundPath));
  EXPECT_EQ(m.at("cues").at("countdown_tick").at("file"), std::string(kCountdownTickPath));
  EXPECT_EQ(m.at("cues").at("countdown_go").at("file"), std::string(kCountdownGoPath));
  EXPECT_EQ(m.at("cues").at("timer_tick").at("file"), std::string(kTimerTickPath));
}

TEST(BakedClips, EveryClipIs16BitPcmAt44100WithinItsLength) {
  for (const ClipCase& c : allClips()) {
    const Wave w = readWav(bakedDir() / c.file);
    EXPECT_EQ(w.sampleRate, kSampleRate) << c.file;
    EXPECT_EQ(w.bitsPerSample, 16) << c.file;
    EXPECT_TRUE(w.channels == 1 || w.channels == 2) << c.file;
    EXPECT_GE(w.seconds(), c.minSeconds) << c.file;
    EXPECT_LE(w.seconds(), c.maxSeconds) << c.file;
  }
}

TEST(BakedClips, NoClipClipsAndNoneIsSilent) {
  for (const ClipCase& c : allClips()) {
    const int peak = peakOf(readWav(bakedDir() / c.file));
    // The two limits work out at 31128.65 and 16383.5, so a peak from 16384 to 31128 passes.
    EXPECT_LT(peak, 32767 * 0.95) << c.file << " reaches full scale";
    EXPECT_GT(peak, 32767 * 0.5) << c.file << " is too quiet";
  }
}

// A one-shot clip fades in and out, so starting or stopping it makes no click.
TEST(BakedClips, OneShotClipsStartAndEndAtSilence) {
  for (const ClipCase& c : allClips()) {
    // Music is left out because its end has to run on into its start, not fade away.
    if (c.loops) continue;
    const Wave w = readWav(bakedDir() / c.file);
    for (int ch = 0; ch < w.channels; ++ch) {
      // 64 is about 0.2 percent of full scale. Each channel is checked separately, so one quiet
      // side cannot hide a click on the other.
      EXPECT_LE(std::abs(w.at(0, ch)), 64) << c.file;
      EXPECT_LE(std::abs(w.at(w.frames() - 1, ch)), 64) << c.file;
    }
  }
}

// The step from the last sample back to the first is no bigger than the steps the music
// takes anyway, and the loop is a whole number of bars.
TEST(BakedClips, MusicLoopsJoinWithoutAJump) {
  // Kept in a variable because at() returns a reference into it, which must stay valid for the
  // whole loop.
  const Json manifest = readManifest();
  for (const Json& e : manifest.at("music")) {
    const std::string file = e.at("file");
    const Wave w = readWav(bakedDir() / file);
    // Counts four beats to a bar. At 120 bpm a bar lasts 2 seconds, so 32 bars must be 64 seconds,
    // or 2822400 frames at 44100 Hz. Rounding happens once for the whole loop, so it does not add
    // up bar by bar.
    const double barSeconds = 4 * 60.0 / e.at("bpm").get<double>();
    EXPECT_EQ(w.frames(), static_cast<std::size_t>(std::lround(e.at("bars").get<int>() * barSeconds * kSampleRate)))
        << file;
    for (int ch = 0; ch < w.channels; ++ch) {
      std::vector<int> steps;
      steps.reserve(w.frames());
      for (std::size_t f = 1; f < w.frames(); ++f) steps.push_back(std::abs(w.at(f, ch) - w.at(f - 1, ch)));
      // Puts the 99th percentile step at its sorted position without sorting everything. Of 1000
      // steps it lands at index 990, with nine at least as large after it, so a few extreme jumps
      // do not set the limit for the seam.
      std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
      const int typicalLargeStep = steps[steps.size() * 99 / 100];
      const int seam = std::abs(w.at(0, ch) - w.at(w.frames() - 1, ch));
      EXPECT_LE(seam, typicalLargeStep) << file << " channel " << ch;
      // The start is not a fade in: the loop's tails are already ringing there.
      double startEnergy = 0;
      // Averages the absolute sample values over 2205 frames, which is 50 ms at 44100 Hz, so the
      // loop must hold at least that many.
      for (std::size_t f = 0; f < 2205; ++f) startEnergy += std::abs(w.at(f, ch));
      EXPECT_GT(startEnergy / 2205, 100) << file << " channel " << ch << " starts silent";
    }
  }
}

}  // namespace
}  // namespace tp::content::testing
