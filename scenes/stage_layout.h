#pragma once
// Lengths of the stage's layout: the floor and the match zone, shared by the
// stage's builder, the layout of its screens and tests.

namespace tp {

struct StageLayout {
  static constexpr float kFloorHalfWidth = 4.8f;  // x
  static constexpr float kFloorHalfDepth = 8.5f;  // z
  static constexpr float kZoneCentreZ = -10.3f;   // the match zone, at the low-z end
  static constexpr float kZoneHalfWidth = 2.3f;
  static constexpr float kZoneHalfDepth = 1.2f;
  // The characters' size on a stage of `pairs` pairs: kFigureSize up to 24
  // pairs, then a little smaller with every pair up to 40.
  static constexpr float kFigureSize = 1.1f;
  static float figureSize(int pairs);
};

}  // namespace tp
