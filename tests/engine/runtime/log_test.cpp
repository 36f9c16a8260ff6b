// The log file in the data folder: written from its start when it is a file of
// its own, refused at once (never followed, never waited on, never emptied)
// when it is anything else.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/runtime/log.h"

namespace tp::test {
namespace {

namespace fs = std::filesystem;

// Puts different things at the log's path and checks whether Debug::setLogFile accepts them, which
// reason it gives and which bytes end up on disk. Each case works in a temporary folder of its
// own, with a neighbouring notes file that must keep its content. The log file is state shared
// through Debug, so a case lets go of it before reading the result or removing the folder. This
// helper reads a whole file as raw bytes for those comparisons.
std::string contentOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& p, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the bytes are on file before
  // the next line runs.
  std::ofstream(p, std::ios::binary) << bytes;
}

struct LogFolder {
  LogFolder() {
    std::string pattern = (fs::temp_directory_path() / "tp_log_XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer rather
    // than a constant string.
    dir = ::mkdtemp(pattern.data());
    fs::create_directory(dir / "elsewhere");
    writeFile(dir / "elsewhere" / "notes.txt", "the player's notes");
  }
  ~LogFolder() {
    Debug::setLogFile("");
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST(Debug, TheLogFileIsAFileOfItsOwnOrItIsRefused) {
  struct Row {
    const char* what;
    void (*make)(const fs::path& log, const fs::path& other);
    const char* why;  // empty: the log is written
  };
  const Row rows[] = {
      {"no file yet", [](const fs::path&, const fs::path&) {}, ""},
      {"the last run's log, started empty", [](const fs::path& log, const fs::path&) { writeFile(log, "old run\n"); },
       ""},
      {"a pipe nobody reads", [](const fs::path& log, const fs::path&) { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); },
       "it is a pipe, not a regular file"},
      {"a symbolic link to another file",
       [](const fs::path& log, const fs::path& other) { fs::create_symlink(other, log); },
       "it is a symbolic link, which is never followed"},
      {"a dangling symbolic link",
       [](const fs::path& log, const fs::path& other) { fs::create_symlink(other.parent_path() / "gone.txt", log); },
       "it is a symbolic link, which is never followed"},
      {"a folder", [](const fs::path& log, const fs::path&) { fs::create_directory(log); }, "it is a folder"},
      {"a hard link to another file",
       [](const fs::path& log, const fs::path& other) { fs::create_hard_link(other, log); },
       "it is a hard link to another file"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new folder for each row keeps one row's pipe or link from being in the way of the next.
    LogFolder folder;
    const fs::path log = folder.dir / "twinpost.log";
    const fs::path other = folder.dir / "elsewhere" / "notes.txt";
    row.make(log, other);
    std::string why;
    const bool opened = Debug::setLogFile(log.string(), &why);
    Debug::setEchoToStderr(false);
    // Logged on refused rows too: the line must not find its way through a link into the notes.
    Debug::log("Scene StageScene1 loaded");
    Debug::setEchoToStderr(true);
    Debug::setLogFile("");
    if (*row.why == '\0') {
      EXPECT_TRUE(opened) << why;
      EXPECT_EQ(contentOf(log), "Scene StageScene1 loaded\n");
    } else {
      EXPECT_FALSE(opened);
      EXPECT_EQ(why, log.string() + ": " + row.why);
    }
    EXPECT_EQ(contentOf(other), "the player's notes") << "nothing else is touched";
    EXPECT_FALSE(fs::exists(folder.dir / "elsewhere" / "gone.txt")) << "a link's target is never made";
  }
}

TEST(Debug, APipeWithAReaderIsRefusedWithoutWaiting) {
  LogFolder folder;
  const fs::path log = folder.dir / "twinpost.log";
  ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
  // O_NONBLOCK lets the read end open without a writer. With a reader present, opening the pipe
  // for writing would succeed, so the refusal has to come from a check of the file's type.
  const int reader = ::open(log.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string why;
  EXPECT_FALSE(Debug::setLogFile(log.string(), &why));
  EXPECT_EQ(why, log.string() + ": it is not a regular file");
  ::close(reader);
}

}  // namespace
}  // namespace tp::test
