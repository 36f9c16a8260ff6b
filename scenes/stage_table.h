#pragma once
// Per-post stage tuning from assets/stages.json. Row n is the stage of post n;
// posts past the authored rows get a row from one rule that keeps rising.

#include <string>
#include <vector>

namespace tp {

struct StageTuning {
  int pairs = 3;
  float timeLimit = 60.0f;
  bool tutorial = false;
  float spawnHeight = 0.6f;
  float flightTime = 0.35f;
  float comboWindow = 4.0f;
  float comboFloor = 2.0f;
  float comboStep = 0.25f;
  // The follower figure the post start screen offers: the most the stage's
  // pairs can win, every one of them matched in one unbroken combo.
  int followers = 0;
};

class StageTable {
 public:
  // Throws std::runtime_error naming the file and the fault.
  static StageTable load(const std::string& path);
  static StageTable fromJsonText(const std::string& text);

  // The tuning of post n (n >= 0). kinds caps the pairs: one template per pair.
  StageTuning row(int n, int kinds) const;
  int authoredRows() const { return static_cast<int>(rows_.size()); }

 private:
  std::vector<StageTuning> rows_;
  int pairsEvery_ = 3;
  float minTimeLimit_ = 45.0f;
  float timeStep_ = 0.5f;
};

}  // namespace tp
