#include "core/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/platform.h"
#include "engine/runtime/files.h"
#include "engine/runtime/log.h"

// [SECTION] helpers   [SECTION] writing and reading   [SECTION] damaged copies
// [SECTION] loading

namespace tp {

// [SECTION] helpers

namespace {

// Takes the error code as an argument so that callers can save it before a close or unlink changes
// errno.
SaveError errorFor(SaveFailure kind, const std::string& path, int err) {
  return {kind, path + ": " + std::strerror(err)};
}

// stat follows links, so a link that leads to a folder counts as one.
bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An error opening `path` inside `folder`: a missing file or a missing folder.
SaveError openError(const std::string& folder, const std::string& path, int err) {
  if (err == ENOENT || err == ENOTDIR) {
    if (!isFolder(folder)) return errorFor(SaveFailure::DirectoryNotFound, folder, err == ENOTDIR ? ENOTDIR : ENOENT);
    return errorFor(SaveFailure::FileNotFound, path, err);
  }
  if (err == ELOOP) return {SaveFailure::Other, path + ": is a symbolic link, which is never followed"};
  if (err == ENXIO) return {SaveFailure::Other, path + ": is a socket or a device, not a regular file"};
  return errorFor(SaveFailure::Other, path, err);
}

const char* notRegular(mode_t mode) {
  if (S_ISLNK(mode)) return "is a symbolic link, which is never followed";
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISFIFO(mode)) return "is a pipe (FIFO), not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  return "is a device, not a regular file";
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped. After a false
// return errno still holds the reason, and the caller must read it before closing the file.
bool writeAll(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes a rename inside the folder durable.
int syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int rc = ::fsync(fd);
  // Read before the close below, which could change errno.
  const int err = rc == 0 ? 0 : errno;
  ::close(fd);
  // Some file systems cannot flush a folder; the rename itself has happened.
  return (err == EINVAL || err == ENOTSUP) ? 0 : err;
}

// Also true for an empty text. load uses it to leave blank files out of the damaged copies, as
// they hold nothing worth a place there.
bool isBlankText(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string backupName(const std::string& fileName) {
  return fileName + std::string(SaveFile::kBackupSuffix);
}

// .damaged for the newest copy, then .damaged.1, .damaged.2 ...
std::string damagedName(const std::string& fileName, int age) {
  std::string name = fileName + std::string(SaveFile::kDamagedSuffix);
  return age == 0 ? name : name + "." + std::to_string(age);
}

// [SECTION] writing and reading

// `saved`: the time the text was first saved, for a copy of an older file.
std::optional<SaveError> writeAtomic(const std::string& folder, const std::string& fileName, std::string_view text,
                                     const timespec* saved = nullptr) {
  const std::string path = Files::join(folder, fileName);
  // Only a regular file is ever replaced: a link, a pipe or a device at the
  // place is someone else's and stays as it is.
  struct stat at {};
  if (::lstat(path.c_str(), &at) == 0 && !S_ISREG(at.st_mode)) {
    return SaveError{SaveFailure::Other, path + ": " + notRegular(at.st_mode) + "; it is not written over"};
  }
  std::string temp = path + std::string(SaveFile::kTempInfix) + "XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return openError(folder, path, errno);
  temp.assign(name.data());

  auto abandon = [&temp](SaveError e) {
    ::unlink(temp.c_str());
    return e;
  };
  if (!writeAll(fd, text)) {
    const int err = errno;
    ::close(fd);
    return abandon(errorFor(SaveFailure::Other, temp, err));
  }
  if (saved) {
    const timespec times[2] = {{0, UTIME_NOW}, *saved};
    ::futimens(fd, times);  // only the copies' order rests on it
  }
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return abandon(errorFor(SaveFailure::Other, temp, err));
  }
  if (::close(fd) != 0) return abandon(errorFor(SaveFailure::Other, temp, errno));
  if (::rename(temp.c_str(), path.c_str()) != 0) return abandon(openError(folder, path, errno));
  if (const int err = syncFolder(folder)) return errorFor(SaveFailure::Other, folder, err);
  platform::keepWrittenFiles(folder);
  return std::nullopt;
}

bool moreProgress(const SaveFile::Verdict& a, const SaveFile::Verdict& b) {
  return !a.progress.empty() && a.progress.size() == b.progress.size() && a.progress > b.progress;
}

// Keeps the save that is about to be replaced as the backup, when it is good
// and has no less progress than the backup there.
void keepBackup(const std::string& folder, const std::string& fileName, const SaveFile::Reader& cleanCheck) {
  const SaveFile::ReadResult current = SaveFile::read(folder, fileName, /*missingIsFailure=*/false);
  if (current.state != SaveFile::ReadState::Read) return;
  const SaveFile::Verdict now = cleanCheck(fileName, current.text);
  if (!now.clean) return;
  const std::string backup = backupName(fileName);
  const SaveFile::ReadResult kept = SaveFile::read(folder, backup, /*missingIsFailure=*/false);
  if (kept.state == SaveFile::ReadState::Read) {
    const SaveFile::Verdict before = cleanCheck(backup, kept.text);
    if (before.usable && moreProgress(before, now)) {
      Debug::logWarning(fmt::format("{0} holds more progress ({1}) than {2} ({3}); it is kept as it is", backup,
                                    before.progressText, fileName, now.progressText));
      return;
    }
  }
  if (std::optional<SaveError> error = writeAtomic(folder, backup, current.text, &current.modified)) {
    Debug::logWarning(fmt::format("{0}: the last good save could not be kept as {1} ({2}); the save goes on", fileName,
                                  backup, error->message));
  }
}

// The saves not used in this run, by path, with the reason for the player.
std::map<std::string, std::string>& blockedSaves() {
  static std::map<std::string, std::string> blocked;
  return blocked;
}

}  // namespace

std::optional<SaveError> SaveFile::write(const std::string& folder, const std::string& fileName, std::string_view text,
                                         const Reader& cleanCheck) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return errorFor(SaveFailure::DirectoryNotFound, folder, errno);
  if (!S_ISDIR(st.st_mode)) return errorFor(SaveFailure::DirectoryNotFound, folder, ENOTDIR);
  if (const std::string why = blockedReason(folder, fileName); !why.empty()) {
    return SaveError{SaveFailure::Other,
                     Files::join(folder, fileName) + ": not written over in this run (" + why + ")"};
  }
  if (cleanCheck) keepBackup(folder, fileName, cleanCheck);
  return writeAtomic(folder, fileName, text);
}

SaveFile::ReadResult SaveFile::read(const std::string& folder, const std::string& fileName, bool missingIsFailure) {
  ReadResult out;
  const std::string path = Files::join(folder, fileName);
  // No link is followed, and a pipe never blocks the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (!missingIsFailure && err == ENOENT) {
      out.state = ReadState::Missing;
      return out;
    }
    out.error = openError(folder, path, err);
    out.err = err;
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    out.err = errno;
    out.error = errorFor(SaveFailure::Other, path, out.err);
    ::close(fd);
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.type = st.st_mode & S_IFMT;
    out.error = {SaveFailure::Other, path + ": " + notRegular(st.st_mode)};
    ::close(fd);
    return out;
  }
  if (static_cast<std::size_t>(st.st_size) > kMaxBytes) {
    out.state = ReadState::TooLarge;
    ::close(fd);
    return out;
  }
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.err = errno;
      out.error = errorFor(SaveFailure::Other, path, out.err);
      ::close(fd);
      return out;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > kMaxBytes) {
      out.state = ReadState::TooLarge;
      ::close(fd);
      return out;
    }
  }
  ::close(fd);
  out.state = ReadState::Read;
  out.text = std::move(text);
  out.modified = st.st_mtim;
  return out;
}

std::string SaveFile::blockedReason(const std::string& folder, const std::string& fileName) {
  const auto& blocked = blockedSaves();
  const auto it = blocked.find(Files::join(folder, fileName));
  return it == blocked.end() ? std::string() : it->second;
}

void SaveFile::forgetBlockedSaves() {
  blockedSaves().clear();
}

// Clears temporary files left by writes that stopped before their rename. It must not run while a
// write of the same save is under way, since it would delete that file too.
void SaveFile::removeStaleTemps(const std::string& folder, const std::string& fileName) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  // Older damaged copies need no entry, because they are made by renaming and only the newest is
  // written through a temporary file.
  const std::string prefixes[] = {fileName + std::string(kTempInfix), backupName(fileName) + std::string(kTempInfix),
                                  damagedName(fileName, 0) + std::string(kTempInfix)};
  // Names are gathered first and deleted after the folder is closed, so that removals cannot
  // disturb the walk.
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    for (const std::string& prefix : prefixes) {
      // The 6 is the number of X's that mkostemp fills in. Asking for the exact length spares
      // other files whose names merely begin the same way.
      if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) stale.push_back(name);
    }
  }
  ::closedir(dir);
  for (const std::string& name : stale) ::unlink(Files::join(folder, name).c_str());
}

void SaveFile::logFailure(const SaveError& error) {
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

// [SECTION] damaged copies

namespace {

// Moves every damaged copy one age older; the oldest is dropped.
std::optional<SaveError> makeRoomForACopy(const std::string& folder, const std::string& fileName) {
  // Goes from the oldest to the newest so that no copy overwrites one not yet moved. With three
  // copies, .damaged.1 first replaces .damaged.2, then .damaged becomes .damaged.1 and its own
  // name is free.
  for (int age = SaveFile::kDamagedCopies - 1; age >= 1; --age) {
    const std::string from = Files::join(folder, damagedName(fileName, age - 1));
    const std::string to = Files::join(folder, damagedName(fileName, age));
    // A gap in the row is normal when there are fewer copies than allowed, so a missing source is
    // no error.
    if (::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT) return errorFor(SaveFailure::Other, from, errno);
  }
  return std::nullopt;
}

// The damaged copy that holds `text`, or empty.
std::string copyHolding(const std::string& folder, const std::string& fileName, std::string_view text) {
  for (int age = 0; age < SaveFile::kDamagedCopies; ++age) {
    const SaveFile::ReadResult copy = SaveFile::read(folder, damagedName(fileName, age), /*missingIsFailure=*/false);
    if (copy.state == SaveFile::ReadState::Read && copy.text == text) return damagedName(fileName, age);
  }
  return {};
}

// Moves `source` (the save or its backup), damaged beyond repair, to the newest
// damaged copy of fileName. `text` is its content when it was read. False when
// it stays where it is (logged).
bool moveAside(const std::string& folder, const std::string& fileName, const std::string& source,
               const std::string* text, const std::string& damage) {
  const std::string aside = damagedName(fileName, 0);
  const std::string path = Files::join(folder, source);
  const auto failed = [&](const std::string& why) {
    Debug::logError(fmt::format("{0} is damaged ({1}) and could not be kept aside ({2}); it is left as it is", source,
                                damage, why));
    return false;
  };
  if (text) {
    if (const std::string holder = copyHolding(folder, fileName, *text); !holder.empty()) {
      if (::unlink(path.c_str()) != 0) return failed(std::strerror(errno));
      Debug::logWarning(fmt::format("{0} is damaged ({1}); {2} already holds the same text", source, damage, holder));
      return true;
    }
  }
  if (std::optional<SaveError> error = makeRoomForACopy(folder, fileName)) return failed(error->message);
  if (::rename(path.c_str(), Files::join(folder, aside).c_str()) != 0) return failed(std::strerror(errno));
  if (const int err = syncFolder(folder)) return failed(std::strerror(err));
  Debug::logWarning(fmt::format("{0} is damaged ({1}); it was kept as {2}", source, damage, aside));
  return true;
}

// Copies the text of `source`, read with repairs, to the newest damaged copy:
// the next save rewrites the file, and the player's original values stay.
void keepCopy(const std::string& folder, const std::string& fileName, const std::string& source,
              const SaveFile::ReadResult& read) {
  if (!copyHolding(folder, fileName, read.text).empty()) return;
  const std::string aside = damagedName(fileName, 0);
  std::optional<SaveError> error = makeRoomForACopy(folder, fileName);
  if (!error) error = writeAtomic(folder, aside, read.text, &read.modified);
  if (error) {
    Debug::logError(
        fmt::format("{0}: the file as it was read could not be kept as {1} ({2})", source, aside, error->message));
    return;
  }
  Debug::logWarning(fmt::format("{0}: the file as it was read is kept as {1}", source, aside));
}

// What the player is told about a save whose place is not used: from what
// is there and the system's error, never from the message, which holds the path.
std::string reasonForThePlayer(const SaveFile::ReadResult& read) {
  if (read.err == ELOOP) return "the save file is a link to another file";
  if (S_ISFIFO(read.type)) return "the save file is a pipe";
  if (S_ISDIR(read.type)) return "the save file is a folder";
  if (read.type != 0 || read.err == ENXIO) return "the save file is not a regular file";
  if (read.err == EACCES || read.err == EPERM) return "the save file may not be read";
  return "the save file cannot be read";
}

bool newer(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

struct FoundCopy {
  SaveFile::Copy copy;
  timespec saved{};
};

// The backup and the damaged copies, newest first, each text once and none
// equal to the save's `saveText`. With `tidy`, a damaged backup is moved aside and one
// read with repairs is kept as a damaged copy, as the save is.
std::vector<SaveFile::Copy> readCopies(const std::string& folder, const std::string& fileName,
                                       const SaveFile::Reader& reader, const std::string* saveText, bool tidy) {
  std::vector<FoundCopy> found;
  const std::string backup = backupName(fileName);
  const SaveFile::ReadResult kept = SaveFile::read(folder, backup, /*missingIsFailure=*/false);
  switch (kept.state) {
    case SaveFile::ReadState::Missing:
      break;
    case SaveFile::ReadState::Failed:
      SaveFile::logFailure(kept.error);
      break;
    case SaveFile::ReadState::TooLarge:
      if (tidy) moveAside(folder, fileName, backup, nullptr, "it is larger than any save");
      break;
    case SaveFile::ReadState::Read: {
      const SaveFile::Verdict verdict = reader(backup, kept.text);
      if (verdict.usable) {
        if (!verdict.clean && tidy) keepCopy(folder, fileName, backup, kept);
        found.push_back({{backup, kept.text}, kept.modified});
      } else if (isBlankText(kept.text)) {
        Debug::logWarning(backup + " is empty");
      } else if (tidy) {
        moveAside(folder, fileName, backup, &kept.text, verdict.damage);
      }
      break;
    }
  }
  for (int age = 0; age < SaveFile::kDamagedCopies; ++age) {
    const std::string name = damagedName(fileName, age);
    SaveFile::ReadResult copy = SaveFile::read(folder, name, /*missingIsFailure=*/false);
    if (copy.state == SaveFile::ReadState::Read && !isBlankText(copy.text)) {
      found.push_back({{name, std::move(copy.text)}, copy.modified});
    }
  }
  // Newest first; copies saved at the same moment keep the order above.
  std::stable_sort(found.begin(), found.end(),
                   [](const FoundCopy& a, const FoundCopy& b) { return newer(a.saved, b.saved); });
  std::vector<SaveFile::Copy> out;
  for (FoundCopy& f : found) {
    if (saveText && f.copy.text == *saveText) continue;
    const bool seen =
        std::any_of(out.begin(), out.end(), [&f](const SaveFile::Copy& c) { return c.text == f.copy.text; });
    if (!seen) out.push_back(std::move(f.copy));
  }
  return out;
}

}  // namespace

// [SECTION] loading

SaveFile::Load SaveFile::load(const std::string& folder, const std::string& fileName, const Reader& reader) {
  Load out;
  // A save not used in this run: its copies are read, nothing is touched.
  if (std::string why = blockedReason(folder, fileName); !why.empty()) {
    out.blocked = std::move(why);
    out.copies = readCopies(folder, fileName, reader, nullptr, /*tidy=*/false);
    return out;
  }
  removeStaleTemps(folder, fileName);

  const ReadResult save = read(folder, fileName, /*missingIsFailure=*/false);
  bool placeFree = true;
  switch (save.state) {
    case ReadState::Missing:
      out.why = "is missing";
      break;
    case ReadState::Failed:
      logFailure(save.error);
      if (save.error.kind == SaveFailure::DirectoryNotFound) {
        out.unreadable = true;
        return out;
      }
      // Whatever is there stays as it is: no save of this run writes over it.
      out.blocked = reasonForThePlayer(save);
      out.newlyBlocked = true;
      blockedSaves()[Files::join(folder, fileName)] = out.blocked;
      Debug::logWarning(
          fmt::format("{0} cannot be read; nothing is written over it in this run ({1})", fileName, out.blocked));
      out.copies = readCopies(folder, fileName, reader, nullptr, /*tidy=*/false);
      return out;
    case ReadState::TooLarge:
      out.why = "is damaged";
      placeFree = moveAside(folder, fileName, fileName, nullptr, "it is larger than any save");
      break;
    case ReadState::Read: {
      const Verdict verdict = reader(fileName, save.text);
      if (verdict.usable) {
        out.saveText = save.text;
        out.saveClean = verdict.clean;
        if (verdict.clean) return out;
        keepCopy(folder, fileName, fileName, save);
        placeFree = false;
      } else if (isBlankText(save.text)) {
        out.why = "is empty";
        Debug::logWarning(fileName + " is empty");
      } else {
        out.why = "is damaged";
        placeFree = moveAside(folder, fileName, fileName, &save.text, verdict.damage);
      }
      break;
    }
  }
  // The save's own text, kept aside just now, is no other copy.
  out.copies = readCopies(folder, fileName, reader, save.state == ReadState::Read ? &save.text : nullptr,
                          /*tidy=*/true);
  out.placeFree = !out.saveText && placeFree;
  out.keptInPlace = !out.saveText && !placeFree;
  return out;
}

}  // namespace tp
