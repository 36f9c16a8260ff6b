/*
 * Keeps a record on disk so that an interrupted write or a damaged file costs as little as
 * possible. Writing goes through a temporary file renamed over the save, after a clean old save
 * has been kept as the backup. Loading tries the save and then the backup, and the caller's Reader
 * judges whether each text is usable and clean. Unusable texts that are not blank are moved to
 * numbered damaged copies, and texts that needed repairs are copied there. The result of a load
 * also tells the caller whether the save's place may be written over.
 */
#include "core/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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
    // open gives the same code for a missing file and a missing folder, so the folder is looked at
    // afterwards to tell them apart.
    if (!isFolder(folder)) return errorFor(SaveFailure::DirectoryNotFound, folder, err == ENOTDIR ? ENOTDIR : ENOENT);
    return errorFor(SaveFailure::FileNotFound, path, err);
  }
  // This is what open reports under O_NOFOLLOW when the last part of the path is a link.
  if (err == ELOOP) return {SaveFailure::Other, path + ": is a symbolic link, which is never followed"};
  return errorFor(SaveFailure::Other, path, err);
}

// Meant for a mode that has already failed S_ISREG. Links never get this far because the open
// refuses them, so devices are what remains for the last line.
const char* notRegular(mode_t mode) {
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

std::optional<SaveError> writeAtomic(const std::string& folder, const std::string& fileName, std::string_view text) {
  const std::string path = Files::join(folder, fileName);
  // The temporary file lies in the same folder because rename replaces a file in one step only
  // within one file system. removeStaleTemps recognises leftovers by this infix and the six
  // characters after it.
  std::string temp = path + std::string(SaveFile::kTempInfix) + "XXXXXX";
  // mkostemp writes the chosen characters over the X's, so it needs a writable buffer that ends in
  // a null byte.
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  // The message names the save and not the temporary file, which was never made.
  if (fd < 0) return openError(folder, path, errno);
  temp.assign(name.data());

  // For failures up to and including the rename, while the temporary name still exists. The old
  // save is untouched in all of them.
  auto abandon = [&temp](SaveError e) {
    ::unlink(temp.c_str());
    return e;
  };
  if (!writeAll(fd, text)) {
    const int err = errno;
    ::close(fd);
    return abandon(errorFor(SaveFailure::Other, temp, err));
  }
  // The content must reach the disk before the rename does. Otherwise a power cut could leave the
  // save's name on a file that is empty or half written.
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return abandon(errorFor(SaveFailure::Other, temp, err));
  }
  // Some file systems report a failed write only when the file is closed, so this result counts as
  // well.
  if (::close(fd) != 0) return abandon(errorFor(SaveFailure::Other, temp, errno));
  // rename replaces a link or a pipe at the save's place and never writes through it.
  if (::rename(temp.c_str(), path.c_str()) != 0) return abandon(openError(folder, path, errno));
  // The new text already stands under the save's name here, so an error means that it may not
  // survive a power cut, not that the old save is still there.
  if (const int err = syncFolder(folder)) return errorFor(SaveFailure::Other, folder, err);
  platform::keepWrittenFiles(folder);
  return std::nullopt;
}

// Keeps the save that is about to be replaced as the backup, when it is good.
void keepBackup(const std::string& folder, const std::string& fileName, const SaveFile::Reader& cleanCheck) {
  const SaveFile::ReadResult current = SaveFile::read(folder, fileName, /*missingIsFailure=*/false);
  // Being usable is not enough: a save that needed repairs must not push out a backup that reads
  // as written. A missing save, as on the first write, ends here too.
  if (current.state != SaveFile::ReadState::Read || !cleanCheck(fileName, current.text).clean) return;
  const std::string backup = backupName(fileName);
  // The backup is a copy and not a rename, so the save stays at its place until the new one
  // replaces it. A failure is only a warning, because the new save matters more.
  if (std::optional<SaveError> error = writeAtomic(folder, backup, current.text)) {
    Debug::logWarning(fmt::format("{0}: the last good save could not be kept as {1} ({2}); the save goes on", fileName,
                                  backup, error->message));
  }
}

}  // namespace

std::optional<SaveError> SaveFile::write(const std::string& folder, const std::string& fileName, std::string_view text,
                                         const Reader& cleanCheck) {
  // The folder has to exist already; it is not created. Checking it first gives a plain folder
  // error before the backup is touched.
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return errorFor(SaveFailure::DirectoryNotFound, folder, errno);
  if (!S_ISDIR(st.st_mode)) return errorFor(SaveFailure::DirectoryNotFound, folder, ENOTDIR);
  // Must run before the write below, while the old save can still be read.
  if (cleanCheck) keepBackup(folder, fileName, cleanCheck);
  return writeAtomic(folder, fileName, text);
}

SaveFile::ReadResult SaveFile::read(const std::string& folder, const std::string& fileName, bool missingIsFailure) {
  // The failing returns below fill in `error` and leave `state` at its starting value, so load
  // depends on that value being Failed.
  ReadResult out;
  const std::string path = Files::join(folder, fileName);
  // No link is followed, and a pipe never blocks the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    // Only ENOENT counts as missing. A path that runs through something that is no folder gives
    // ENOTDIR and stays a failure.
    if (!missingIsFailure && err == ENOENT) {
      out.state = ReadState::Missing;
      return out;
    }
    out.error = openError(folder, path, err);
    return out;
  }
  struct stat st {};
  // Asks about the open file and not the path, so what is checked is what gets read even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    out.error = errorFor(SaveFailure::Other, path, errno);
    ::close(fd);
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.error = {SaveFailure::Other, path + ": " + notRegular(st.st_mode)};
    ::close(fd);
    return out;
  }
  // Spares reading a file that is plainly too large; one of exactly kMaxBytes is accepted.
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
      out.error = errorFor(SaveFailure::Other, path, errno);
      ::close(fd);
      return out;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    // The file may have grown since fstat, so the limit is checked again for each piece. At most
    // one buffer more than kMaxBytes is ever held.
    if (text.size() > kMaxBytes) {
      out.state = ReadState::TooLarge;
      ::close(fd);
      return out;
    }
  }
  ::close(fd);
  out.state = ReadState::Read;
  out.text = std::move(text);
  return out;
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

// Stops the same text from being kept twice. A save read with repairs stays in place until the
// next write, so without this each load would add a copy and push older ones out.
bool newestCopyHolds(const std::string& folder, const std::string& fileName, std::string_view text) {
  const SaveFile::ReadResult newest = SaveFile::read(folder, damagedName(fileName, 0), /*missingIsFailure=*/false);
  return newest.state == SaveFile::ReadState::Read && newest.text == text;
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
  // `text` is null for a file too large to be read, which is then moved without comparing. When
  // the copy exists already, deleting the source is enough to free its place.
  if (text && newestCopyHolds(folder, fileName, *text)) {
    if (::unlink(path.c_str()) != 0) return failed(std::strerror(errno));
    Debug::logWarning(fmt::format("{0} is damaged ({1}); {2} already holds the same text", source, damage, aside));
    return true;
  }
  // Has to come before the rename below, which would otherwise replace the newest copy.
  if (std::optional<SaveError> error = makeRoomForACopy(folder, fileName)) return failed(error->message);
  if (::rename(path.c_str(), Files::join(folder, aside).c_str()) != 0) return failed(std::strerror(errno));
  if (const int err = syncFolder(folder)) return failed(std::strerror(err));
  Debug::logWarning(fmt::format("{0} is damaged ({1}); it was kept as {2}", source, damage, aside));
  return true;
}

// Copies the text of `source`, read with repairs, to the newest damaged copy:
// the next save rewrites the file, and the player's original values stay.
void keepCopy(const std::string& folder, const std::string& fileName, const std::string& source,
              std::string_view text) {
  if (newestCopyHolds(folder, fileName, text)) return;
  const std::string aside = damagedName(fileName, 0);
  std::optional<SaveError> error = makeRoomForACopy(folder, fileName);
  // Written as a copy because the source is still the file in use. A failure is only logged, and
  // the record that was read is used all the same.
  if (!error) error = writeAtomic(folder, aside, text);
  if (error) {
    Debug::logError(
        fmt::format("{0}: the file as it was read could not be kept as {1} ({2})", source, aside, error->message));
    return;
  }
  Debug::logWarning(fmt::format("{0}: the file as it was read is kept as {1}", source, aside));
}

}  // namespace

// [SECTION] loading

SaveFile::Load SaveFile::load(const std::string& folder, const std::string& fileName, const Reader& reader,
                              bool backupWhenUnreadable) {
  removeStaleTemps(folder, fileName);
  Load out;
  // Why the save gives no record, and whether its place may take the backup.
  std::string why;
  // Stays true for a missing or blank save, where writing over the place loses nothing.
  bool placeFree = true;

  const ReadResult save = read(folder, fileName, /*missingIsFailure=*/false);
  switch (save.state) {
    case ReadState::Missing:
      why = "is missing";
      break;
    case ReadState::Failed:
      logFailure(save.error);
      // Without the folder there can be no backup either. Otherwise the caller decides whether an
      // unreadable save may be stood in for by its backup.
      if (!backupWhenUnreadable || save.error.kind == SaveFailure::DirectoryNotFound) {
        out.unreadable = true;
        return out;
      }
      why = "cannot be read";
      // A file that could not be read may still be intact, so it is neither moved aside nor
      // written over.
      placeFree = false;
      break;
    case ReadState::TooLarge:
      why = "is damaged";
      // Becomes false when the file could not be moved: it still holds the player's data and must
      // not be replaced.
      placeFree = moveAside(folder, fileName, fileName, nullptr, "it is larger than any save");
      break;
    case ReadState::Read: {
      const Verdict verdict = reader(fileName, save.text);
      if (verdict.usable) {
        // The next save will drop whatever the repairs replaced, so the text as it was is put
        // aside now.
        if (!verdict.clean) keepCopy(folder, fileName, fileName, save.text);
        out.source = Source::File;
        return out;
      }
      if (isBlankText(save.text)) {
        why = "is empty";
        Debug::logWarning(fileName + " is empty");
      } else {
        why = "is damaged";
        placeFree = moveAside(folder, fileName, fileName, &save.text, verdict.damage);
      }
      break;
    }
  }

  // Reached only when the save itself gave no record; `why` holds the reason for the log line.
  const std::string backup = backupName(fileName);
  const ReadResult kept = read(folder, backup, /*missingIsFailure=*/false);
  switch (kept.state) {
    case ReadState::Missing:
      break;
    case ReadState::Failed:
      // Trouble with the backup is only logged, as the flags of the result describe the save
      // alone.
      logFailure(kept.error);
      break;
    case ReadState::TooLarge:
      // The backup shares the save's row of damaged copies. The result is not needed, since
      // `placeFree` speaks only of the save's own place.
      moveAside(folder, fileName, backup, nullptr, "it is larger than any save");
      break;
    case ReadState::Read: {
      const Verdict verdict = reader(backup, kept.text);
      if (verdict.usable) {
        if (!verdict.clean) keepCopy(folder, fileName, backup, kept.text);
        out.source = Source::Backup;
        // Nothing is written to the save's place during a load; this tells the caller that it may
        // put the record back there. After a save that could not be read it is false, and the
        // record is only used.
        out.restore = placeFree;
        Debug::logWarning(placeFree ? fmt::format("{0} {1}; the record is restored from {2}", fileName, why, backup)
                                    : fmt::format("{0} {1}; the record of {2} is used and nothing is written over {0}",
                                                  fileName, why, backup));
        return out;
      }
      if (isBlankText(kept.text)) {
        Debug::logWarning(backup + " is empty");
      } else {
        moveAside(folder, fileName, backup, &kept.text, verdict.damage);
      }
      break;
    }
  }
  // Neither file gave a record. If the save could not be read, `unreadable` is set; if it is
  // damaged and could not be moved, `keptInPlace` is. With both false, the save's place is free
  // for a fresh record.
  out.unreadable = save.state == ReadState::Failed;
  out.keptInPlace = !out.unreadable && !placeFree;
  return out;
}

}  // namespace tp
