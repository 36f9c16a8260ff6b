#pragma once
// SoakWatch: the checks of a long bot run, made inside the game after every
// frame. After every published post, once the clear screen shows the booked
// post, it checks the record (one like entry per post, the followers the bot
// counted, both exact at the top of their ranges too, the save on disk equal
// to the record in memory) and writes one
// line of JSON to its report: the post, the memory (resident in all and by
// kind, the heap in use and kept free) and the live counts of objects (also
// by name), components, routines, tweens, audio channels, textures and sprite
// files.
// When the post start screen opens it checks the save again and writes the
// memory between posts. Every main-scene frame must run at time scale 1. The
// last line sums up the frame times (wall clock), scene loads apart.
//
// A fault is written to the report and the log; faults() counts them.

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/frame_times.h"

namespace tp {

class GameBot;
class Runtime;
struct GameData;

// What is wrong with the record after a published post, for a checker that
// counted `countedFollowers` won in all (the record's followers when first
// seen included) and `postsSince` posts since it saw `likesBefore` like
// entries. Exact at the top of the ranges: the total stops at its largest
// value, and past the posts a like list is made up for it grows by one entry
// a post up to its limit. Empty when nothing is.
std::vector<std::string> postRecordFaults(const GameData& data, std::int64_t countedFollowers, std::int64_t likesBefore,
                                          std::int64_t postsSince);

class SoakWatch {
 public:
  SoakWatch(const std::string& reportPath, const GameBot& bot);
  ~SoakWatch();
  bool ok() const { return out_.good(); }
  // After every frame, after the bot's step.
  void frame(Runtime& runtime);
  // The bot saw a post published.
  void published() { checkDue_ = true; }
  // Writes the frame-time summary; called once at the end.
  void finish();
  int faults() const { return faults_; }

 private:
  void fault(const std::string& what);
  void checkPost(Runtime& runtime);
  void checkSave(Runtime& runtime, const char* point);

  std::ofstream out_;
  const GameBot& bot_;
  bool checkDue_ = false;
  // The like entries at the last check (or when the record was first seen),
  // and the posts the bot had published then.
  bool recordSeen_ = false;
  std::int64_t likesSeen_ = 0;
  std::int64_t publishedSeen_ = 0;
  bool platStartSeen_ = false;
  int faults_ = 0;
  bool finished_ = false;
  bool mainScaleReported_ = false;
  std::string scene_;
  const void* stage_ = nullptr;
  std::chrono::steady_clock::time_point last_{};
  FrameTimes playMs_;
  FrameTimes loadMs_;
};

}  // namespace tp
