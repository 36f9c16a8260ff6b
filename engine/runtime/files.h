#pragma once
// Whole-file text reading and writing and the persistent data folder.

#include <optional>
#include <string>

namespace tp {

class Files {
 public:
  static bool exists(const std::string& path);
  static bool isDirectory(const std::string& path);
  // Throws std::runtime_error with the reason when the file cannot be read.
  static std::string readText(const std::string& path);
  // Joins a folder and a file name with exactly one separator.
  static std::string join(const std::string& folder, const std::string& name);
  // The per-user folder named `name`, created when missing; empty when there is
  // none. On the desktop SDL's (under the user's data folder, in a folder of
  // the same name); in a browser the folder the page stores.
  static std::string userDataFolder(const std::string& name);
  // The folder of the running executable, with a trailing separator (SDL's
  // base path); empty when SDL cannot tell.
  static std::string executableFolder();
  // Checks that a folder exists and is writable; returns the reason when not.
  static std::optional<std::string> checkWritableFolder(const std::string& path);
};

}  // namespace tp
