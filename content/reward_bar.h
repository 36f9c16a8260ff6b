#pragma once
// The multiplier's bar: five zones from left to right, each with its
// multiplier and its share of the bar's width. The shares are the odds: the
// heart stops anywhere on the bar with about equal chances, so a zone's width
// is its chance (x2 about 45 %, x4 about 40 %, x5 about 15 %). The asset
// baker draws the bar with them and the multiplier screen places its markers
// by them.

#include <array>
#include <cstddef>

namespace tp::reward_bar {

inline constexpr std::size_t kZones = 5;
inline constexpr std::array<int, kZones> kMultipliers = {2, 4, 5, 4, 2};
inline constexpr std::array<double, kZones> kShares = {0.225, 0.20, 0.15, 0.20, 0.225};

// Where zone `i` ends, as a share of the bar's width from its left end.
constexpr double zoneEnd(std::size_t i) {
  double end = 0.0;
  for (std::size_t k = 0; k <= i && k < kZones; ++k) end += kShares[k];
  return end;
}

}  // namespace tp::reward_bar
