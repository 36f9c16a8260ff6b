/*
 * Measures, scales, fades and encodes floating-point clips. The editing steps change the samples
 * in place, and finishEffect chains them: level first, then fades. encodeWav leaves the clip alone
 * and builds the whole file in memory. Samples are interleaved, so code that works in time steps
 * by frame and touches every channel of it.
 */
#include "content/baker/audio_clip.h"

#include "content/asset_catalog.h"

#include <algorithm>
#include <cmath>

namespace tp::baker {

double AudioClip::seconds() const {
  return static_cast<double>(frames()) / tp::content::kSampleRate;
}

float peakOf(const AudioClip& clip) {
  float peak = 0.0f;
  for (float s : clip.samples) {
    peak = std::max(peak, std::fabs(s));
  }
  return peak;
}

void normalise(AudioClip& clip, float peak) {
  const float current = peakOf(clip);
  // A silent or empty clip has no peak to scale from; returning here avoids a division by zero.
  if (current <= 0.0f) {
    return;
  }
  const float gain = peak / current;
  for (float& s : clip.samples) {
    s *= gain;
  }
}

void fadeEdges(AudioClip& clip, double fadeInSeconds, double fadeOutSeconds) {
  const int frames = clip.frames();
  const double pi = 3.14159265358979323846;
  auto ramp = [&](int count, bool in) {
    // A clip shorter than the fade gets a fade over its whole length. With no frames the loop is
    // skipped, so the division by count is never reached.
    count = std::min(count, frames);
    for (int i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / count;
      // Gain climbs from 0 at t = 0 through 0.5 at t = 0.5 towards 1, with no sharp corner at
      // either end.
      const float g = static_cast<float>(0.5 - 0.5 * std::cos(pi * t));
      // The fade out is the same curve counted back from the last frame, so that frame gets gain
      // 0.
      const int frame = in ? i : frames - 1 - i;
      for (int c = 0; c < clip.channels; ++c) {
        clip.samples[static_cast<std::size_t>(frame) * clip.channels + c] *= g;
      }
    }
  };
  // The product is cut to whole frames: 0.003 s is 132.3, so 132 frames, and 0.02 s is 882.
  ramp(static_cast<int>(fadeInSeconds * tp::content::kSampleRate), true);
  ramp(static_cast<int>(fadeOutSeconds * tp::content::kSampleRate), false);
}

void finishEffect(AudioClip& clip, float peak) {
  normalise(clip, peak);
  fadeEdges(clip, 0.003, 0.02);
}

std::vector<std::uint8_t> encodeWav(const AudioClip& clip) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  const std::uint32_t rate = tp::content::kSampleRate;
  const std::uint16_t channels = static_cast<std::uint16_t>(clip.channels);
  const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * 2);
  std::vector<std::uint8_t> bytes;
  // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the fmt chunk and 8 for the data
  // chunk's tag and size.
  bytes.reserve(44 + dataBytes);
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(t[i]));
  };
  auto u32 = [&](std::uint32_t v) {
    // WAV numbers are little-endian; shifting writes the low byte first whatever the machine's own
    // byte order.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field, hence 36 and not 44.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(channels);
  u32(rate);
  u32(rate * blockAlign);
  u16(blockAlign);
  u16(16);
  tag("data");
  u32(dataBytes);
  for (float s : clip.samples) {
    // Clamping first keeps the result within -32767..32767, so the narrowing to 16 bits cannot
    // wrap.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return bytes;
}

}  // namespace tp::baker
