#pragma once
// Frame times of a run, the page faults each frame took, and the time from
// launch to the first presented frame, summed up as percentiles for
// --frame-stats, in a fixed amount of memory.

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/app/frame_times.h"

namespace tp {

// Page faults of the whole process so far (every thread, the GL driver's
// included): a steady frame that touches no new memory adds none. 0 where
// the system does not count them.
std::uint64_t pageFaultsSoFar();

class FrameStats {
 public:
  // The wall time of one frame, from the start of its work to its present,
  // and the page faults the process took meanwhile.
  void addFrame(double ms, std::uint64_t pageFaults = 0) {
    if (frames_.count() > 0) {
      worstAfterFirst_ = std::max(worstAfterFirst_, ms);
      faults_.add(static_cast<double>(pageFaults));
    }
    frames_.add(ms);
  }
  // The time from the process's start to its first presented frame.
  void setLaunch(double ms) { launchMs_ = ms; }

  struct Summary {
    long frames = 0;
    double median = 0.0;  // of every frame
    double p99 = 0.0;
    double worstAfterFirst = 0.0;  // the first frame uploads and compiles what the scene needs
    // Page faults a frame, after the first.
    double faultsMedian = 0.0;
    double faultsP99 = 0.0;
    double launch = 0.0;
  };
  Summary summary() const;
  // One line: "Frame times: 600 frames, median 9.1 ms, p99 14.0 ms, worst after the first 20.3 ms;
  // page faults a frame: median 0, p99 12; launch to first presented frame 240 ms".
  std::string line() const;

 private:
  FrameTimes frames_;
  // The same buckets count faults: 0 falls in the first, larger counts read at most 2 % high.
  FrameTimes faults_;
  double worstAfterFirst_ = 0.0;
  double launchMs_ = 0.0;
};

}  // namespace tp
