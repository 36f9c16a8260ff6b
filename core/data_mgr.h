#pragma once
// DataMgr: saves a record as a JSON text file in the persistent data folder and
// reads it back. It keeps no state of its own; the game uses it for GameData.
//
//   DataSaveText(gameData, "QBPlayerSave")  writes <folder>/QBPlayerSave.json
//   DataLoadText("QBPlayerSave")            reads it, creating a fresh one first
//                                           when there is none
//
// Input/output failures are logged with one of three prefixes and never thrown:
// a failed save writes nothing, a failed load returns no record (nullptr).
// A file that is not a JSON object is kept aside as <name>.json.damaged and the
// load goes on as if it were missing. Members that cannot be read take their
// fresh value, each with a log line, and a copy of the file is kept aside.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/game_data.h"
#include "core/record_text.h"
#include "core/save_file.h"
#include "engine/runtime/game_api.h"

namespace tp {

namespace data_log {
inline constexpr const char* kFileNotFound = "The file was not found:";
inline constexpr const char* kDirectoryNotFound = "The directory was not found: ";
inline constexpr const char* kCouldNotOpen = "The file could not be opened:";
}  // namespace data_log

class DataMgr : public Component {
 public:
  template <SaveRecord R>
  void DataSaveText(const R& data, const std::string& _fileName);

  // The record in the file, or nullptr after a logged failure.
  template <SaveRecord R = GameData>
  std::shared_ptr<R> DataLoadText(const std::string& _fileName);

  // Like DataLoadText, but a load that returns no record keeps `current`, or
  // gives a fresh record when there is none: the result is never empty.
  template <SaveRecord R>
  std::shared_ptr<R> DataLoadText(const std::string& _fileName, std::shared_ptr<R> current);

  // Where a save name is kept: <persistent data folder>/<name>.json.
  static std::string SavePath(const std::string& _fileName);

 private:
  struct Target {
    std::string folder;
    std::string file;  // name + ".json"
  };
  // The folder and file of a save name, or nothing after a logged failure.
  static std::optional<Target> targetOf(const std::string& fileName);
  static void logFailure(const SaveError& error);
  // Writes the text; logs and returns false on failure.
  static bool writeText(const std::string& fileName, const std::string& text);
  // Reads the save's text; nothing when it is missing (first read only) or unreadable
  // (logged). A file that is too large comes back as damaged text of its own.
  struct Read {
    enum class State { Missing, Text, TooLarge, Failed } state = State::Failed;
    std::string text;
    Target target;
  };
  static Read readText(const std::string& fileName, bool missingIsFailure);
  // Moves a damaged save aside; false when it could not (logged).
  static bool keepDamagedAside(const Target& target, const std::string& damage);
  static void reportFallbacks(const Target& target, const std::string& text,
                              const std::vector<MemberFallback>& fallbacks);
  static void logMissingFileSaved();
};

// ---- templates

template <SaveRecord R>
void DataMgr::DataSaveText(const R& data, const std::string& _fileName) {
  std::string text;
  try {
    text = recordToJson(data).dump(4, ' ', false, Json::error_handler_t::strict);
  } catch (const Json::type_error&) {
    Debug::logWarning(
        fmt::format("{0}: a text of the record is not valid UTF-8; its bad bytes are saved as U+FFFD", _fileName));
    text = recordToText(data);
  }
  if (text == "{}") {
    Debug::log("json null");
    return;
  }
  writeText(_fileName, text);
}

template <SaveRecord R>
std::shared_ptr<R> DataMgr::DataLoadText(const std::string& _fileName) {
  Read first = readText(_fileName, /*missingIsFailure=*/false);
  switch (first.state) {
    case Read::State::Failed:
      return nullptr;
    case Read::State::Text: {
      RecordParse<R> parsed = parseRecordText<R>(first.text);
      if (parsed.record) {
        reportFallbacks(first.target, first.text, parsed.fallbacks);
        return std::make_shared<R>(std::move(*parsed.record));
      }
      // Kept where it is if it cannot be moved aside: the fresh record then
      // stays in memory and nothing is written over the damaged file now.
      if (!keepDamagedAside(first.target, parsed.damage)) return std::make_shared<R>();
      break;
    }
    case Read::State::TooLarge:
      if (!keepDamagedAside(first.target, "it is larger than any save")) return std::make_shared<R>();
      break;
    case Read::State::Missing:
      break;
  }

  // The missing-file path: write a fresh record and read it back once.
  Debug::log("Missing file");
  DataSaveText(R{}, _fileName);
  Read again = readText(_fileName, /*missingIsFailure=*/true);
  if (again.state != Read::State::Text) return nullptr;
  RecordParse<R> parsed = parseRecordText<R>(again.text);
  if (!parsed.record) {
    Debug::logError(fmt::format("{0}{1}: the fresh record read back is damaged ({2})", data_log::kCouldNotOpen,
                                again.target.file, parsed.damage));
    return nullptr;
  }
  logMissingFileSaved();
  return std::make_shared<R>(std::move(*parsed.record));
}

template <SaveRecord R>
std::shared_ptr<R> DataMgr::DataLoadText(const std::string& _fileName, std::shared_ptr<R> current) {
  std::shared_ptr<R> loaded = DataLoadText<R>(_fileName);
  if (loaded) return loaded;
  return current ? current : std::make_shared<R>();
}

}  // namespace tp
