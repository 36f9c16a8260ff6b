#pragma once
// Easing curves: progress of a tween as a function of its elapsed fraction.

namespace tp {

enum class Ease {
  Linear,
  InQuad,     // t^2: starts slow, arrives fast (the match flight)
  OutQuad,    // 1 - (1 - t)^2: the default, starts fast and settles
  OutCubic,   // 1 - (1 - t)^3: quicker off the mark, a softer landing (rises, refills)
  InOutQuad,  // slow at both ends
  InCirc,     // 1 - sqrt(1 - t^2): hangs back, then leaves quickly
  OutBack,    // overshoots a little and settles: UI pops
};

// The easing used when a tween names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for an elapsed fraction t; t is held to [0, 1] first, so every
// curve gives 0 at the start and exactly 1 at the end.
float evaluateEase(Ease ease, float t);

}  // namespace tp
