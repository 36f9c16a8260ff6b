/*
 * Answers questions about paths with stat and access, reads whole files into strings and finds the
 * program's folders through SDL and the platform layer. The functions share no state and differ in
 * how they report failure: readText throws, the folder lookups return an empty string and
 * checkWritableFolder returns a reason.
 */
#include "engine/runtime/files.h"

#include <SDL2/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/platform/platform.h"

namespace tp {

bool Files::exists(const std::string& path) {
  struct stat st {};
  // Any stat failure counts as missing, including a parent folder that may not be searched.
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
  s << in.rdbuf();
  if (in.bad()) throw std::runtime_error(path + ": read failed");
  return s.str();
}

std::string Files::join(const std::string& folder, const std::string& name) {
  // An empty folder gives the bare name, so no "/" turns it into a path from the root.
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
  // Creating a file in a folder needs search permission as well as write permission.
  if (::access(path.c_str(), W_OK | X_OK) != 0) return "the folder " + path + " is not writable";
  return std::nullopt;
}

}  // namespace tp
