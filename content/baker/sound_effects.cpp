// Sound effects: the button click, the seven clips of SoundName, the intro sting and
// the cues of the stage's countdowns (the ticks before play and in the last seconds).
// All are bright and short, built on bells and soft tones in C major.

#include "content/asset_catalog.h"
#include "content/baker/bake.h"
#include "content/baker/synth.h"

#include <array>
#include <cmath>
#include <functional>

namespace tp::baker {

namespace {

using namespace synth;

// The default for finished(); matchFail() and stageFail() pass lower peaks of 0.72 and 0.66.
constexpr float kEffectPeak = 0.89f;  // -1 dBFS

Mono scaled(Mono m, double gain) {
  for (float& s : m) s = static_cast<float>(s * gain);
  return m;
}

// A soft rounded tone gliding from hz0 to hz1: triangle plus a touch of second harmonic.
Mono softTone(double hz0, double hz1, double seconds, double velocity) {
  const int n = framesOf(seconds);
  Mono out(static_cast<std::size_t>(n));
  // The cutoff is set once from the higher end of the glide, so rising and falling tones are
  // filtered alike: 392 to 330 Hz gives 1372 Hz.
  Biquad lp = Biquad::lowpass(std::max(hz0, hz1) * 3.5, 0.7);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double u = t / seconds;
    // Equal times give equal pitch ratios, so halfway from 196 to 1175 Hz the tone is at about 480
    // Hz. Both ends must be above zero. The phase is summed step by step from this moving
    // frequency, which keeps the wave continuous while the pitch changes.
    const double f = hz0 * std::pow(hz1 / hz0, u);
    phase += f / kRate;
    phase -= std::floor(phase);
    const double tri = 2.0 * std::fabs(2.0 * phase - 1.0) - 1.0;
    const double v = tri + 0.3 * std::sin(4 * kPi * phase);
    // The 8 ms rise avoids a click at the start. framesOf() rounds to the nearest frame, so the
    // last t stays below `seconds` and pow() never gets a negative base.
    const double env = std::min(1.0, t / 0.008) * std::pow(1.0 - u, 1.5);
    out[static_cast<std::size_t>(i)] = lp.process(static_cast<float>(v * env * velocity));
  }
  return out;
}

// A sawtooth voice through a lowpass that opens and closes like a muted horn ("wah").
Mono wahNote(double hz, double seconds, double velocity, bool vibrato) {
  // The extra 0.05 s is the release time given to adsr() below; the two must change together or
  // the tail is cut.
  const int n = framesOf(seconds + 0.05);
  Mono out(static_cast<std::size_t>(n));
  Biquad lp = Biquad::lowpass(400, 2.0);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    // u stops at 1 when the release begins, so the pitch sag and the filter hold still during the
    // tail.
    const double u = std::min(1.0, t / seconds);
    const double vib =
        vibrato ? 1.0 + 0.012 * std::min(1.0, t / 0.3) * std::sin(2 * kPi * 5.5 * t) : 1.0;
    // Pitch sags a little at the end of each note.
    const double f = hz * vib * (1.0 - 0.03 * u * u);
    phase += f / kRate;
    phase -= std::floor(phase);
    const double saw = 2.0 * phase - 1.0;
    // The filter is fully open at u = 0.3125 and closed again from u = 0.625 on. For a 392 Hz note
    // the cutoff runs from about 470 Hz up to 2038 Hz and back.
    const double wah = std::sin(kPi * std::min(1.0, u * 1.6));
    // Working out coefficients costs a sine and a cosine, so this happens once in 16 frames. Frame
    // 0 is included, so the 400 Hz set above never shapes a sample.
    if (i % 16 == 0) lp.setLowpass(hz * (1.2 + 4.0 * wah), 2.2);
    const double env = adsr(t, 0.03, 0.1, 0.85, 0.05, seconds);
    out[static_cast<std::size_t>(i)] = lp.process(static_cast<float>(saw * env * velocity));
  }
  return out;
}

// Bright crash-like wash: long high-passed noise.
Mono shimmer(double seconds, double velocity, Rng& rng) {
  const int n = framesOf(seconds);
  Mono out(static_cast<std::size_t>(n));
  Biquad hp = Biquad::highpass(6000, 0.7);
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    // The time constant grows with the length, so a shimmer of any length has fallen to about 4%
    // of its level when its buffer ends.
    const double env = std::min(1.0, t / 0.005) * std::exp(-t / (seconds * 0.3));
    out[static_cast<std::size_t>(i)] =
        static_cast<float>(hp.process(static_cast<float>(rng.bipolar())) * env * velocity);
  }
  return out;
}

// High pentatonic twinkles scattered over a stretch of time.
void sparkles(Mix& mix, double from, double to, int count, std::uint64_t seed, float gain) {
  // A generator of its own keeps the twinkles independent of the caller's noise: changing `count`
  // does not shift what the rest of the clip draws.
  Rng rng(seed);
  constexpr std::array<int, 5> kPentatonic = {0, 2, 4, 7, 9};
  for (int i = 0; i < count; ++i) {
    // Each twinkle gets its own slot and starts somewhere in the first 80% of it, so they stay in
    // order and spread evenly. Five between 0.2 and 0.6 s have slots of 0.08 s, and the last
    // starts before 0.584 s.
    const double t = from + (to - from) * (i + rng.uniform() * 0.8) / count;
    const int midi = 96 + kPentatonic[rng.next() % 5] + 12 * static_cast<int>(rng.next() % 2);
    const float pan = static_cast<float>(rng.bipolar() * 0.6);
    mix.addAt(t, bell(midiToHz(midi), 0.5 + rng.uniform() * 0.3, 0.35, 0.4), gain, pan);
  }
}

// Sustained tones sound louder than plucked ones at the same peak; `peak` evens them out.
AudioClip finished(Mix& mix, double reverbWet, double room, float peak = kEffectPeak) {
  if (reverbWet > 0) mix.reverb(reverbWet, room, 0.5);
  AudioClip clip = mix.toClip();
  // This comes after the reverb, so it works on the clip with its room tail included.
  finishEffect(clip, peak);
  return clip;
}

// [SECTION] Clips

AudioClip buttonClick() {
  Mix mix(framesOf(0.09), 1, false);
  Rng rng(1);
  mix.addAt(0, blip(1700, 950, 0.06, 0.014, 1.0), 0.9f);
  mix.addAt(0, blip(620, 520, 0.06, 0.012, 0.6), 0.5f);
  Mono tick(static_cast<std::size_t>(framesOf(0.006)));
  Biquad bp = Biquad::bandpass(4200, 1.0);
  for (std::size_t i = 0; i < tick.size(); ++i) {
    const double t = i / kRate;
    tick[i] =
        bp.process(static_cast<float>(rng.bipolar())) * static_cast<float>(std::exp(-t / 0.0015));
  }
  mix.add(tick, 0, 0.5f);
  return finished(mix, 0, 0);
}

AudioClip matchSuccess() {
  // A mix made without wrap drops whatever runs past its end, and the reverb tail stops there too,
  // so the length must cover the last notes. When notes are added or moved later, this number has
  // to be checked.
  Mix mix(framesOf(1.0), 1, false);
  constexpr std::array<int, 4> kArp = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (std::size_t i = 0; i < kArp.size(); ++i) {
    const double t = i * 0.06;
    mix.addAt(t, bell(midiToHz(kArp[i]), 0.9, 0.7, 0.7), 0.55f);
    mix.addAt(t, marimba(midiToHz(kArp[i] - 12), 0.8), 0.35f);
  }
  sparkles(mix, 0.2, 0.6, 5, 11, 0.14f);
  return finished(mix, 0.18, 0.55);
}

AudioClip matchFail() {
  Mix mix(framesOf(0.6), 1, false);
  mix.addAt(0.0, softTone(392, 330, 0.2, 1.0), 0.8f);    // G4 sagging
  // Starts 10 ms before the first tone ends, so the two join without a gap.
  mix.addAt(0.19, softTone(311, 233, 0.36, 1.0), 0.8f);  // Eb4 sagging further
  return finished(mix, 0.08, 0.3, 0.72f);
}

AudioClip stageClear() {
  Mix mix(framesOf(2.6), 1, false);
  Rng rng(3);
  constexpr std::array<int, 5> kRun = {67, 72, 76, 79, 84};  // G4 C5 E5 G5 C6
  for (std::size_t i = 0; i < kRun.size(); ++i) {
    const double t = i * 0.075;
    mix.addAt(t, bell(midiToHz(kRun[i] + 12), 0.8, 0.5, 0.6), 0.4f);
    mix.addAt(t, electricPiano(midiToHz(kRun[i]), 0.12, 0.7), 0.35f);
  }
  const double chordAt = 0.42;
  for (int midi : {60, 64, 67, 72, 76}) {
    mix.addAt(chordAt, electricPiano(midiToHz(midi), 1.3, 0.75), 0.28f);
    mix.addAt(chordAt, bell(midiToHz(midi + 12), 0.6, 1.6, 0.5), 0.16f);
  }
  // pad() and then shimmer() draw from the same rng, so swapping them or adding a draw between
  // them changes the sound of the clip.
  mix.addAt(chordAt, pad(midiToHz(48), 1.2, 0.5, 1500, rng), 0.35f);
  mix.addAt(chordAt, kick(0.8), 0.5f);
  mix.addAt(chordAt, shimmer(1.6, 0.35, rng), 0.4f);
  sparkles(mix, 0.55, 1.8, 10, 13, 0.12f);
  return finished(mix, 0.25, 0.7);
}

AudioClip stageFail() {
  Mix mix(framesOf(2.2), 1, false);
  constexpr std::array<int, 4> kSteps = {67, 66, 65, 64};  // G4 F#4 F4 E4
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    // The steps are 0.34 s apart and a short note lasts 0.33 s with its release, so the notes do
    // not overlap. The last one starts at 1.02 s, is held for a full second and is the only one
    // with vibrato.
    const bool last = i + 1 == kSteps.size();
    mix.addAt(i * 0.34, wahNote(midiToHz(kSteps[i]), last ? 1.0 : 0.28, 0.9, last), 0.7f);
  }
  mix.addAt(3 * 0.34, bell(midiToHz(52), 0.5, 1.0, 0.3), 0.2f);
  return finished(mix, 0.15, 0.5, 0.66f);
}

AudioClip followerCount() {
  Mix mix(framesOf(1.35), 1, false);
  // Sixteen ticks climbing the pentatonic scale while the count runs up (about a second).
  constexpr std::array<int, 5> kPentatonic = {0, 2, 4, 7, 9};
  for (int i = 0; i < 16; ++i) {
    // Every five ticks move up an octave: i = 7 gives 72 + 4 + 12 = 88. From i = 12 on the sum is
    // 100 or more, so the limit below holds the last four ticks at 100.
    const int midi = 72 + kPentatonic[static_cast<std::size_t>(i % 5)] + 12 * (i / 5);
    const double t = i * 0.062;
    mix.addAt(t, marimba(midiToHz(std::min(midi, 100)), 0.7 + 0.02 * i), 0.42f);
  }
  mix.addAt(1.0, bell(midiToHz(96), 0.9, 0.35, 0.6), 0.4f);
  mix.addAt(1.0, bell(midiToHz(91), 0.7, 0.35, 0.6), 0.3f);
  return finished(mix, 0.12, 0.4);
}

AudioClip likeCount() {
  Mix mix(framesOf(1.35), 1, false);
  // Bubbly pops rising while the like count runs up.
  for (int i = 0; i < 12; ++i) {
    // Each pop starts a tenth of an octave above the one before, from 420 Hz up to about 900 Hz
    // for the twelfth.
    const double base = 420 * std::pow(2.0, i / 12.0 * 1.2);
    mix.addAt(i * 0.08, blip(base, base * 1.7, 0.09, 0.045, 0.9), 0.45f, (i % 2) ? 0.2f : -0.2f);
  }
  for (int midi : {84, 88, 91}) {
    mix.addAt(1.0, bell(midiToHz(midi), 0.7, 0.32, 0.5), 0.28f);
  }
  return finished(mix, 0.12, 0.4);
}

AudioClip boostPost() {
  Mix mix(framesOf(1.6), 1, false);
  Rng rng(7);
  mix.addAt(0, whoosh(300, 7000, 0.9, 0.9, rng), 0.5f);
  mix.addAt(0, scaled(softTone(196, 1175, 0.9, 0.8), 1.0), 0.4f);
  for (int midi : {72, 76, 79, 84}) {
    // The chord lands 40 ms before the whoosh and the gliding tone end, so the sweep runs into it.
    mix.addAt(0.86, bell(midiToHz(midi + 12), 0.85, 0.7, 0.6), 0.3f);
    mix.addAt(0.86, electricPiano(midiToHz(midi), 0.35, 0.7), 0.22f);
  }
  mix.addAt(0.86, shimmer(0.7, 0.3, rng), 0.35f);
  sparkles(mix, 0.9, 1.3, 6, 17, 0.12f);
  return finished(mix, 0.2, 0.6);
}

AudioClip introSting() {
  Mix mix(framesOf(3.4), 2, false);
  Rng rng(9);
  for (int midi : {48, 55, 64, 67, 74}) {  // Cadd9 spread
    mix.addAt(0, pad(midiToHz(midi), 1.6, 0.4, 1800, rng), 0.22f, (midi % 2) ? 0.3f : -0.3f);
  }
  // "Twin - Post": a rising two-note call, answered by a sparkling run.
  mix.addAt(0.45, electricPiano(midiToHz(79), 0.3, 0.85), 0.35f, -0.1f);
  mix.addAt(0.45, bell(midiToHz(91), 0.8, 0.8, 0.5), 0.25f, -0.1f);
  mix.addAt(0.78, electricPiano(midiToHz(84), 0.9, 0.9), 0.38f, 0.1f);
  mix.addAt(0.78, bell(midiToHz(96), 0.8, 1.4, 0.5), 0.25f, 0.1f);
  constexpr std::array<int, 6> kRun = {84, 86, 88, 91, 93, 96};
  for (std::size_t i = 0; i < kRun.size(); ++i) {
    // The run crosses the stereo picture, from pan -0.5 on the first note to 0.5 on the sixth.
    mix.addAt(1.25 + i * 0.07, bell(midiToHz(kRun[i] + 12), 0.5, 0.6, 0.4), 0.16f,
              static_cast<float>(-0.5 + i * 0.2));
  }
  mix.addAt(0.78, shimmer(1.8, 0.25, rng), 0.3f);
  return finished(mix, 0.35, 0.8);
}

// "3", "2", "1": a short wooden tick on G5.
AudioClip countdownTick() {
  Mix mix(framesOf(0.22), 1, false);
  mix.addAt(0, marimba(midiToHz(79), 0.9), 0.7f);
  mix.addAt(0, blip(1900, 1500, 0.03, 0.008, 0.7), 0.25f);
  return finished(mix, 0.05, 0.25);
}

// "Go!": the tick an octave up with a bright open fifth over it.
AudioClip countdownGo() {
  Mix mix(framesOf(0.7), 1, false);
  mix.addAt(0, marimba(midiToHz(91), 0.9), 0.55f);
  mix.addAt(0, bell(midiToHz(91), 0.9, 0.5, 0.7), 0.4f);
  mix.addAt(0.02, bell(midiToHz(98), 0.7, 0.45, 0.6), 0.3f);
  return finished(mix, 0.12, 0.4);
}

// The last ten seconds: a soft, low clock tick, well under the music.
AudioClip timerTick() {
  Mix mix(framesOf(0.12), 1, false);
  mix.addAt(0, blip(1250, 900, 0.05, 0.01, 0.8), 0.6f);
  mix.addAt(0, marimba(midiToHz(67), 0.5), 0.35f);
  return finished(mix, 0, 0, 0.6f);
}

}  // namespace

Json bakeCues(AssetWriter& out) {
  Json cues;
  cues["countdown_tick"] =
      out.writeWav(countdownTick(), std::string(tp::content::kCountdownTickPath));
  cues["countdown_go"] = out.writeWav(countdownGo(), std::string(tp::content::kCountdownGoPath));
  cues["timer_tick"] = out.writeWav(timerTick(), std::string(tp::content::kTimerTickPath));
  return cues;
}

Json bakeSoundEffects(AssetWriter& out) {
  // The order must match kSoundEffectNames and soundEffectPath(), because one index picks the
  // name, the maker and the path. If kSoundEffectCount grew without a new maker here, the last
  // slot would be an empty function, and calling it throws.
  const std::array<std::function<AudioClip()>, tp::content::kSoundEffectCount> kMakers = {
      matchSuccess, matchFail, stageClear, stageFail, followerCount, likeCount, boostPost};
  Json list = Json::array();
  for (int i = 0; i < tp::content::kSoundEffectCount; ++i) {
    Json entry;
    entry["name"] = tp::content::kSoundEffectNames[static_cast<std::size_t>(i)];
    entry.update(
        out.writeWav(kMakers[static_cast<std::size_t>(i)](), tp::content::soundEffectPath(i)));
    list.push_back(std::move(entry));
  }
  return list;
}

Json bakeIntroSound(AssetWriter& out) {
  return out.writeWav(introSting(), std::string(tp::content::kIntroSoundPath));
}

Json bakeButtonClick(AssetWriter& out) {
  return out.writeWav(buttonClick(), std::string(tp::content::kButtonClickPath));
}

}  // namespace tp::baker
