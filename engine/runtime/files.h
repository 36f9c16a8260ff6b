#pragma once
// Whole-file text reading and writing and the persistent data folder.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

  // Why the program may not write a file at `path`, or nothing: something is
  // there that is not a regular file (a link, a pipe, a folder, a device),
  // and it is never replaced or waited on.
  static std::optional<std::string> refusedOutput(const std::string& path);
  // Writes the file at `path` whole or not at all: `fill` writes the file named
  // by its argument, a temporary file beside `path` with a name of its own,
  // made new (exclusive create), which is then renamed over `path`. A path
  // refusedOutput names is left alone. The reason on failure.
  static std::optional<std::string> writeWhole(
      const std::string& path, const std::function<std::optional<std::string>(const std::string&)>& fill);
  static std::optional<std::string> writeWhole(const std::string& path, std::string_view bytes);
};

}  // namespace tp
