/*
 * Turns a save name into a folder and file, passes texts to SaveFile, and logs what came of it.
 * The load and save templates in the header do the record work and call these helpers. targetOf
 * comes first in both directions: when it gives nothing, the reason is already logged and the
 * caller just stops.
 */
#include "core/data_mgr.h"

#include "engine/runtime/files.h"

namespace tp {

std::string DataMgr::SavePath(const std::string& _fileName) {
  return Files::join(Application::persistentDataPath(), _fileName + ".json");
}

std::optional<DataMgr::Target> DataMgr::targetOf(const std::string& fileName) {
  // A save name is a plain file name: it can never lead out of the data folder.
  if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.find('\0') != std::string::npos) {
    // A zero byte is refused because C file calls end a path there, which would cut off the rest
    // of the name and the ".json".
    Debug::logError(
        fmt::format("{0}the save name \"{1}\" is not a plain file name", data_log::kCouldNotOpen, fileName));
    return std::nullopt;
  }
  const std::string& folder = Application::persistentDataPath();
  if (folder.empty()) {
    Debug::logError(std::string(data_log::kDirectoryNotFound) + "no persistent data folder is set");
    return std::nullopt;
  }
  return Target{folder, fileName + ".json"};
}

bool DataMgr::writeText(const std::string& fileName, const std::string& text, const SaveFile::Reader& cleanCheck) {
  const std::optional<Target> target = targetOf(fileName);
  if (!target) return false;
  // Asked before the write, so a blocked file is left as it is and the record lives on in memory
  // only.
  if (const std::string why = SaveFile::blockedReason(target->folder, target->file); !why.empty()) {
    Debug::logWarning(
        fmt::format("{0} is not saved: {1}; the progress of this run stays in memory", target->file, why));
    return false;
  }
  if (std::optional<SaveError> error = SaveFile::write(target->folder, target->file, text, cleanCheck)) {
    SaveFile::logFailure(*error);
    return false;
  }
  return true;
}

void DataMgr::report(const std::string& file, const RecordReport& found, bool notes) {
  for (const std::string& r : found.repairs) Debug::logWarning(fmt::format("{0} was repaired: {1}", file, r));
  for (const MemberFallback& f : found.fallbacks) Debug::logWarning(fmt::format("{0}: {1}", file, f.describe()));
  // load passes false for single copies and a save about to be merged; the merged record is then
  // reported with its notes.
  if (!notes) return;
  for (const std::string& n : found.notes) Debug::logWarning(fmt::format("{0}: {1}", file, n));
}

void DataMgr::logOrigins(const std::string& file, const std::vector<std::string>& origins) {
  for (const std::string& o : origins) Debug::log(fmt::format("{0}: {1}", file, o));
}

void DataMgr::logMissingFileSaved() {
  Debug::log("Missing file Save");
  Debug::log(fmt::format("Missing file ReloadScene{0}", Scenes::activeSceneBuildIndex()));
}

}  // namespace tp
