#include "core/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/runtime/files.h"

namespace tp {

namespace {

SaveError errorFor(SaveFailure kind, const std::string& path, int err) {
  return {kind, path + ": " + std::strerror(err)};
}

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
  return errorFor(SaveFailure::Other, path, err);
}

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
  const int err = rc == 0 ? 0 : errno;
  ::close(fd);
  // Some file systems cannot flush a folder; the rename itself has happened.
  return (err == EINVAL || err == ENOTSUP) ? 0 : err;
}

}  // namespace

std::optional<SaveError> SaveFile::write(const std::string& folder, const std::string& fileName,
                                         std::string_view text) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return errorFor(SaveFailure::DirectoryNotFound, folder, errno);
  if (!S_ISDIR(st.st_mode)) return errorFor(SaveFailure::DirectoryNotFound, folder, ENOTDIR);

  const std::string path = Files::join(folder, fileName);
  std::string temp = path + std::string(kTempInfix) + "XXXXXX";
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
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return abandon(errorFor(SaveFailure::Other, temp, err));
  }
  if (::close(fd) != 0) return abandon(errorFor(SaveFailure::Other, temp, errno));
  if (::rename(temp.c_str(), path.c_str()) != 0) return abandon(openError(folder, path, errno));
  if (const int err = syncFolder(folder)) return errorFor(SaveFailure::Other, folder, err);
  return std::nullopt;
}

SaveFile::ReadResult SaveFile::read(const std::string& folder, const std::string& fileName, bool missingIsFailure) {
  ReadResult out;
  const std::string path = Files::join(folder, fileName);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (!missingIsFailure && err == ENOENT) {
      out.state = ReadState::Missing;
      return out;
    }
    out.error = openError(folder, path, err);
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    out.error = errorFor(SaveFailure::Other, path, errno);
    ::close(fd);
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.error = {SaveFailure::Other, path + ": " + (S_ISDIR(st.st_mode) ? "is a folder" : "is not a file")};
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
      out.error = errorFor(SaveFailure::Other, path, errno);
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
  return out;
}

std::optional<SaveError> SaveFile::moveAside(const std::string& folder, const std::string& fileName) {
  const std::string path = Files::join(folder, fileName);
  const std::string aside = path + std::string(kDamagedSuffix);
  if (::rename(path.c_str(), aside.c_str()) != 0) return openError(folder, aside, errno);
  if (const int err = syncFolder(folder)) return errorFor(SaveFailure::Other, folder, err);
  return std::nullopt;
}

void SaveFile::removeStaleTemps(const std::string& folder, const std::string& fileName) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const std::string prefix = fileName + std::string(kTempInfix);
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) stale.push_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : stale) ::unlink(Files::join(folder, name).c_str());
}

}  // namespace tp
