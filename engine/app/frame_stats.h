#pragma once
// Frame times of a run and the time from launch to the first presented frame,
// summed up as percentiles for --frame-stats, in a fixed amount of memory.

#include <algorithm>
#include <string>

#include "engine/app/frame_times.h"

namespace tp {

class FrameStats {
 public:
  // The wall time of one frame, from the start of its work to its present.
  void addFrame(double ms) {
    if (frames_.count() > 0) worstAfterFirst_ = std::max(worstAfterFirst_, ms);
    frames_.add(ms);
  }
  // The time from the process's start to its first presented frame.
  void setLaunch(double ms) { launchMs_ = ms; }

  struct Summary {
    long frames = 0;
    double median = 0.0;  // of every frame
    double p99 = 0.0;
    double worstAfterFirst = 0.0;  // the first frame uploads and compiles what the scene needs
    double launch = 0.0;
  };
  Summary summary() const;
  // One line: "Frame times: 600 frames, median 9.1 ms, p99 14.0 ms, worst after the first 20.3 ms;
  // launch to first presented frame 240 ms".
  std::string line() const;

 private:
  FrameTimes frames_;
  double worstAfterFirst_ = 0.0;
  double launchMs_ = 0.0;
};

}  // namespace tp
