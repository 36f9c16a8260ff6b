// The mix and its limiter, offline: a lone sound passes at the mix gain's
// share, and no pile of sounds, however loud and however lined up, brings a
// sample to full scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/mixer.h"

namespace tp {
namespace {

constexpr int kRate = 44100;

// Interleaved stereo 16-bit samples of a decaying tone.
std::vector<std::int16_t> tone(float hz, float seconds, float peak, float decaySeconds = 0.0f) {
  const int frames = static_cast<int>(seconds * kRate);
  std::vector<std::int16_t> out(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float env = decaySeconds > 0.0f ? std::exp(-t / decaySeconds) : 1.0f;
    const float v = peak * env * std::sin(2.0f * 3.14159265f * hz * t);
    out[static_cast<size_t>(i) * 2] = out[static_cast<size_t>(i) * 2 + 1] =
        static_cast<std::int16_t>(std::lround(v * 32767.0f));
  }
  return out;
}

MixVoice voiceOf(const std::vector<std::int16_t>& samples, bool loop = false, float volume = 1.0f) {
  MixVoice v;
  v.samples = samples.data();
  v.frames = samples.size() / 2;
  v.volume = volume;
  v.loop = loop;
  v.playing = true;
  return v;
}

// Renders `seconds` in chunks of 1024 frames, as the device asks for them.
std::vector<std::int16_t> render(Mixer& mixer, std::vector<MixVoice>& voices, float seconds) {
  const int frames = static_cast<int>(seconds * kRate);
  std::vector<std::int16_t> out(static_cast<size_t>(frames) * 2);
  for (int done = 0; done < frames; done += 1024) {
    mixer.render(voices, out.data() + static_cast<size_t>(done) * 2, std::min(1024, frames - done));
  }
  return out;
}

int peakOf(const std::vector<std::int16_t>& s) {
  int p = 0;
  for (std::int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

TEST(Mixer, ALoneSoundPassesAtTheMixGainAndEndsOnItsOwn) {
  const MixSettings settings;
  Mixer mixer(settings);
  const auto clip = tone(440.0f, 0.2f, 0.8f);
  std::vector<MixVoice> voices{voiceOf(clip)};
  const auto out = render(mixer, voices, 0.3f);
  EXPECT_NEAR(peakOf(out), 0.8f * settings.gain * 32767.0f, 3.0f);
  EXPECT_FLOAT_EQ(mixer.limiterGain(), 1.0f) << "nothing was turned down";
  EXPECT_FALSE(voices[0].playing);
  // The sound comes out a look-ahead late, and whole.
  EXPECT_EQ(out[0], 0);
  EXPECT_NEAR(out[static_cast<size_t>(settings.lookahead + 10) * 2], clip[20] * settings.gain, 1.0f);
}

// Eight effects at -1 dBFS started on the same frame, the worst case of all
// (one tone, lined up, so every peak adds), then eight different ones staggered,
// each over the music: the sum is many times full scale, the output never is.
TEST(Mixer, EightEffectsAndTheMusicNeverReachFullScale) {
  const MixSettings settings;
  const auto music = tone(220.0f, 2.0f, 0.6f);
  std::vector<std::vector<std::int16_t>> effects;
  for (int i = 0; i < 8; ++i) effects.push_back(tone(440.0f, 0.6f, 0.89f, 0.4f));
  for (int i = 0; i < 8; ++i) effects.push_back(tone(330.0f + 110.0f * i, 0.5f, 0.89f, 0.15f));

  for (const bool lined : {true, false}) {
    SCOPED_TRACE(lined ? "lined up" : "staggered");
    Mixer mixer(settings);
    std::vector<MixVoice> voices{voiceOf(music, true)};
    for (int i = 0; i < 8; ++i) voices.push_back(voiceOf(effects[static_cast<size_t>(lined ? i : 8 + i)]));
    std::vector<std::int16_t> out = render(mixer, voices, 0.05f);
    if (!lined) {
      // One more effect starts every 25 ms while the others ring.
      for (size_t i = 2; i < voices.size(); ++i) voices[i].playing = false;
      for (size_t i = 2; i < voices.size(); ++i) {
        voices[i].playing = true;
        const auto more = render(mixer, voices, 0.025f);
        out.insert(out.end(), more.begin(), more.end());
      }
    }
    const auto rest = render(mixer, voices, 0.6f);
    out.insert(out.end(), rest.begin(), rest.end());

    const int peak = peakOf(out);
    EXPECT_LT(peak, 32767) << "full scale reached";
    EXPECT_LE(peak, static_cast<int>(std::lround(settings.ceiling * 32767.0f)));
    EXPECT_GT(peak, static_cast<int>(0.8f * settings.ceiling * 32767.0f)) << "loud, just under the ceiling";
    EXPECT_EQ(std::count(out.begin(), out.end(), std::int16_t{-32768}), 0);
  }
}

// Once the pile has passed, the level comes back: the music alone plays at its
// own share again.
TEST(Mixer, TheLevelComesBackAfterThePeak) {
  const MixSettings settings;
  Mixer mixer(settings);
  const auto music = tone(220.0f, 2.0f, 0.6f);
  const auto hit = tone(440.0f, 0.1f, 0.89f);
  std::vector<MixVoice> voices{voiceOf(music, true)};
  for (int i = 0; i < 6; ++i) voices.push_back(voiceOf(hit));
  render(mixer, voices, 0.15f);
  EXPECT_LT(mixer.limiterGain(), 1.0f);
  const auto after = render(mixer, voices, 1.0f);
  EXPECT_FLOAT_EQ(mixer.limiterGain(), 1.0f);
  const std::vector<std::int16_t> lastHalf(after.begin() + static_cast<long>(after.size() / 2), after.end());
  EXPECT_NEAR(peakOf(lastHalf), 0.6f * settings.gain * 32767.0f, 3.0f);
}

}  // namespace
}  // namespace tp
