// Character voices: short cartoon exclamations ("hey!", "wow!") made by formant synthesis.
// A glottal pulse train with a pitch contour runs through three resonators that glide
// between vowel targets; breath noise makes the "h".

#include "content/asset_catalog.h"
#include "content/baker/bake.h"
#include "content/baker/synth.h"

#include <array>
#include <cmath>
#include <vector>

namespace tp::baker {

namespace {

using namespace synth;

struct Vowel {
  double f1, f2, f3;
};

constexpr Vowel kA = {800, 1250, 2600};
constexpr Vowel kE = {560, 1850, 2550};
constexpr Vowel kI = {310, 2300, 3000};
constexpr Vowel kO = {520, 880, 2450};
constexpr Vowel kU = {340, 780, 2350};
constexpr Vowel kAe = {700, 1650, 2450};

// One stretch of a syllable; values glide linearly from the previous segment's end.
struct Segment {
  double seconds;
  Vowel vowel;
  double voice;   // voiced loudness at the segment's end
  double breath;  // aspiration loudness at the segment's end
  double pitch;   // multiple of the voice's base pitch at the segment's end
};

struct Voice {
  const char* word;
  double baseHz;
  double formantScale;  // >1 for smaller, brighter characters
  std::vector<Segment> segments;
};

// Two-pole resonator (Klatt form) with unity gain at DC.
class Resonator {
 public:
  void set(double hz, double bandwidth) {
    const double r = std::exp(-kPi * bandwidth / kRate);
    b_ = 2 * r * std::cos(2 * kPi * hz / kRate);
    c_ = -r * r;
    a_ = 1 - b_ - c_;
  }
  double process(double x) {
    const double y = a_ * x + b_ * y1_ + c_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double a_ = 1, b_ = 0, c_ = 0, y1_ = 0, y2_ = 0;
};

AudioClip speak(const Voice& v, std::uint64_t seed) {
  double total = 0;
  for (const Segment& s : v.segments) total += s.seconds;
  const int n = framesOf(total + 0.05);
  Rng rng(seed);
  Resonator r1, r2, r3;
  Biquad breathFilter = Biquad::bandpass(2500 * v.formantScale, 0.8);
  Mono out(static_cast<std::size_t>(n), 0.0f);
  double phase = 0, lastPulse = 0;
  Segment from = {0, v.segments.front().vowel, 0, 0, v.segments.front().pitch};
  std::size_t seg = 0;
  double segStart = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    while (seg < v.segments.size() && t > segStart + v.segments[seg].seconds) {
      from = v.segments[seg];
      segStart += v.segments[seg].seconds;
      ++seg;
    }
    const Segment& to = seg < v.segments.size() ? v.segments[seg] : from;
    const double u = seg < v.segments.size() ? (t - segStart) / to.seconds : 1.0;
    auto lerp = [&](double a, double b) { return a + (b - a) * std::clamp(u, 0.0, 1.0); };
    const Segment& endState = seg < v.segments.size() ? to : from;
    const double f1 = lerp(from.vowel.f1, endState.vowel.f1) * v.formantScale;
    const double f2 = lerp(from.vowel.f2, endState.vowel.f2) * v.formantScale;
    const double f3 = lerp(from.vowel.f3, endState.vowel.f3) * v.formantScale;
    const double voice = seg < v.segments.size() ? lerp(from.voice, to.voice) : 0.0;
    const double breath = seg < v.segments.size() ? lerp(from.breath, to.breath) : 0.0;
    const double pitch = lerp(from.pitch, endState.pitch);
    if (i % 32 == 0) {
      r1.set(f1, 80);
      r2.set(f2, 110);
      r3.set(f3, 160);
    }
    // Glottal pulse: a rounded rise and a quicker fall each period, softened by a tilt filter.
    const double f0 = v.baseHz * pitch * (1.0 + 0.01 * std::sin(2 * kPi * 6.0 * t));
    phase += f0 / kRate;
    phase -= std::floor(phase);
    const double pulse =
        phase < 0.6 ? 0.5 - 0.5 * std::cos(kPi * phase / 0.6) : std::cos(kPi * (phase - 0.6) / 0.8);
    // The lips radiate the flow's rate of change; its sharp closing gives the voice its buzz.
    const double source = (pulse - lastPulse) * 12.0 * voice;
    lastPulse = pulse;
    const double noise = breathFilter.process(static_cast<float>(rng.bipolar())) * breath;
    const double y = r3.process(r2.process(r1.process(source + noise * 0.6))) + noise * 0.1;
    out[static_cast<std::size_t>(i)] = static_cast<float>(y);
  }
  // Brighten (pre-emphasis) so the upper formants carry, and remove any DC.
  Biquad dc = Biquad::highpass(70, 0.7);
  float previous = 0;
  for (float& s : out) {
    const float x = s;
    s = dc.process(x - 0.95f * previous);
    previous = x;
  }
  AudioClip clip;
  clip.channels = 1;
  clip.samples = std::move(out);
  finishEffect(clip, 0.85f);
  return clip;
}

const std::array<Voice, tp::content::kVoiceCount> kVoices = {{
    {"hey",
     250,
     1.12,
     {{0.05, kE, 0.0, 0.5, 1.0},
      {0.03, kE, 1.0, 0.1, 1.1},
      {0.12, kE, 1.0, 0.0, 1.25},
      {0.09, kI, 0.6, 0.0, 1.05},
      {0.05, kI, 0.0, 0.0, 0.95}}},
    {"hi",
     330,
     1.2,
     {{0.04, kA, 0.0, 0.5, 1.0},
      {0.03, kA, 1.0, 0.1, 1.0},
      {0.09, kA, 1.0, 0.0, 1.1},
      {0.1, kI, 0.8, 0.0, 1.3},
      {0.05, kI, 0.0, 0.0, 1.35}}},
    {"oh",
     150,
     0.95,
     {{0.03, kO, 0.9, 0.05, 0.95},
      {0.14, kO, 1.0, 0.0, 1.05},
      {0.1, kU, 0.7, 0.0, 1.3},
      {0.06, kU, 0.0, 0.0, 1.4}}},
    {"yay",
     280,
     1.15,
     {{0.04, kI, 0.7, 0.0, 1.0},
      {0.06, kAe, 1.0, 0.0, 1.15},
      {0.13, kE, 1.0, 0.0, 1.4},
      {0.08, kI, 0.6, 0.0, 1.45},
      {0.05, kI, 0.0, 0.0, 1.3}}},
    {"wow",
     165,
     1.0,
     {{0.05, kU, 0.6, 0.0, 1.1},
      {0.1, kA, 1.0, 0.0, 1.35},
      {0.08, kA, 1.0, 0.0, 1.15},
      {0.1, kU, 0.6, 0.0, 0.9},
      {0.05, kU, 0.0, 0.0, 0.85}}},
    {"ooh",
     230,
     1.08,
     {{0.04, kU, 0.6, 0.1, 0.9},
      {0.2, kU, 1.0, 0.0, 1.3},
      {0.1, kU, 0.5, 0.0, 1.45},
      {0.04, kU, 0.0, 0.0, 1.45}}},
    {"hehe",
     360,
     1.25,
     {{0.03, kE, 0.0, 0.5, 1.0},
      {0.02, kE, 1.0, 0.1, 1.1},
      {0.07, kE, 0.9, 0.0, 1.15},
      {0.03, kE, 0.0, 0.3, 1.0},
      {0.02, kE, 0.0, 0.5, 1.0},
      {0.02, kE, 1.0, 0.1, 1.05},
      {0.1, kE, 0.8, 0.0, 0.95},
      {0.04, kI, 0.0, 0.0, 0.9}}},
    {"yo",
     135,
     0.95,
     {{0.04, kI, 0.6, 0.0, 1.15},
      {0.07, kO, 1.0, 0.0, 1.2},
      {0.14, kO, 1.0, 0.0, 1.0},
      {0.06, kU, 0.0, 0.0, 0.9}}},
}};

}  // namespace

Json bakeVoices(AssetWriter& out) {
  Json list = Json::array();
  for (int i = 0; i < tp::content::kVoiceCount; ++i) {
    const Voice& v = kVoices[static_cast<std::size_t>(i)];
    Json entry;
    entry["word"] = v.word;
    entry.update(
        out.writeWav(speak(v, 500 + static_cast<std::uint64_t>(i)), tp::content::voicePath(i)));
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace tp::baker
