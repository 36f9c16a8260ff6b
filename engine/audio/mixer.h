#pragma once
// Mixer: the sum of every playing sound, made on the audio thread. Each voice
// is added in floating point at its volume; the sum is brought down by the
// mix gain, which leaves room for several sounds at once; and a look-ahead
// limiter keeps every sample at or under a ceiling below full scale (about
// -1 dBFS), so sounds that pile up are turned down smoothly instead of
// clipping. Nothing here allocates once the mixer is made.
//
//   Mixer mixer(MixSettings{});
//   mixer.render(voices, out, frames);   // out: interleaved 16-bit stereo

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tp {

struct MixSettings {
  int frequency = 44100;
  // Every voice sounds at this share of its volume in the sum.
  float gain = 0.7f;
  // The most any sample may reach, as a share of full scale (-1 dBFS).
  float ceiling = 0.891f;
  // Frames the limiter looks ahead (and so delays the sound): it starts turning
  // down this early, so a loud start is never cut off hard.
  int lookahead = 64;
  // How quickly the limiter gives the level back once the peak has passed.
  float releaseSeconds = 0.08f;
};

// One playing sound: interleaved 16-bit stereo at the mixer's rate. A whole
// sound in memory plays from `samples` to its end (and round again when it
// loops). A streamed one plays from a ring of `frames` frames that the main
// thread keeps filled ahead of it: `available` frames from `position` on, and
// when the ring runs dry early the voice is silent until more comes.
struct MixVoice {
  const std::int16_t* samples = nullptr;
  std::size_t frames = 0;
  std::size_t position = 0;  // the next frame to play
  float volume = 0.0f;       // 0 to 1
  bool loop = false;
  bool playing = false;  // cleared when a voice that does not loop reaches its end
  bool streamed = false;
  std::size_t available = 0;  // streamed: frames in the ring ready to play
  bool streamEnded = false;   // streamed: nothing more will come after `available`
};

class Limiter {
 public:
  Limiter(float ceiling, int lookahead, float releaseCoefficient);
  // Turns one stereo frame down as needed; what comes out is `lookahead` frames late.
  void process(float& left, float& right);
  // The gain applied to the frame that came out last (1 when nothing is turned down).
  float gain() const { return boxSum_ / static_cast<double>(window_); }

 private:
  float ceiling_;
  float release_;
  int window_;
  std::vector<float> delayed_;  // stereo frames waiting for their turn
  std::vector<float> need_;     // the gain each waiting frame needs
  std::vector<float> held_;     // the last `window` gains, averaged into the one applied
  double boxSum_ = 0.0;
  float gain_ = 1.0f;
  std::size_t at_ = 0;
};

class Mixer {
 public:
  explicit Mixer(const MixSettings& settings);

  // Mixes `frames` stereo frames of every playing voice into `out` and moves
  // the voices on; at most `maxFrames` (the size it was made for) at a time.
  void render(std::span<MixVoice> voices, std::int16_t* out, int frames);

  const MixSettings& settings() const { return settings_; }
  float limiterGain() const { return limiter_.gain(); }

 private:
  void mixStreamed(MixVoice& v, float k, int count);

  MixSettings settings_;
  Limiter limiter_;
  std::vector<float> sum_;
};

}  // namespace tp
