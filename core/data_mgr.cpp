#include "core/data_mgr.h"

#include "engine/runtime/files.h"

namespace tp {

std::string DataMgr::SavePath(const std::string& _fileName) {
  return Files::join(Application::persistentDataPath(), _fileName + ".json");
}

std::optional<DataMgr::Target> DataMgr::targetOf(const std::string& fileName) {
  // A save name is a plain file name: it can never lead out of the data folder.
  if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.find('\0') != std::string::npos) {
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

void DataMgr::logFailure(const SaveError& error) {
  switch (error.kind) {
    case SaveFailure::FileNotFound:
      Debug::logError(data_log::kFileNotFound + error.message);
      break;
    case SaveFailure::DirectoryNotFound:
      Debug::logError(data_log::kDirectoryNotFound + error.message);
      break;
    case SaveFailure::Other:
      Debug::logError(data_log::kCouldNotOpen + error.message);
      break;
  }
}

bool DataMgr::writeText(const std::string& fileName, const std::string& text) {
  const std::optional<Target> target = targetOf(fileName);
  if (!target) return false;
  if (std::optional<SaveError> error = SaveFile::write(target->folder, target->file, text)) {
    logFailure(*error);
    return false;
  }
  return true;
}

DataMgr::Read DataMgr::readText(const std::string& fileName, bool missingIsFailure) {
  Read out;
  const std::optional<Target> target = targetOf(fileName);
  if (!target) return out;
  out.target = *target;
  SaveFile::removeStaleTemps(target->folder, target->file);
  SaveFile::removeStaleTemps(target->folder, target->file + std::string(SaveFile::kDamagedSuffix));
  SaveFile::ReadResult r = SaveFile::read(target->folder, target->file, missingIsFailure);
  switch (r.state) {
    case SaveFile::ReadState::Missing:
      out.state = Read::State::Missing;
      break;
    case SaveFile::ReadState::Read:
      out.state = Read::State::Text;
      out.text = std::move(r.text);
      break;
    case SaveFile::ReadState::TooLarge:
      out.state = Read::State::TooLarge;
      break;
    case SaveFile::ReadState::Failed:
      logFailure(r.error);
      out.state = Read::State::Failed;
      break;
  }
  return out;
}

bool DataMgr::keepDamagedAside(const Target& target, const std::string& damage) {
  const std::string aside = target.file + std::string(SaveFile::kDamagedSuffix);
  if (std::optional<SaveError> error = SaveFile::moveAside(target.folder, target.file)) {
    Debug::logError(
        fmt::format("{0} is damaged ({1}) and could not be kept aside ({2}); the game starts from a "
                    "fresh record and leaves the file as it is",
                    target.file, damage, error->message));
    return false;
  }
  Debug::logWarning(fmt::format("{0} is damaged ({1}); it was kept as {2} and the game starts from a fresh record",
                                target.file, damage, aside));
  return true;
}

void DataMgr::reportFallbacks(const Target& target, const std::string& text,
                              const std::vector<MemberFallback>& fallbacks) {
  if (fallbacks.empty()) return;
  for (const MemberFallback& f : fallbacks) {
    Debug::logWarning(fmt::format("{0}: {1} {2}; it takes its fresh value", target.file, f.member, f.problem));
  }
  // The next save rewrites the file; the text as it was stays beside it.
  const std::string aside = target.file + std::string(SaveFile::kDamagedSuffix);
  if (std::optional<SaveError> error = SaveFile::write(target.folder, aside, text)) {
    logFailure(*error);
    return;
  }
  Debug::logWarning(fmt::format("{0}: the file as it was read is kept as {1}", target.file, aside));
}

void DataMgr::logMissingFileSaved() {
  Debug::log("Missing file Save");
  Debug::log(fmt::format("Missing file ReloadScene{0}", Scenes::activeSceneBuildIndex()));
}

}  // namespace tp
