/*
 * Looks up, reads and writes files through POSIX calls and standard streams, and takes the
 * per-user and program folders from the platform layer and SDL. Writing goes to a temporary file
 * that is renamed over the target once filled, so a failed write leaves the old contents in place.
 * The overload taking bytes only supplies the filling step; the other does the checks, the
 * temporary file and the rename. Checks and writes return a message on failure and nothing on
 * success, whereas reading throws.
 */
#include "engine/runtime/files.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/platform/platform.h"

namespace tp {

// Follows symbolic links, so a link to a missing target counts as absent, and a folder counts as
// present.
bool Files::exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool Files::isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Files::readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": " + std::strerror(errno));
  std::ostringstream s;
  // An empty file sets the fail flag on `s` alone, and the result is an empty string.
  s << in.rdbuf();
  if (in.bad()) throw std::runtime_error(path + ": read failed");
  return s.str();
}

// An empty folder adds no slash, since "/name" would point at the root.
std::string Files::join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string Files::userDataFolder(const std::string& name) {
  return platform::userDataFolder(name);
}

std::string Files::executableFolder() {
  char* p = SDL_GetBasePath();
  if (!p) return {};
  std::string out(p);
  SDL_free(p);
  return out;
}

std::optional<std::string> Files::checkWritableFolder(const std::string& path) {
  if (path.empty()) return std::string("no folder given");
  if (!exists(path)) return "the folder " + path + " does not exist";
  if (!isDirectory(path)) return path + " is not a folder";
  // Creating a file in a folder takes search permission as well as write permission.
  if (::access(path.c_str(), W_OK | X_OK) != 0) return "the folder " + path + " is not writable";
  return std::nullopt;
}

std::optional<std::string> Files::refusedOutput(const std::string& path) {
  struct stat st {};
  // lstat looks at a link itself instead of its target. A path that can't be examined, such as a
  // new file, is not refused here.
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
  std::string what = "is not a regular file";
  if (S_ISLNK(st.st_mode)) what = "is a symbolic link";
  if (S_ISFIFO(st.st_mode)) what = "is a pipe";
  if (S_ISDIR(st.st_mode)) what = "is a folder";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) what = "is a device";
  if (S_ISSOCK(st.st_mode)) what = "is a socket";
  return path + " " + what + ", not a regular file; it is left as it is";
}

std::optional<std::string> Files::writeWhole(
    const std::string& path, const std::function<std::optional<std::string>(const std::string&)>& fill) {
  if (auto why = refusedOutput(path)) return why;
  // The temporary file sits beside the target because rename can't cross file systems.
  std::string temp = path + ".tmp.XXXXXX";
  // mkostemp writes the chosen name over the X's, so it needs a writable, null-terminated buffer.
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  // The file starts with mode 0600, so its permissions are widened next: a umask of 022 gives
  // 0644.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);  // O_CREAT | O_EXCL: a file of its own
  if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
  // The file a plain create would make: readable by others unless the umask says
  // no, and always readable and writable by us (the browser's file system reports
  // a umask of 0777).
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, (0666 & ~mask) | S_IRUSR | S_IWUSR);
  ::close(fd);
  // From here the file is known by its real name; the filler opens it by path, as the descriptor
  // is already closed.
  temp.assign(name.data());
  if (auto why = fill(temp)) {
    ::unlink(temp.c_str());
    return why;
  }
  // Something may have taken the place meanwhile: it still stays.
  if (auto why = refusedOutput(path)) {
    ::unlink(temp.c_str());
    return why;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    // Saved first, because unlink may change errno.
    const int err = errno;
    ::unlink(temp.c_str());
    return "cannot write " + path + ": " + std::strerror(err);
  }
  return std::nullopt;
}

std::optional<std::string> Files::writeWhole(const std::string& path, std::string_view bytes) {
  return writeWhole(path, [&](const std::string& temp) -> std::optional<std::string> {
    // Truncating keeps the existing file, and with it the permissions set above.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f) return "cannot write " + path + ": " + std::strerror(errno);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out errors such as a full disk while they can still stop the rename; the
    // destructor would swallow them.
    if (!f.flush()) return "cannot write " + path + ": " + std::strerror(errno);
    return std::nullopt;
  });
}

}  // namespace tp
