#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace tp {

namespace {

// Mixed in blocks of this many frames, so the sum's buffer has one size.
constexpr int kBlock = 512;

// Adds `frames` stereo frames of `src` at `k` into the sum at `dst`.
void addFrames(float* dst, const std::int16_t* src, std::size_t frames, float k) {
  for (std::size_t f = 0; f < frames * 2; ++f) dst[f] += static_cast<float>(src[f]) * k;
}

}  // namespace

// [SECTION] limiter
//
// Each frame's need is the gain that brings its peak to the ceiling. The gain
// applied to a frame is the average of `window` held gains, each the least need
// over the `window` + 1 frames from its own on; every one of them covers the
// frame, so the average never exceeds that frame's need and the frame stays
// under the ceiling, while the gain glides down over the look-ahead instead of
// jumping. The release lets the held gain back up gently.

Limiter::Limiter(float ceiling, int lookahead, float releaseCoefficient)
    : ceiling_(ceiling),
      release_(releaseCoefficient),
      window_(std::max(lookahead, 1)),
      delayed_(static_cast<std::size_t>(window_ + 1) * 2, 0.0f),
      need_(static_cast<std::size_t>(window_ + 1), 1.0f),
      held_(static_cast<std::size_t>(window_), 1.0f),
      boxSum_(static_cast<double>(window_)) {}

void Limiter::process(float& left, float& right) {
  const std::size_t n = need_.size();
  const std::size_t slot = at_ % n;
  const float peak = std::max(std::abs(left), std::abs(right));
  need_[slot] = peak > ceiling_ ? ceiling_ / peak : 1.0f;
  // The frame that leaves now came in `window` frames ago: the oldest slot.
  const std::size_t oldest = (at_ + 1) % n;
  const float outLeft = delayed_[oldest * 2];
  const float outRight = delayed_[oldest * 2 + 1];
  const float outNeed = need_[oldest];
  delayed_[slot * 2] = left;
  delayed_[slot * 2 + 1] = right;

  const float least = *std::min_element(need_.begin(), need_.end());
  gain_ = least < gain_ ? least : gain_ + (least - gain_) * release_;
  // The release ends on the level, not ever nearer it (float steps stall near 1).
  if (least - gain_ < 1e-3f) gain_ = least;
  const std::size_t h = at_ % held_.size();
  boxSum_ += static_cast<double>(gain_) - static_cast<double>(held_[h]);
  held_[h] = gain_;
  ++at_;
  // Once a window, the running sum is made again, so rounding never piles up.
  if (h + 1 == held_.size()) {
    boxSum_ = 0.0;
    for (const float g : held_) boxSum_ += static_cast<double>(g);
  }

  // The average can only be as low as its lowest held gain; rounding aside,
  // the frame's own need is the bound, and the ceiling is a hard stop.
  const float g = std::min(static_cast<float>(boxSum_ / static_cast<double>(window_)), 1.0f);
  left = std::clamp(outLeft * std::min(g, outNeed), -ceiling_, ceiling_);
  right = std::clamp(outRight * std::min(g, outNeed), -ceiling_, ceiling_);
}

// [SECTION] mixer

void Mixer::mixStreamed(MixVoice& v, float k, int count) {
  std::size_t take = std::min(static_cast<std::size_t>(count), v.available);
  float* dst = sum_.data();
  while (take > 0) {
    const std::size_t run = std::min(take, v.frames - v.position);
    addFrames(dst, v.samples + v.position * 2, run, k);
    dst += run * 2;
    v.position = (v.position + run) % v.frames;
    v.available -= run;
    take -= run;
  }
  if (v.available == 0 && v.streamEnded) v.playing = false;
}

Mixer::Mixer(const MixSettings& settings)
    : settings_(settings),
      limiter_(settings.ceiling, settings.lookahead,
               1.0f - std::exp(-1.0f / (std::max(settings.releaseSeconds, 1e-3f) *
                                        static_cast<float>(std::max(settings.frequency, 1))))),
      sum_(static_cast<std::size_t>(kBlock) * 2, 0.0f) {}

void Mixer::render(std::span<MixVoice> voices, std::int16_t* out, int frames) {
  constexpr float kFromShort = 1.0f / 32768.0f;
  for (int done = 0; done < frames;) {
    const int count = std::min(kBlock, frames - done);
    std::fill(sum_.begin(), sum_.begin() + count * 2, 0.0f);
    for (MixVoice& v : voices) {
      if (!v.playing || !v.samples || v.frames == 0) {
        v.playing = false;
        continue;
      }
      const float k = std::clamp(v.volume, 0.0f, 1.0f) * settings_.gain * kFromShort;
      if (v.streamed) {
        mixStreamed(v, k, count);
        continue;
      }
      int i = 0;
      while (i < count && v.playing) {
        if (v.position >= v.frames) {
          if (!v.loop) {
            v.playing = false;
            break;
          }
          v.position = 0;
        }
        const std::size_t run = std::min(static_cast<std::size_t>(count - i), v.frames - v.position);
        addFrames(sum_.data() + static_cast<std::size_t>(i) * 2, v.samples + v.position * 2, run, k);
        v.position += run;
        i += static_cast<int>(run);
      }
      if (!v.loop && v.position >= v.frames) v.playing = false;
    }
    std::int16_t* dst = out + static_cast<std::size_t>(done) * 2;
    for (int f = 0; f < count; ++f) {
      float l = sum_[static_cast<std::size_t>(f) * 2];
      float r = sum_[static_cast<std::size_t>(f) * 2 + 1];
      limiter_.process(l, r);
      dst[f * 2] = static_cast<std::int16_t>(std::lround(l * 32767.0f));
      dst[f * 2 + 1] = static_cast<std::int16_t>(std::lround(r * 32767.0f));
    }
    done += count;
  }
}

}  // namespace tp
