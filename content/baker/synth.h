#pragma once

// Sound synthesis building blocks: a seeded noise source, filters, envelopes, a mixing buffer
// that can wrap around (for seamless music loops), a small reverb and the instruments the
// effects and the music are played on. Every instrument renders one mono note, tail included.

#include "content/baker/audio_clip.h"

#include <cstdint>
#include <vector>

namespace tp::baker::synth {

inline constexpr double kRate = 44100.0;
inline constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;

int framesOf(double seconds);
// Table sine, accurate to about 1e-6; cheaper than std::sin in per-sample loops.
double sine(double radians);
double midiToHz(double midi);

// Deterministic noise: the same seed gives the same sound in every build.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  double uniform();  // [0, 1)
  double bipolar();  // [-1, 1)

 private:
  std::uint64_t state_;
};

// Second-order filter (RBJ cookbook).
class Biquad {
 public:
  static Biquad lowpass(double hz, double q = 0.7071);
  static Biquad highpass(double hz, double q = 0.7071);
  static Biquad bandpass(double hz, double q);
  float process(float x);
  // Re-tunes a lowpass without clearing its state (for sweeps).
  void setLowpass(double hz, double q = 0.7071);
  void setBandpass(double hz, double q);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack-decay-sustain-release level at time t of a note held for `hold` seconds.
double adsr(double t, double attack, double decay, double sustain, double release, double hold);

// A mono or stereo buffer that notes are added into. With `wrap`, whatever is written past
// the end continues at the start, so a loop's tails ring on into its first bar.
class Mix {
 public:
  Mix(int frames, int channels, bool wrap);
  int frames() const { return frames_; }
  int channels() const { return channels_; }
  // Adds `sound` starting at `startFrame`, at `gain`, panned from -1 (left) to 1 (right).
  void add(const Mono& sound, int startFrame, float gain, float pan = 0.0f);
  void addAt(double seconds, const Mono& sound, float gain, float pan = 0.0f);
  float& at(int frame, int channel);
  // Adds another mix of the same shape, scaled.
  void addMix(const Mix& other, float gain);
  // Freeverb-style room; on a wrapped mix the tail wraps too (the loop is run twice).
  void reverb(double wet, double roomSize, double damping);
  AudioClip toClip() const;

 private:
  int frames_;
  int channels_;
  bool wrap_;
  std::vector<float> samples_;
};

// [SECTION] Instruments (velocity 0..1)
Mono electricPiano(double hz, double seconds, double velocity);
// Struck bar or bell: partials at `brightness`-weighted ratios, ringing for `decay` seconds.
Mono bell(double hz, double velocity, double decay, double brightness = 1.0);
Mono marimba(double hz, double velocity);
Mono pluck(double hz, double seconds, double velocity, Rng& rng);
Mono pad(double hz, double seconds, double velocity, double cutoff, Rng& rng);
Mono bass(double hz, double seconds, double velocity);
Mono softLead(double hz, double seconds, double velocity);
Mono kick(double velocity);
Mono snare(double velocity, Rng& rng);
Mono clap(double velocity, Rng& rng);
Mono hat(double velocity, bool open, Rng& rng);
Mono shaker(double velocity, Rng& rng);
// Sine whose pitch glides from hz0 to hz1, with a fast attack and an exponential decay.
Mono blip(double hz0, double hz1, double seconds, double decay, double velocity);
// Band-passed noise sweeping from hz0 to hz1.
Mono whoosh(double hz0, double hz1, double seconds, double velocity, Rng& rng);

}  // namespace tp::baker::synth
