#pragma once
// The debug log: every line goes to stderr (unless muted), to the log file in
// the data folder once one is set, and to a capture that tests read.

#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tp {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
  std::thread::id thread;  // the thread that wrote it
};

class Debug {
 public:
  static void log(std::string_view text);
  static void logWarning(std::string_view text);
  static void logError(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  // Log file, started empty; an empty path closes it. Returns false, with the
  // reason in `why`, when it cannot be opened. It is never opened through a
  // symbolic link, never waits on a pipe, and must be a regular file of its own
  // (not a hard link to another name), so starting it empty destroys nothing else.
  static bool setLogFile(const std::string& path, std::string* why = nullptr);
  static void setEchoToStderr(bool on);

  // Capture for tests.
  static std::vector<LogLine> captured();
  static std::vector<std::string> capturedTexts();
  static bool hasLine(std::string_view text);
  static bool hasLineContaining(std::string_view part);
  static void clearCapture();
};

}  // namespace tp
