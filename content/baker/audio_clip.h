#pragma once

// A sound clip in floating point, and the finishing steps every baked clip goes through
// before it is written as 16-bit PCM WAV at 44100 Hz.

#include <cstdint>
#include <vector>

namespace tp::baker {

struct AudioClip {
  int channels = 1;
  std::vector<float> samples;  // interleaved when stereo

  int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  double seconds() const;
};

// Largest absolute sample value.
float peakOf(const AudioClip& clip);
// Scales the clip so its peak is `peak` (a fraction of full scale).
void normalise(AudioClip& clip, float peak);
// Raised-cosine fades at both ends, so a clip starts and stops without a click.
void fadeEdges(AudioClip& clip, double fadeInSeconds, double fadeOutSeconds);
// The last step of every effect and voice: normalised to `peak`, with a 3 ms fade in and a
// 20 ms fade out.
void finishEffect(AudioClip& clip, float peak);
// The clip as a complete RIFF/WAVE file: 16-bit PCM, 44100 Hz, rounded to nearest.
std::vector<std::uint8_t> encodeWav(const AudioClip& clip);

}  // namespace tp::baker
