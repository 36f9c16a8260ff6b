/*
 * Turns JSON text into a checked list of stage rows and works out the tuning for a given post
 * number. load reads the file and hands its text to fromJsonText, which throws at the first bad
 * row or when there are none, so a table it returns holds at least one row. row relies on that: a
 * post past the list is derived from the last row.
 */
#include "scenes/stage_table.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/runtime/files.h"
#include "stage/match.h"

namespace tp {

StageTable StageTable::load(const std::string& path) {
  try {
    return fromJsonText(Files::readText(path));
  } catch (const std::exception& e) {
    // Parse errors, missing keys and range errors all leave here as one type, with the path in
    // front.
    throw std::runtime_error("stage table " + path + ": " + e.what());
  }
}

StageTable StageTable::fromJsonText(const std::string& text) {
  const nlohmann::json doc = nlohmann::json::parse(text);
  StageTable table;
  for (const auto& r : doc.at("stages")) {
    StageTuning t;
    t.pairs = r.at("pairs").get<int>();
    t.timeLimit = r.at("timeLimit").get<float>();
    t.tutorial = r.at("tutorial").get<bool>();
    t.spawnHeight = r.at("spawnHeight").get<float>();
    t.flightTime = r.at("flightTime").get<float>();
    t.comboWindow = r.at("comboWindow").get<float>();
    t.comboFloor = r.at("comboFloor").get<float>();
    t.comboStep = r.at("comboStep").get<float>();
    if (t.pairs < 0 || t.timeLimit <= 0.0f || t.flightTime <= 0.0f || t.flightTime >= 0.5f) {
      throw std::runtime_error("row " + std::to_string(table.rows_.size()) + " is out of range");
    }
    table.rows_.push_back(t);
  }
  if (table.rows_.empty()) throw std::runtime_error("no stage rows");
  if (doc.contains("generated")) {
    const auto& g = doc.at("generated");
    // row divides by this number, so a value below 1 is raised to 1.
    table.pairsEvery_ = std::max(1, g.value("pairsEvery", table.pairsEvery_));
    table.minTimeLimit_ = g.value("minTimeLimit", table.minTimeLimit_);
    table.timeStep_ = g.value("timeStep", table.timeStep_);
  }
  return table;
}

StageTuning StageTable::row(int n, int kinds) const {
  if (n < 0) throw std::out_of_range("post " + std::to_string(n) + " has no stage");
  StageTuning t;
  if (n < authoredRows()) {
    t = rows_[static_cast<size_t>(n)];
  } else {
    const StageTuning& last = rows_.back();
    const int past = n - (authoredRows() - 1);
    t = last;
    t.tutorial = false;
    // If the last authored row is post 9 with 8 pairs and 50 seconds, post 12 is 3 past it: by the
    // default steps it gets 8 + 3 / 3 = 9 pairs and 50 - 1.5 = 48.5 seconds. The sum is made in
    // long long so that it cannot overflow before kinds caps it.
    t.pairs = static_cast<int>(std::min<long long>(kinds, last.pairs + static_cast<long long>(past) / pairsEvery_));
    t.timeLimit = std::max(minTimeLimit_, last.timeLimit - timeStep_ * static_cast<float>(past));
  }
  t.pairs = std::min(t.pairs, kinds);
  // Taken after the cap, so the figure fits the pairs this row returns.
  t.followers = Match::mostFollowers(t.pairs);
  return t;
}

}  // namespace tp
