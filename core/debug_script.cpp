/*
 * Carries out the tester's edits on the live record that the game manager holds. Each edit takes
 * the same path: readNumber parses the field, liveRecord finds the record, the members are set and
 * save hands over to the manager. When either of the first two steps gives nothing, it has logged
 * why and the edit returns with the record untouched.
 */
#include "core/debug_script.h"

#include <charconv>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/scene_names.h"

namespace tp {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The pointer is borrowed from the manager's gameData, so callers use it within one edit and don't
// keep it.
GameData* liveRecord(const char* operation) {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->gameData) {
    Debug::logError(fmt::format("{0}: no game manager with a player record; nothing is changed", operation));
    return nullptr;
  }
  return gm->gameData.get();
}

}  // namespace

// " +12 " is trimmed to "+12", loses its plus and gives 12. "+-5" keeps its plus, so from_chars
// refuses it rather than reading -5.
std::optional<std::int32_t> DebugScript::parseNumber(std::string_view typed) {
  while (!typed.empty() && isBlank(typed.front())) typed.remove_prefix(1);
  while (!typed.empty() && isBlank(typed.back())) typed.remove_suffix(1);
  // from_chars takes a minus but no plus.
  if (typed.size() > 1 && typed.front() == '+' && typed[1] != '-') typed.remove_prefix(1);
  if (typed.empty()) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
  // Both tests are needed: "12a" reads as 12 without an error but stops at the a, while 3000000000
  // is read to its end and reports out of range.
  if (error != std::errc() || end != typed.data() + typed.size()) return std::nullopt;
  return value;
}

std::optional<std::int32_t> DebugScript::readNumber(const char* operation) const {
  const Text* label = text.get();
  const std::string typed = label ? label->text : std::string();
  const std::optional<std::int32_t> n = parseNumber(typed);
  if (!n) Debug::log(fmt::format("{0}: '{1}' is not a whole number; nothing is changed", operation, typed));
  return n;
}

void DebugScript::save() const {
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    Debug::logError("Debug panel: no game manager to save the player record with");
    return;
  }
  gm->SaveRecord();
}

void DebugScript::OnPostsCountEdit() {
  const std::optional<std::int32_t> n = readNumber("OnPostsCountEdit");
  if (!n) return;
  // Checked before the record is touched: -1 cast to size_t below would ask for an enormous list.
  if (*n < 0 || *n > kMaxPosts) {
    Debug::log(fmt::format("OnPostsCountEdit: {0} posts is outside 0 to {1}; nothing is changed", *n, kMaxPosts));
    return;
  }
  GameData* record = liveRecord("OnPostsCountEdit");
  if (!record) return;
  record->LikeScore.clear();
  record->StageData.clear();
  // The count and both lists change together, one entry per post. Old entries are not carried
  // over: 3 gives two lists of three zeros.
  record->Posts = *n;
  record->LikeScore.assign(static_cast<size_t>(*n), 0);
  record->StageData.assign(static_cast<size_t>(*n), 0);
  save();
}

void DebugScript::OnFollowersCountEdit() {
  const std::optional<std::int32_t> n = readNumber("OnFollowersCountEdit");
  if (!n) return;
  GameData* record = liveRecord("OnFollowersCountEdit");
  if (!record) return;
  record->TotalScore = *n;
  save();
}

void DebugScript::OnProfileImageIDCountEdit() {
  const std::optional<std::int32_t> n = readNumber("OnProfileImageIDCountEdit");
  if (!n) return;
  GameData* record = liveRecord("OnProfileImageIDCountEdit");
  if (!record) return;
  record->profileImageID = *n;
  save();
}

void DebugScript::ExitDebug() {
  save();
  Scenes::LoadScene(kMainScene);
  gameObject()->setActive(false);
}

}  // namespace tp
