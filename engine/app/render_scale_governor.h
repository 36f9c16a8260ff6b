#pragma once
// Picks the 3D scene's resolution from the measured frame time, for GPUs the
// renderer cannot judge by name (a browser's WebGL hides it). The scale moves
// along a ladder of levels: down one level when the median of a window of
// frames is slow, up one level when a window keeps up with the display, at
// most once per `upEverySeconds`. A level that had to be left for being slow
// waits twice as long before it is tried again, so the scale settles rather
// than swinging between two levels.
//
// Frame times are the wall time from one frame's start to the next one's: what
// the player sees, GPU work and waiting for the display included.
//
// Where the drawn surface can shrink (a browser's canvas, whose pixels need
// not be the screen's), the ladder goes on past the 3D scale's floor: the
// whole picture, UI too, is drawn at fewer pixels and scaled up by the page.

#include <cstddef>
#include <vector>

namespace tp {

// One step of the ladder: the 3D scene's share of the surface, and the
// surface's share of the screen's pixels.
struct RenderScaleLevel {
  float scene = 1.0f;
  float surface = 1.0f;
  bool operator==(const RenderScaleLevel&) const = default;
};

struct RenderScaleGovernorDef {
  // Largest first.
  std::vector<RenderScaleLevel> levels{{1.0f, 1.0f}, {0.85f, 1.0f}, {0.7f, 1.0f}, {0.55f, 1.0f}, {0.5f, 1.0f}};
  int window = 30;             // frames in one median
  double slowMs = 20.0;        // a median above this steps down
  double headroomMs = 17.5;    // a median at or below this (a 60 Hz display kept up with) may step up
  double upEverySeconds = 2.0;
  double longestWaitSeconds = 32.0;  // the longest a level that was too slow waits for another try
};

class RenderScaleGovernor {
 public:
  // Starts at the largest level whose 3D scale is at or below `startScale`
  // (the renderer's own choice by name: the full size on a GPU, less on a
  // known software rasteriser), on the full surface.
  explicit RenderScaleGovernor(float startScale, RenderScaleGovernorDef def = {});
  // The default ladder with steps of the surface past the 3D floor.
  static RenderScaleGovernorDef withSurfaceSteps();

  // One frame of `ms`, ending at `seconds` of real time. True when the scale
  // changed; the next frame is drawn at scale().
  bool addFrame(double ms, double seconds);
  float scale() const { return def_.levels[static_cast<std::size_t>(level_)].scene; }
  float surfaceScale() const { return def_.levels[static_cast<std::size_t>(level_)].surface; }
  int changes() const { return changes_; }

 private:
  double windowMedian();
  void moveTo(int level, double seconds);

  RenderScaleGovernorDef def_;
  int level_ = 0;
  std::vector<double> frames_;  // of the current window
  std::vector<double> sorted_;  // scratch for the median
  std::vector<int> tooSlow_;    // per level: how often it was left for being slow
  double changedAt_ = 0.0;
  bool started_ = false;
  int changes_ = 0;
};

}  // namespace tp
