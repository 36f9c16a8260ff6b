/*
 * Renders single notes as mono sample buffers and mixes them into mono or stereo clips at 44100
 * frames a second. An instrument runs one loop over its frames, turning running phases or seeded
 * noise, filters and envelopes into a Mono buffer. Mix::add() then places that buffer by time,
 * gain and pan, Mix::reverb() rewrites the whole mix, and Mix::toClip() copies it out; notes added
 * after the reverb stay dry. An Rng is passed by reference and carries on from one instrument to
 * the next, so the order and length of noisy notes decide the samples that follow.
 */
#include "content/baker/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tp::baker::synth {

// Rounds to the nearest frame: 0.09 s is 3969 frames. Instruments cast the result to an unsigned
// buffer size, so their durations must not be negative.
int framesOf(double seconds) {
  return static_cast<int>(std::lround(seconds * kRate));
}

// Note 69 is 440 Hz and 12 steps double the frequency, so 81 gives 880 Hz. Fractions of a step
// work as well.
double midiToHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// [SECTION] Fast sine

namespace {
constexpr int kSineTableSize = 4096;

// Built once, on the first call. The table has one entry more than a full turn needs, so that
// sine() can read the entry after the last step, 4095, when it interpolates.
const std::array<double, kSineTableSize + 1>& sineTable() {
  static const std::array<double, kSineTableSize + 1> table = [] {
    std::array<double, kSineTableSize + 1> t{};
    for (int i = 0; i <= kSineTableSize; ++i)
      t[static_cast<std::size_t>(i)] = std::sin(2 * kPi * i / kSineTableSize);
    return t;
  }();
  return table;
}
}  // namespace

double sine(double radians) {
  const double cycles = radians * (1.0 / (2 * kPi));
  // Taking off the floor keeps only the fraction of a turn, for negative angles too: minus a
  // quarter turn becomes 0.75, position 3072, where the table holds -1. Callers can therefore let
  // their phases grow without wrapping them.
  const double position = (cycles - std::floor(cycles)) * kSineTableSize;
  const int i = static_cast<int>(position);
  const double f = position - i;
  const auto& t = sineTable();
  return t[static_cast<std::size_t>(i)] +
         (t[static_cast<std::size_t>(i) + 1] - t[static_cast<std::size_t>(i)]) * f;
}

// [SECTION] Noise

std::uint64_t Rng::next() {
  // The state only moves by a fixed step and the lines below scramble a copy of it, so a seed of 0
  // works like any other.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Rng::uniform() {
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd. The
  // largest result is therefore just below 1.
  return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::bipolar() {
  return uniform() * 2.0 - 1.0;
}

// [SECTION] Filters and envelopes

namespace {
// Filter weights already divided by a0, so process() needs no division.
struct Coefficients {
  double b0, b1, b2, a1, a2;
};

Coefficients lowpassCoefficients(double hz, double q) {
  // Callers pass multiples of a note's pitch, which can exceed what the sample rate carries. The
  // limit of 19845 Hz keeps w below half a turn, where the sine stays positive and the filter
  // stable. q must be above zero.
  hz = std::clamp(hz, 10.0, kRate * 0.45);
  const double w = 2 * kPi * hz / kRate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  const double a0 = 1 + alpha;
  // The weights add up so that a constant input passes at gain 1; changing the cutoff does not
  // change the level of the lows.
  return {(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

Coefficients bandpassCoefficients(double hz, double q) {
  hz = std::clamp(hz, 10.0, kRate * 0.45);
  const double w = 2 * kPi * hz / kRate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  const double a0 = 1 + alpha;
  // The gain is 1 at hz whatever q is; a higher q only narrows the band. A constant input is
  // removed completely.
  return {alpha / a0, 0, -alpha / a0, -2 * c / a0, (1 - alpha) / a0};
}
}  // namespace

Biquad Biquad::lowpass(double hz, double q) {
  Biquad f;
  f.setLowpass(hz, q);
  return f;
}

Biquad Biquad::highpass(double hz, double q) {
  hz = std::clamp(hz, 10.0, kRate * 0.45);
  const double w = 2 * kPi * hz / kRate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  const double a0 = 1 + alpha;
  Biquad f;
  // The mirror image of the lowpass: (1 + c) replaces (1 - c) and the middle weight is negative,
  // so a constant input gives 0 and the highest frequencies pass at gain 1.
  f.b0_ = (1 + c) / 2 / a0;
  f.b1_ = -(1 + c) / a0;
  f.b2_ = (1 + c) / 2 / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::bandpass(double hz, double q) {
  Biquad f;
  f.setBandpass(hz, q);
  return f;
}

void Biquad::setLowpass(double hz, double q) {
  const Coefficients k = lowpassCoefficients(hz, q);
  b0_ = k.b0, b1_ = k.b1, b2_ = k.b2, a1_ = k.a1, a2_ = k.a2;
}

void Biquad::setBandpass(double hz, double q) {
  const Coefficients k = bandpassCoefficients(hz, q);
  // Only the weights change. The past samples stay, so whoosh() can move the band in mid-sound
  // without a jump.
  b0_ = k.b0, b1_ = k.b1, b2_ = k.b2, a1_ = k.a1, a2_ = k.a2;
}

float Biquad::process(float x) {
  // The past outputs are kept as doubles and only the returned value is rounded to float, so
  // rounding does not build up in the feedback. Each note needs its own filter, since this history
  // carries over between calls.
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

double adsr(double t, double attack, double decay, double sustain, double release, double hold) {
  // The level while the note is held. It is also read at the moment of release, so a note let go
  // during its attack fades from the level it had reached: attack 0.35 and hold 0.175 start the
  // release at 0.5.
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t < 0) return 0.0;
  if (t < hold) return held(t);
  const double atRelease = held(hold);
  const double r = (t - hold) / release;
  // The squared fall is quick at first: halfway through the release a quarter of the level is
  // left. `release` must be above zero, because it divides.
  return r >= 1.0 ? 0.0 : atRelease * (1.0 - r) * (1.0 - r);
}

// [SECTION] Mix

Mix::Mix(int frames, int channels, bool wrap)
    : frames_(frames),
      channels_(channels),
      wrap_(wrap),
      samples_(static_cast<std::size_t>(frames) * channels, 0.0f) {}

// Samples are interleaved, frame by frame. Nothing checks the range here, so both arguments must
// lie inside the mix.
float& Mix::at(int frame, int channel) {
  return samples_[static_cast<std::size_t>(frame) * channels_ + channel];
}

void Mix::add(const Mono& sound, int startFrame, float gain, float pan) {
  // Equal-power pan.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4;
  // The factor 1.4142 brings the centre back to gain 1 on both sides; pan -0.5 gives about 1.31
  // left and 0.54 right. A mono mix takes the gain as it is and ignores the pan.
  const float left = channels_ == 1 ? gain : static_cast<float>(gain * std::cos(angle) * 1.4142);
  const float right = static_cast<float>(gain * std::sin(angle) * 1.4142);
  for (std::size_t i = 0; i < sound.size(); ++i) {
    long frame = startFrame + static_cast<long>(i);
    if (wrap_) {
      // The remainder keeps the sign of the frame, hence the correction below: in a loop of 100
      // frames, 105 becomes 5 and -3 becomes 97.
      frame %= frames_;
      if (frame < 0) frame += frames_;
    } else if (frame < 0 || frame >= frames_) {
      continue;
    }
    if (channels_ == 1) {
      samples_[static_cast<std::size_t>(frame)] += sound[i] * left;
    } else {
      // Any mix that is not mono is treated as stereo here, so a Mix must have one or two
      // channels.
      samples_[static_cast<std::size_t>(frame) * 2] += sound[i] * left;
      samples_[static_cast<std::size_t>(frame) * 2 + 1] += sound[i] * right;
    }
  }
}

void Mix::addAt(double seconds, const Mono& sound, float gain, float pan) {
  add(sound, framesOf(seconds), gain, pan);
}

void Mix::addMix(const Mix& other, float gain) {
  // Only the sample counts are compared. Two mixes with different channel counts would be added
  // out of step, so their layouts must match.
  const std::size_t n = std::min(samples_.size(), other.samples_.size());
  for (std::size_t i = 0; i < n; ++i) {
    samples_[i] += other.samples_[i] * gain;
  }
}

namespace {

// A delay line that feeds its output back into itself, giving a fading row of echoes `size` frames
// apart. The size must be above zero, and the feedback below 1 or the echoes never die.
class Comb {
 public:
  explicit Comb(int size) : buffer_(static_cast<std::size_t>(size), 0.0f) {}
  float process(float x, float feedback, float damp) {
    const float out = buffer_[index_];
    // A one-pole lowpass inside the loop: each trip round loses some highs, so the tail grows
    // duller as it fades. A damp of 0 leaves the echoes as they are.
    store_ = out * (1 - damp) + store_ * damp;
    buffer_[index_] = x + store_ * feedback;
    index_ = (index_ + 1) % buffer_.size();
    return out;
  }

 private:
  std::vector<float> buffer_;
  std::size_t index_ = 0;
  float store_ = 0;
};

class Allpass {
 public:
  explicit Allpass(int size) : buffer_(static_cast<std::size_t>(size), 0.0f) {}
  float process(float x) {
    const float buffered = buffer_[index_];
    const float out = -x + buffered;
    // Turns one click into a row of them: an input of 1 gives -1 at once, then 1, 0.5, 0.25 and so
    // on, one every `size` frames. This thickens the echoes of the combs.
    buffer_[index_] = x + buffered * 0.5f;
    index_ = (index_ + 1) % buffer_.size();
    return out;
  }

 private:
  std::vector<float> buffer_;
  std::size_t index_ = 0;
};

// One output channel of the room: eight combs side by side are summed, then four allpasses run one
// after another. The unequal lengths keep the echoes from falling on the same frames.
struct ReverbChannel {
  std::vector<Comb> combs;
  std::vector<Allpass> allpasses;
  explicit ReverbChannel(int spread) {
    for (int size : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617})
      combs.emplace_back(size + spread);
    for (int size : {556, 441, 341, 225}) allpasses.emplace_back(size + spread);
  }
  float process(float x, float feedback, float damp) {
    float out = 0;
    for (Comb& c : combs) out += c.process(x, feedback, damp);
    for (Allpass& a : allpasses) out = a.process(out);
    return out;
  }
};

}  // namespace

void Mix::reverb(double wet, double roomSize, double damping) {
  // A room size of 0.8 gives a feedback of 0.924. The result must stay below 1, so sizes from
  // about 1.07 up would make the tail grow instead of fade.
  const float feedback = static_cast<float>(roomSize * 0.28 + 0.7);
  const float damp = static_cast<float>(damping * 0.4);
  std::vector<ReverbChannel> rooms;
  // All channels are fed the same mono input; the second one's delays are 23 frames longer, and
  // that difference is what makes the tail stereo.
  for (int c = 0; c < channels_; ++c) rooms.emplace_back(c * 23);
  std::vector<float> dry = samples_;
  // A wrapped loop is fed twice; the second pass starts with the first pass's tail.
  const int passes = wrap_ ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (int f = 0; f < frames_; ++f) {
      float input = 0;
      for (int c = 0; c < channels_; ++c) input += dry[static_cast<std::size_t>(f) * channels_ + c];
      // Averages the channels and scales them far down, because the combs build up: at a feedback
      // of 0.924 each one raises a steady input about 13 times, and eight are summed.
      input *= 0.015f / static_cast<float>(channels_);
      for (int c = 0; c < channels_; ++c) {
        const float out = rooms[static_cast<std::size_t>(c)].process(input, feedback, damp);
        // On a wrapped mix the first pass only fills the delay lines; its output is thrown away.
        if (pass == passes - 1) {
          const std::size_t i = static_cast<std::size_t>(f) * channels_ + c;
          samples_[i] = dry[i] + out * static_cast<float>(wet) * 3.0f;
        }
      }
    }
  }
}

AudioClip Mix::toClip() const {
  AudioClip clip;
  clip.channels = channels_;
  clip.samples = samples_;
  return clip;
}

// [SECTION] Instruments

Mono electricPiano(double hz, double seconds, double velocity) {
  const double release = 0.25;
  const int n = framesOf(seconds + release);
  Mono out(static_cast<std::size_t>(n));
  double phaseC = 0, phaseM = 0, phaseT = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    // The modulation depth sets the brightness. It starts higher for harder strikes, 2.5 at
    // velocity 0.75, and sinks towards 0.25, so the note mellows as it rings.
    const double index = (0.9 + 1.8 * velocity) * std::exp(-t / 0.35) + 0.25;
    const double body = std::exp(-t / 1.6);
    const double gate = t < seconds ? 1.0 : std::max(0.0, 1.0 - (t - seconds) / release);
    const double attack = std::min(1.0, t / 0.003);
    const double tine = 0.12 * std::exp(-t / 0.04) * sine(phaseT);
    // The modulator runs at the same pitch as the carrier, so the overtones it adds are whole
    // multiples of hz and the tone stays in tune.
    const double v = sine(phaseC + index * sine(phaseM)) + tine;
    out[static_cast<std::size_t>(i)] = static_cast<float>(v * body * gate * attack * velocity);
    phaseC += 2 * kPi * hz / kRate;
    phaseM += 2 * kPi * hz / kRate;
    phaseT += 2 * kPi * hz * 7.0 / kRate;
  }
  return out;
}

namespace {
// Adds a sine at hz that starts at `gain` and decays with time constant `tau`; a rotating
// phasor and a running decay factor avoid a sin() and an exp() per sample.
void addDecayingSine(Mono& out, double hz, double gain, double tau) {
  // Partials this close to half the sample rate are left out, as higher ones would fold back as
  // false tones. For a bell at 7040 Hz the third partial, at about 21190 Hz, is already dropped.
  if (hz >= kRate * 0.45) return;
  const double w = 2 * kPi * hz / kRate;
  const double c = std::cos(w), s = std::sin(w);
  const double decay = std::exp(-1.0 / (tau * kRate));
  double re = 1.0, im = 0.0, env = gain;
  for (float& sample : out) {
    sample += static_cast<float>(env * im);
    // Turns the (re, im) pair by one frame's angle. The new re waits in nre because the next line
    // still needs the old one. im starts at 0, so each partial begins without a step.
    const double nre = re * c - im * s;
    im = re * s + im * c;
    re = nre;
    env *= decay;
  }
}

void attackRamp(Mono& out, double seconds, double velocity) {
  const int ramp = framesOf(seconds);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // A time too short for one frame gives a ramp of 0; the comparison then fails for every i and
    // nothing is divided by zero.
    const double g = static_cast<int>(i) < ramp ? static_cast<double>(i) / ramp : 1.0;
    out[i] = static_cast<float>(out[i] * g * velocity);
  }
}
}  // namespace

Mono bell(double hz, double velocity, double decay, double brightness) {
  struct Partial {
    double ratio, gain, decayScale;
  };
  // Ratios that are not whole numbers give the metallic colour, and higher partials die sooner.
  // Brightness scales all but the first, so it changes the colour and not the strength of the base
  // tone.
  constexpr std::array<Partial, 5> kPartials = {{{1.0, 1.0, 1.0},
                                                 {2.0, 0.45, 0.6},
                                                 {3.01, 0.22, 0.4},
                                                 {4.23, 0.12, 0.22},
                                                 {6.8, 0.06, 0.12}}};
  Mono out(static_cast<std::size_t>(framesOf(decay * 1.2 + 0.02)), 0.0f);
  for (std::size_t p = 0; p < kPartials.size(); ++p) {
    const Partial& part = kPartials[p];
    // Each partial falls by 40 dB over its share of the decay.
    addDecayingSine(out, hz * part.ratio, part.gain * (p == 0 ? 1.0 : brightness),
                    decay * part.decayScale / 4.6);
  }
  attackRamp(out, 0.002, velocity);
  return out;
}

Mono marimba(double hz, double velocity) {
  Mono out(static_cast<std::size_t>(framesOf(0.9)), 0.0f);
  addDecayingSine(out, hz, 1.0, 0.16);
  addDecayingSine(out, hz * 3.93, 0.35, 0.035);
  addDecayingSine(out, hz * 9.2, 0.1, 0.012);
  attackRamp(out, 0.0015, velocity);
  return out;
}

Mono pluck(double hz, double seconds, double velocity, Rng& rng) {
  const int n = framesOf(seconds + 0.3);
  // The length of the line sets the pitch: 440 Hz gives 100 frames. It is a whole number, so high
  // notes are tuned more coarsely. The minimum of 2 leaves a neighbour to average with.
  const int period = std::max(2, static_cast<int>(std::lround(kRate / hz)));
  std::vector<float> line(static_cast<std::size_t>(period));
  // A softened noise burst gives a rounder, harp-like pluck.
  float prev = 0;
  for (float& s : line) {
    const float x = static_cast<float>(rng.bipolar());
    s = 0.5f * (x + prev);
    prev = x;
  }
  Mono out(static_cast<std::size_t>(n));
  std::size_t idx = 0;
  const double damping = 0.996;
  for (int i = 0; i < n; ++i) {
    const std::size_t next = (idx + 1) % line.size();
    const float v = line[idx];
    // Each trip round the line averages neighbouring samples and loses a little level, so the
    // highs fade first and the noise settles into a tone, as on a string.
    line[idx] = static_cast<float>(damping * 0.5 * (line[idx] + line[next]));
    idx = next;
    const double t = i / kRate;
    const double gate = t < seconds ? 1.0 : std::max(0.0, 1.0 - (t - seconds) / 0.3);
    const double attack = std::min(1.0, t / 0.001);
    out[static_cast<std::size_t>(i)] = static_cast<float>(v * velocity * gate * attack);
  }
  return out;
}

namespace {
// Band-limited sawtooth step (polyBLEP).
double polyBlep(double t, double dt) {
  // Rounds off the jump of the sawtooth within one frame on either side of the wrap and is 0
  // elsewhere. `t` is the phase in cycles and `dt` its step. At t = 0 it returns -1, so the
  // caller's -1 - (-1) lands on 0, midway through the jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

Mono pad(double hz, double seconds, double velocity, double cutoff, Rng& rng) {
  const double attack = 0.35, release = 0.9;
  const int n = framesOf(seconds + release);
  Mono out(static_cast<std::size_t>(n));
  constexpr std::array<double, 3> kDetune = {-0.006, 0.0, 0.0065};
  // Random starting phases keep the three detuned voices, and several pads of one chord, from
  // starting in step. Each pad takes three draws from rng.
  std::array<double, 3> phase = {rng.uniform(), rng.uniform(), rng.uniform()};
  Biquad lp = Biquad::lowpass(cutoff, 0.6);
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    double v = 0;
    for (std::size_t k = 0; k < phase.size(); ++k) {
      const double dt = hz * (1 + kDetune[k]) / kRate;
      v += (2.0 * phase[k] - 1.0) - polyBlep(phase[k], dt);
      phase[k] += dt;
      if (phase[k] >= 1.0) phase[k] -= 1.0;
    }
    // Averaging keeps three voices within the range of one; the added sine sounds an octave below.
    v = v / 3.0 + 0.4 * sine(2 * kPi * hz * 0.5 * t);
    const double env = adsr(t, attack, 0.5, 0.8, release, seconds);
    out[static_cast<std::size_t>(i)] = lp.process(static_cast<float>(v * env * velocity));
  }
  return out;
}

Mono bass(double hz, double seconds, double velocity) {
  const double release = 0.08;
  const int n = framesOf(seconds + release);
  Mono out(static_cast<std::size_t>(n));
  Biquad lp = Biquad::lowpass(hz * 5, 0.8);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    // Runs from 1 at phase 0 down to -1 at 0.5 and back. It starts at full height, so the attack
    // of the envelope is needed to avoid a click.
    const double tri = 2.0 * std::fabs(2.0 * phase - 1.0) - 1.0;
    const double v = 0.8 * sine(2 * kPi * phase) + 0.35 * tri;
    phase += hz / kRate;
    if (phase >= 1.0) phase -= 1.0;
    const double env = adsr(t, 0.006, 0.18, 0.65, release, seconds);
    out[static_cast<std::size_t>(i)] = lp.process(static_cast<float>(v * env * velocity));
  }
  return out;
}

Mono softLead(double hz, double seconds, double velocity) {
  const double release = 0.15;
  const int n = framesOf(seconds + release);
  Mono out(static_cast<std::size_t>(n));
  Biquad lp = Biquad::lowpass(hz * 4, 0.7);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    // The vibrato swells in over 0.3 s, so short notes stay nearly straight. It scales the phase
    // step, not the phase, so the wave has no jumps.
    const double vibrato = 1.0 + 0.004 * std::min(1.0, t / 0.3) * sine(2 * kPi * 5.2 * t);
    const double tri = 2.0 * std::fabs(2.0 * phase - 1.0) - 1.0;
    const double v = 0.7 * tri + 0.5 * sine(2 * kPi * phase);
    phase += hz * vibrato / kRate;
    if (phase >= 1.0) phase -= 1.0;
    const double env = adsr(t, 0.02, 0.2, 0.7, release, seconds);
    out[static_cast<std::size_t>(i)] = lp.process(static_cast<float>(v * env * velocity));
  }
  return out;
}

Mono kick(double velocity) {
  const int n = framesOf(0.35);
  Mono out(static_cast<std::size_t>(n));
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    // The pitch drops from 158 Hz towards 48 Hz, passing about 88 Hz after 35 ms; this fall makes
    // the thump.
    const double f = 48 + 110 * std::exp(-t / 0.035);
    phase += 2 * kPi * f / kRate;
    const double v = sine(phase) * std::exp(-t / 0.12) * std::min(1.0, t / 0.001);
    out[static_cast<std::size_t>(i)] = static_cast<float>(v * velocity);
  }
  return out;
}

Mono snare(double velocity, Rng& rng) {
  const int n = framesOf(0.25);
  Mono out(static_cast<std::size_t>(n));
  Biquad bp = Biquad::bandpass(3200, 0.8);
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double noise = bp.process(static_cast<float>(rng.bipolar())) * std::exp(-t / 0.06);
    const double tone = sine(2 * kPi * 190 * t) * std::exp(-t / 0.03) * 0.5;
    out[static_cast<std::size_t>(i)] =
        static_cast<float>((noise * 1.6 + tone) * velocity * std::min(1.0, t / 0.001));
  }
  return out;
}

Mono clap(double velocity, Rng& rng) {
  const int n = framesOf(0.3);
  Mono out(static_cast<std::size_t>(n));
  Biquad bp = Biquad::bandpass(1400, 1.1);
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    // Three quick bursts, then the room.
    double env = std::exp(-t / 0.09) * 0.6;
    for (double start : {0.0, 0.011, 0.022}) {
      // Each burst has dropped to about 16% when the next one starts 11 ms later, so the three are
      // heard apart.
      if (t >= start) env += std::exp(-(t - start) / 0.006);
    }
    out[static_cast<std::size_t>(i)] =
        static_cast<float>(bp.process(static_cast<float>(rng.bipolar())) * env * velocity * 1.4 *
                           std::min(1.0, t / 0.001));
  }
  return out;
}

Mono hat(double velocity, bool open, Rng& rng) {
  const double decay = open ? 0.12 : 0.025;
  // Six time constants take the noise down to about 0.25% before the buffer ends.
  const int n = framesOf(decay * 6);
  Mono out(static_cast<std::size_t>(n));
  Biquad hp = Biquad::highpass(7500, 0.7);
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    out[static_cast<std::size_t>(i)] =
        static_cast<float>(hp.process(static_cast<float>(rng.bipolar())) * std::exp(-t / decay) *
                           velocity * std::min(1.0, t / 0.0005));
  }
  return out;
}

Mono shaker(double velocity, Rng& rng) {
  const int n = framesOf(0.09);
  Mono out(static_cast<std::size_t>(n));
  Biquad bp = Biquad::bandpass(6500, 1.2);
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    // Squared below, this swells from 0 to its peak at 45 ms and back to 0, so neither end clicks.
    const double env = sine(kPi * std::min(1.0, t / 0.09));
    out[static_cast<std::size_t>(i)] =
        static_cast<float>(bp.process(static_cast<float>(rng.bipolar())) * env * env * velocity);
  }
  return out;
}

Mono blip(double hz0, double hz1, double seconds, double decay, double velocity) {
  const int n = framesOf(seconds);
  Mono out(static_cast<std::size_t>(n));
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double u = std::min(1.0, t / seconds);
    // Equal pitch ratios in equal times: 1700 to 950 Hz passes about 1271 Hz halfway. Both ends
    // must be above zero.
    const double f = hz0 * std::pow(hz1 / hz0, u);
    phase += 2 * kPi * f / kRate;
    const double v = sine(phase) + 0.15 * sine(2 * phase);
    out[static_cast<std::size_t>(i)] =
        static_cast<float>(v * std::exp(-t / decay) * std::min(1.0, t / 0.002) * velocity);
  }
  return out;
}

Mono whoosh(double hz0, double hz1, double seconds, double velocity, Rng& rng) {
  const int n = framesOf(seconds);
  Mono out(static_cast<std::size_t>(n));
  Biquad bp = Biquad::bandpass(hz0, 1.5);
  for (int i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / n;
    // The centre moves by equal ratios too, about 1449 Hz halfway from 300 to 7000 Hz, and is
    // updated every 32 frames to save the cost of new weights.
    if (i % 32 == 0) bp.setBandpass(hz0 * std::pow(hz1 / hz0, u), 1.5);
    const double env = sine(kPi * u) * sine(kPi * u);
    out[static_cast<std::size_t>(i)] =
        static_cast<float>(bp.process(static_cast<float>(rng.bipolar())) * env * velocity * 2.0);
  }
  return out;
}

}  // namespace tp::baker::synth
