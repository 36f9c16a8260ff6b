#pragma once
// SaveFile: the durability rules of a save file, on POSIX calls.
//
// Writing. The text goes to a temporary file beside the save, is flushed to
// storage and renamed over the save, and the folder is flushed too, so a crash
// or power loss leaves the old file or the new one, never a torn one. The file
// being replaced is first kept as <name>.bak when it reads clean and holds at
// least the progress of the backup there: the backup is the last good save,
// and never one with less progress than it had.
//
// Reading opens without following a symbolic link and without waiting on a
// pipe; anything but a regular file is unreadable.
//
// Loading takes the save when it reads clean. When it needs any repair, or is
// missing, empty or damaged beyond repair, the load also reads every other
// copy of it, the backup and the damaged copies, newest first, for the caller
// to make the record whole from. A damaged file is moved aside as
// <name>.damaged, and a file that needed repairs is copied there: the three
// newest copies are kept (.damaged, .damaged.1, .damaged.2). An empty file
// holds nothing and is never kept, so it can never push out a copy of the
// player's progress; a text one of the copies already holds is not kept twice.
// Every copy carries the time its text was saved, so "newest" means the
// newest progress.
//
// A save whose place cannot be used safely (a link, a pipe, a folder, a
// device, a file the game may not read) is never written over: the load logs
// it once, and for the rest of the run every save of it is refused.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // How far the record's player has come, compared in order (the first
    // member that differs decides); empty when the record has no such rule.
    std::vector<std::int64_t> progress;
    std::string progressText;  // for the log: "3 posts, 120 followers, 3 like entries"
  };
  // Judges the text of the file `fileName`.
  using Reader = std::function<Verdict(const std::string& fileName, std::string_view text)>;

  enum class ReadState { Missing, Read, TooLarge, Failed };
  struct ReadResult {
    ReadState state = ReadState::Failed;
    std::string text;
    SaveError error;  // when Failed
    // When Failed: the system's error (0 when none), and the type of what is
    // there when it is not a regular file (0 when not known).
    int err = 0;
    mode_t type = 0;
    timespec modified{};  // when Read: when the text was saved
  };

  // Replaces folder/fileName with `text`, crash-safely. With a reader, the file
  // it replaces is first kept as fileName.bak when the reader finds it clean and
  // the backup there holds no more progress (logged when it does); when that
  // fails it is logged and the save goes on. A save whose place is not used in
  // this run is refused.
  static std::optional<SaveError> write(const std::string& folder, const std::string& fileName, std::string_view text,
                                        const Reader& cleanCheck = {});
  // Reads folder/fileName whole. A file that does not exist is Missing, or Failed
  // with FileNotFound when `missingIsFailure`. A link, pipe, folder or device is Failed.
  static ReadResult read(const std::string& folder, const std::string& fileName, bool missingIsFailure);

  // Another copy of the save: its backup or a damaged copy.
  struct Copy {
    std::string name;  // its file name in the folder
    std::string text;
  };
  struct Load {
    // The save's text when the reader finds it usable; `saveClean` when it
    // reads as written (no copy is read then).
    std::optional<std::string> saveText;
    bool saveClean = false;
    // The other copies, newest first, each text once and none equal to the
    // save's: read whenever the save is not clean.
    std::vector<Copy> copies;
    // Why the save gives no record ("is missing", "is empty", "is damaged").
    std::string why;
    // The save gives no record and its place is free: a record made from the
    // copies may be written there.
    bool placeFree = false;
    // A damaged save could not be moved aside: write nothing over it now.
    bool keptInPlace = false;
    // The folder cannot be used (logged): no record at all.
    bool unreadable = false;
    // The save's place is not used in this run: why, in the player's words.
    // The copies are read, and nothing is written.
    std::string blocked;
    bool newlyBlocked = false;  // ... found by this load
  };
  // Reads the save, and its copies when it is not clean; moves a damaged save
  // aside and keeps a copy of one read with repairs. Logs every step that is
  // not a plain read.
  static Load load(const std::string& folder, const std::string& fileName, const Reader& reader);

  // Why the save folder/fileName is not used in this run, or empty.
  static std::string blockedReason(const std::string& folder, const std::string& fileName);
  // Forgets the saves found unusable, as a new run does (tests).
  static void forgetBlockedSaves();

  // Removes temporary files that a crash during a write left beside the save,
  // its backup or its damaged copy.
  static void removeStaleTemps(const std::string& folder, const std::string& fileName);
  // Logs an input/output failure with its prefix.
  static void logFailure(const SaveError& error);
};

}  // namespace tp
