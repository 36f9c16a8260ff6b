#pragma once
// Frame times of a run and the time from launch to the first presented frame,
// summed up as percentiles for --frame-stats.

#include <string>
#include <vector>

namespace tp {

class FrameStats {
 public:
  // The wall time of one frame, from the start of its work to its present.
  void addFrame(double ms) { frames_.push_back(ms); }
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
  std::vector<double> frames_;
  double launchMs_ = 0.0;
};

}  // namespace tp
