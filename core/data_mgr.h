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
// The durability rules (atomic write, the .bak backup, damaged copies, which
// file a load takes) are SaveFile's; the lenient reading of a text is
// parseRecordText's. Every repair, fallback and restore is logged here or there.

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

class DataMgr : public Component {
 public:
  template <SavableRecord R>
  void DataSaveText(const R& data, const std::string& _fileName);

  // The record in the file. When the file is missing, empty or damaged beyond
  // repair, the record of its backup (QBPlayerSave.json.bak), written back in
  // its place; when there is no backup either, a fresh record, saved first. A
  // file that exists but cannot be read (a link, a pipe, a folder, no right to
  // read) gives the backup's record without writing, or nullptr (logged).
  template <SavableRecord R = GameData>
  std::shared_ptr<R> DataLoadText(const std::string& _fileName);

  // Like DataLoadText, but a load that returns no record keeps `current`, or
  // gives a fresh record when there is none: the result is never empty. With a
  // current record, a file that cannot be read keeps it rather than the backup's.
  template <SavableRecord R>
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
  // Writes the text, keeping the file it replaces as the backup when `cleanCheck`
  // finds it clean; logs and returns false on failure.
  static bool writeText(const std::string& fileName, const std::string& text, const SaveFile::Reader& cleanCheck);
  // Logs what reading `file` repaired, replaced or noted.
  static void report(const std::string& file, const RecordReport& found);
  static void logMissingFileSaved();

  template <SavableRecord R>
  static SaveFile::Verdict verdictOf(const RecordParse<R>& parsed) {
    return {parsed.record.has_value(), parsed.clean(), parsed.damage};
  }
  template <SavableRecord R>
  std::shared_ptr<R> load(const std::string& fileName, bool backupWhenUnreadable);
};

// ---- templates

template <SavableRecord R>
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
  writeText(_fileName, text,
            [](const std::string&, std::string_view old) { return verdictOf(parseRecordText<R>(old)); });
}

template <SavableRecord R>
std::shared_ptr<R> DataMgr::DataLoadText(const std::string& _fileName) {
  return load<R>(_fileName, /*backupWhenUnreadable=*/true);
}

template <SavableRecord R>
std::shared_ptr<R> DataMgr::DataLoadText(const std::string& _fileName, std::shared_ptr<R> current) {
  std::shared_ptr<R> loaded = load<R>(_fileName, /*backupWhenUnreadable=*/!current);
  if (loaded) return loaded;
  return current ? current : std::make_shared<R>();
}

template <SavableRecord R>
std::shared_ptr<R> DataMgr::load(const std::string& fileName, bool backupWhenUnreadable) {
  const std::optional<Target> target = targetOf(fileName);
  if (!target) return nullptr;

  // The text the load takes is the last one the reader found usable.
  std::optional<RecordParse<R>> taken;
  const SaveFile::Reader reader = [&taken](const std::string& file, std::string_view text) {
    RecordParse<R> parsed = parseRecordText<R>(text);
    const SaveFile::Verdict verdict = verdictOf(parsed);
    if (verdict.usable) {
      report(file, parsed);
      taken = std::move(parsed);
    }
    return verdict;
  };
  const SaveFile::Load found = SaveFile::load(target->folder, target->file, reader, backupWhenUnreadable);
  if (found.source != SaveFile::Source::None) {
    auto record = std::make_shared<R>(std::move(*taken->record));
    if (found.restore) DataSaveText(*record, fileName);
    return record;
  }
  if (found.unreadable) return nullptr;
  // A damaged file that could not be moved aside: nothing is written over it now.
  if (found.keptInPlace) return std::make_shared<R>();

  // The missing-file path: write a fresh record and read it back once.
  Debug::log("Missing file");
  DataSaveText(R{}, fileName);
  const SaveFile::ReadResult again = SaveFile::read(target->folder, target->file, /*missingIsFailure=*/true);
  if (again.state != SaveFile::ReadState::Read) {
    if (again.state == SaveFile::ReadState::Failed) SaveFile::logFailure(again.error);
    return nullptr;
  }
  RecordParse<R> parsed = parseRecordText<R>(again.text);
  if (!parsed.record) {
    Debug::logError(fmt::format("{0}{1}: the fresh record read back is damaged ({2})", data_log::kCouldNotOpen,
                                target->file, parsed.damage));
    return nullptr;
  }
  logMissingFileSaved();
  return std::make_shared<R>(std::move(*parsed.record));
}

}  // namespace tp
