#pragma once
// SaveFile: the durability rules of a save file, on POSIX calls.
//
// Writing. The text goes to a temporary file beside the save, is flushed to
// storage and renamed over the save, and the folder is flushed too, so a crash
// or power loss leaves the old file or the new one, never a torn one. The file
// being replaced is first kept as <name>.bak when it reads clean: the backup is
// always the last good save.
//
// Reading opens without following a symbolic link and without waiting on a
// pipe; anything but a regular file is unreadable.
//
// Loading takes the save, or, when it is missing, empty or damaged beyond
// repair, its backup (restored in its place). A damaged file is moved aside
// as <name>.damaged, and a file that needed repairs is copied there: the three
// newest copies are kept (.damaged, .damaged.1, .damaged.2). An empty file
// holds nothing and is never kept, so it can never push out a copy of the
// player's progress; a copy equal to the newest one is not kept twice.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tp {

// Log prefixes of the three input/output failures, each followed directly by
// the failure's own message.
namespace data_log {
inline constexpr const char* kFileNotFound = "The file was not found:";
inline constexpr const char* kDirectoryNotFound = "The directory was not found: ";
inline constexpr const char* kCouldNotOpen = "The file could not be opened:";
}  // namespace data_log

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
  static constexpr std::string_view kBackupSuffix = ".bak";
  static constexpr std::string_view kDamagedSuffix = ".damaged";
  static constexpr int kDamagedCopies = 3;
  // The temporary files of a write are named <file> + this + six characters.
  static constexpr std::string_view kTempInfix = ".tmp.";

  // What a text is worth as a save, as the record's reader finds it.
  struct Verdict {
    bool usable = false;  // it gives a record
    bool clean = false;   // ... exactly as written, nothing repaired or replaced
    std::string damage;   // why it is not usable
  };
  // Judges the text of the file `fileName`. During a load, a text it finds
  // usable is the one the load takes.
  using Reader = std::function<Verdict(const std::string& fileName, std::string_view text)>;

  enum class ReadState { Missing, Read, TooLarge, Failed };
  struct ReadResult {
    ReadState state = ReadState::Failed;
    std::string text;
    SaveError error;  // when Failed
  };

  // Replaces folder/fileName with `text`, crash-safely. With a reader, the file
  // it replaces is first kept as fileName.bak when the reader finds it clean;
  // when that fails it is logged and the save goes on.
  static std::optional<SaveError> write(const std::string& folder, const std::string& fileName, std::string_view text,
                                        const Reader& cleanCheck = {});
  // Reads folder/fileName whole. A file that does not exist is Missing, or Failed
  // with FileNotFound when `missingIsFailure`. A link, pipe, folder or device is Failed.
  static ReadResult read(const std::string& folder, const std::string& fileName, bool missingIsFailure);

  enum class Source { None, File, Backup };
  struct Load {
    Source source = Source::None;  // the text the reader took last
    bool restore = false;          // Backup: the save's place is free; write the record there
    bool unreadable = false;       // None: the save could not be read (logged)
    bool keptInPlace = false;      // None: a damaged save could not be moved aside; write nothing over it now
  };
  // Finds the record's text: the save, else its backup. Logs every step that
  // is not a plain read. With `backupWhenUnreadable` cleared, a save that exists
  // but cannot be read gives no record (the caller keeps the one it has).
  // Source None with no flag set: there is nothing to read; a fresh record is due.
  static Load load(const std::string& folder, const std::string& fileName, const Reader& reader,
                   bool backupWhenUnreadable);

  // Removes temporary files that a crash during a write left beside the save,
  // its backup or its damaged copy.
  static void removeStaleTemps(const std::string& folder, const std::string& fileName);
  // Logs an input/output failure with its prefix.
  static void logFailure(const SaveError& error);
};

}  // namespace tp
