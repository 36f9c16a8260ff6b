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
// files a load reads, saves not used in a run) are SaveFile's; the lenient
// reading of a text is parseRecordText's, and making a damaged record whole
// from its copies is mergeRecord's. Every repair, fallback and restore is
// logged here or there.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/game_data.h"
#include "core/record_merge.h"
#include "core/record_text.h"
#include "core/save_file.h"
#include "core/toast.h"
#include "engine/runtime/game_api.h"

namespace tp {

// A record type that says how far its player has come (GameData::progress):
// the backup is never replaced by a save with less.
template <class R>
concept ProgressRecord = requires(const R& record) {
  { R::progress(record) } -> std::convertible_to<std::vector<std::int64_t>>;
  { R::describeProgress(record) } -> std::convertible_to<std::string>;
};

class DataMgr : public Component {
 public:
  template <SavableRecord R>
  void DataSaveText(const R& data, const std::string& _fileName);

  // The record in the file. When the file needs any repair, or is missing,
  // empty or damaged beyond repair, it is made whole from the backup
  // (QBPlayerSave.json.bak) and the damaged copies, member by member, the newest
  // intact value first; a record made for a save that gives none is written
  // back in its place. When no copy holds anything either, a fresh record,
  // saved first. A file that exists but cannot be used (a link, a pipe, a
  // folder, no right to read) is never written over in the run: the player is
  // told once, and the record is made from the copies, or nullptr when the
  // folder itself cannot be read (logged).
  template <SavableRecord R = GameData>
  std::shared_ptr<R> DataLoadText(const std::string& _fileName);

  // Like DataLoadText, but a load that returns no record keeps `current`, or
  // gives a fresh record when there is none: the result is never empty. With a
  // current record, a file that cannot be used keeps it: it is newer than any copy.
  template <SavableRecord R>
  std::shared_ptr<R> DataLoadText(const std::string& _fileName, std::shared_ptr<R> current);

  // Where a save name is kept: <persistent data folder>/<name>.json.
  static std::string SavePath(const std::string& _fileName);

  // What a reading of a record is worth as a save, with the progress it holds.
  template <SavableRecord R>
  static SaveFile::Verdict verdictOf(const RecordParse<R>& parsed) {
    SaveFile::Verdict v{parsed.record.has_value(), parsed.clean(), parsed.damage, {}, {}};
    if constexpr (ProgressRecord<R>) {
      if (parsed.record) {
        // The progress the file holds: its lists as written, not made up to a count.
        const R written = asWritten(parsed);
        v.progress = R::progress(written);
        v.progressText = R::describeProgress(written);
      }
    }
    return v;
  }

  // How long the player is told that the progress cannot be saved.
  static constexpr float kBlockedNoticeSeconds = 6.0f;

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
  // Logs what reading `file` repaired or replaced, and with `notes` what it noted.
  static void report(const std::string& file, const RecordReport& found, bool notes);
  // Logs where the members of a record made from several files came from.
  static void logOrigins(const std::string& file, const std::vector<std::string>& origins);
  static void logMissingFileSaved();

  template <SavableRecord R>
  std::shared_ptr<R> load(const std::string& fileName, const std::shared_ptr<R>& current);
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
  return load<R>(_fileName, nullptr);
}

template <SavableRecord R>
std::shared_ptr<R> DataMgr::DataLoadText(const std::string& _fileName, std::shared_ptr<R> current) {
  std::shared_ptr<R> loaded = load<R>(_fileName, current);
  if (loaded) return loaded;
  return current ? current : std::make_shared<R>();
}

template <SavableRecord R>
std::shared_ptr<R> DataMgr::load(const std::string& fileName, const std::shared_ptr<R>& current) {
  const std::optional<Target> target = targetOf(fileName);
  if (!target) return nullptr;
  const std::string& file = target->file;

  // Every text is read once; the reader sees the save and its backup.
  std::map<std::string, RecordParse<R>> parsed;
  const SaveFile::Reader reader = [&parsed](const std::string& name, std::string_view text) {
    return verdictOf(parsed.insert_or_assign(name, parseRecordText<R>(text)).first->second);
  };
  const SaveFile::Load found = SaveFile::load(target->folder, file, reader);
  if (found.unreadable) return nullptr;
  if (found.newlyBlocked) Toast::Show("Your progress can't be saved: " + found.blocked, kBlockedNoticeSeconds);
  if (found.saveClean) {
    const RecordParse<R>& save = parsed.at(file);
    report(file, save, /*notes=*/true);
    return std::make_shared<R>(*save.record);
  }

  // The save needs repairs, or gives nothing: its copies make it whole.
  if (!found.blocked.empty() && current) return current;
  std::vector<RecordCopy<R>> copies;
  for (const SaveFile::Copy& copy : found.copies) {
    auto it = parsed.find(copy.name);
    if (it == parsed.end()) it = parsed.emplace(copy.name, parseRecordText<R>(copy.text)).first;
    if (it->second.record) copies.push_back({copy.name, &it->second});
  }
  const RecordCopy<R> save{file, found.saveText ? &parsed.at(file) : nullptr};
  if (save.read) report(file, *save.read, /*notes=*/false);
  if (!save.read && copies.empty()) {
    if (!found.blocked.empty()) {
      Debug::logWarning(fmt::format("{0}: no copy holds a record; play goes on from a fresh one", file));
      return std::make_shared<R>();
    }
    // A damaged file that could not be moved aside: nothing is written over it now.
    if (found.keptInPlace) return std::make_shared<R>();
    // The missing-file path: write a fresh record and read it back once.
    Debug::log("Missing file");
    DataSaveText(R{}, fileName);
    const SaveFile::ReadResult again = SaveFile::read(target->folder, file, /*missingIsFailure=*/true);
    if (again.state != SaveFile::ReadState::Read) {
      if (again.state == SaveFile::ReadState::Failed) SaveFile::logFailure(again.error);
      return nullptr;
    }
    RecordParse<R> fresh = parseRecordText<R>(again.text);
    if (!fresh.record) {
      Debug::logError(fmt::format("{0}{1}: the fresh record read back is damaged ({2})", data_log::kCouldNotOpen, file,
                                  fresh.damage));
      return nullptr;
    }
    logMissingFileSaved();
    return std::make_shared<R>(std::move(*fresh.record));
  }

  MergedRecord<R> merged = mergeRecord(save.read ? &save : nullptr, copies);
  for (const RecordCopy<R>& copy : copies) report(copy.name, *copy.read, /*notes=*/false);
  report(file, merged.checks, /*notes=*/true);
  const std::string from =
      merged.sources.size() == 1 ? merged.sources.front() : std::string("its copies, member by member");
  if (!found.blocked.empty()) {
    Debug::logWarning(fmt::format("{0}: play goes on from the record of {1}; nothing is written over {0}", file, from));
  } else if (!save.read) {
    Debug::logWarning(
        found.placeFree
            ? fmt::format("{0} {1}; the record is restored from {2}", file, found.why, from)
            : fmt::format("{0} {1}; the record of {2} is used and nothing is written over {0}", file, found.why, from));
  }
  if (!copies.empty() && (merged.sources.size() > 1 || merged.anyFresh)) logOrigins(file, merged.origins);
  auto record = std::make_shared<R>(std::move(merged.record));
  if (found.placeFree) DataSaveText(*record, fileName);
  return record;
}

}  // namespace tp
