#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace tp {

float evaluateEase(Ease ease, float t) {
  // NaN fails both comparisons of clamp; treat it as the start.
  if (!(t >= 0.0f)) t = 0.0f;
  t = std::min(t, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::OutCubic:
      return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCirc:
      return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutBack: {
      // The usual overshoot constant: about 10 % past the target at its peak.
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1.0f;
      const float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

}  // namespace tp
