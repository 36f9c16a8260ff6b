/*
 * Sends each log line to stderr, to an optional file and to an in-memory capture, holding one
 * mutex so that lines from different threads do not mix. The level helpers all go through write,
 * and the query functions scan the same capture. setLogFile replaces the file under that mutex and
 * relies on openLogFile, which inspects the opened descriptor before emptying anything.
 */
#include "engine/runtime/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace tp {

namespace {
struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  bool echo = true;
  std::vector<LogLine> capture;
};
LogState& state() {
  // Built on first use, so logging also works during static initialisation of other files.
  static LogState s;
  return s;
}
const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
    default:
      return "";
  }
}
constexpr size_t kCaptureLimit = 100000;
}  // namespace

void Debug::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
  if (s.file) {
    std::fprintf(s.file, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    // Flushed per line so that what was logged survives a crash of the process.
    std::fflush(s.file);
  }
  // Drops the oldest half in one go: at 100000 lines, 50000 go and this append makes 50001.
  // Erasing one line at a time would shift the whole vector on every write.
  if (s.capture.size() >= kCaptureLimit) s.capture.erase(s.capture.begin(), s.capture.begin() + kCaptureLimit / 2);
  s.capture.push_back({level, std::string(text), std::this_thread::get_id()});
}

void Debug::log(std::string_view text) {
  write(LogLevel::Info, text);
}
void Debug::logWarning(std::string_view text) {
  write(LogLevel::Warning, text);
}
void Debug::logError(std::string_view text) {
  write(LogLevel::Error, text);
}

namespace {

// Opens the log file for writing from its start, or says why not.
std::FILE* openLogFile(const std::string& path, std::string& why) {
  // No O_TRUNC, because the file must keep its contents until the checks below pass. O_NONBLOCK
  // makes a pipe without a reader fail with ENXIO instead of waiting for one.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int err = errno;
    if (err == ELOOP) {
      why = "it is a symbolic link, which is never followed";
    } else if (err == ENXIO) {
      why = "it is a pipe, not a regular file";
    } else if (err == EISDIR) {
      why = "it is a folder";
    } else {
      why = std::strerror(err);
    }
    return nullptr;
  }
  const auto refuse = [fd, &why](const char* reason) -> std::FILE* {
    why = reason;
    ::close(fd);
    return nullptr;
  };
  struct stat st {};
  // Asks about the descriptor, not the path, so the answer holds for the file actually opened even
  // if the path is replaced meanwhile. A pipe that has a reader opens successfully and is turned
  // away by the next check.
  if (::fstat(fd, &st) != 0) return refuse(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return refuse("it is not a regular file");
  if (st.st_nlink > 1) return refuse("it is a hard link to another file");
  // Emptied only now that it is known to be a file of its own.
  if (::ftruncate(fd, 0) != 0) return refuse(std::strerror(errno));
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // On success the stream owns the descriptor, and fclose closes both.
  std::FILE* file = ::fdopen(fd, "w");
  if (!file) return refuse(std::strerror(errno));
  return file;
}

}  // namespace

bool Debug::setLogFile(const std::string& path, std::string* why) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // The old file is closed first, so a failed open leaves no log file at all.
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  std::string reason;
  // Runs with the mutex held, so openLogFile reports through its string; calling Debug::log there
  // would deadlock.
  s.file = openLogFile(path, reason);
  if (!s.file && why) *why = path + ": " + reason;
  return s.file != nullptr;
}

void Debug::setEchoToStderr(bool on) {
  std::lock_guard lock(state().mutex);
  state().echo = on;
}

std::vector<LogLine> Debug::captured() {
  std::lock_guard lock(state().mutex);
  // Returns a copy, which the caller can walk while other threads keep logging.
  return state().capture;
}

std::vector<std::string> Debug::capturedTexts() {
  std::lock_guard lock(state().mutex);
  std::vector<std::string> out;
  for (auto& l : state().capture) out.push_back(l.text);
  return out;
}

bool Debug::hasLine(std::string_view text) {
  std::lock_guard lock(state().mutex);
  for (auto& l : state().capture) {
    if (l.text == text) return true;
  }
  return false;
}

bool Debug::hasLineContaining(std::string_view part) {
  std::lock_guard lock(state().mutex);
  for (auto& l : state().capture) {
    if (l.text.find(part) != std::string::npos) return true;
  }
  return false;
}

void Debug::clearCapture() {
  std::lock_guard lock(state().mutex);
  state().capture.clear();
}

}  // namespace tp
