#pragma once
// SaveFile: the file side of a save, on POSIX calls. A write goes to a
// temporary file beside the save, is flushed to storage, renamed over the save
// and the folder is flushed too, so a crash or power loss leaves the old file
// or the new one, never a torn one.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tp {

enum class SaveFailure {
  FileNotFound,
  DirectoryNotFound,
  Other,  // the file cannot be opened, read or written
};

struct SaveError {
  SaveFailure kind = SaveFailure::Other;
  std::string message;
};

class SaveFile {
 public:
  // A save larger than this cannot be one of ours; it is treated as damaged.
  static constexpr std::size_t kMaxBytes = 64u << 20;
  static constexpr std::string_view kDamagedSuffix = ".damaged";

  enum class ReadState { Missing, Read, TooLarge, Failed };
  struct ReadResult {
    ReadState state = ReadState::Failed;
    std::string text;
    SaveError error;  // when Failed
  };

  // Replaces folder/fileName with `text`, crash-safely.
  static std::optional<SaveError> write(const std::string& folder, const std::string& fileName, std::string_view text);
  // Reads folder/fileName whole. A file that does not exist is Missing, or Failed
  // with FileNotFound when `missingIsFailure`.
  static ReadResult read(const std::string& folder, const std::string& fileName, bool missingIsFailure);
  // Renames the file to fileName + ".damaged", replacing an older one.
  static std::optional<SaveError> moveAside(const std::string& folder, const std::string& fileName);
  // Removes temporary files a crash during a write left beside the save.
  static void removeStaleTemps(const std::string& folder, const std::string& fileName);
  // The temporary files of a save are named fileName + this + six characters.
  static constexpr std::string_view kTempInfix = ".tmp.";
};

}  // namespace tp
