// Crash safety of the save: a child process saves in a tight loop and is
// killed at random moments; the file and its backup must always hold a whole
// record, the old one or the new one. A kill keeps the page cache, so power
// loss is checked on the system calls of a save instead: the file is flushed
// before it is renamed, and the folder after.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <thread>

#include "core/data_mgr.h"
#include "tests/core/core_fixture.h"

namespace tp::test {
namespace {

TEST(SaveFileCrash, KillsAtRandomMomentsLeaveTheOldOrTheNewRecord) {
  QuietLog quiet;
  SaveFolder folder;
  Runtime rt(optionsFor(folder));
  auto* mgr = GameObject::create("GameManager")->addComponent<DataMgr>();

  // Records of a few dozen kilobytes, like a long-played account.
  GameData oldRecord, newRecord;
  oldRecord.UserName = "old";
  oldRecord.LikeScore.assign(3000, 111);
  newRecord.UserName = "new";
  newRecord.Posts = 3000;
  newRecord.LikeScore.assign(3000, 2222222);

  // Kill moments spread over two whole saves of the child's loop.
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 4; ++i) mgr->DataSaveText(i % 2 ? newRecord : oldRecord, "QBPlayerSave");
  const auto saveTime = (std::chrono::steady_clock::now() - t0) / 4;
  std::mt19937 rng(0x5A7E);
  std::uniform_int_distribution<long long> moment(
      0, 2 * std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count());

  int leftovers = 0;
  for (int i = 0; i < 200; ++i) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(30);  // never outlive a broken parent
      mgr->DataSaveText(newRecord, "QBPlayerSave");
      const char byte = 1;
      if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
      for (unsigned n = 0;; ++n) mgr->DataSaveText(n % 2 ? newRecord : oldRecord, "QBPlayerSave");
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child made its first save";
    ::close(ready[0]);
    ::close(ready[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    // A temporary file beside the save or its backup: killed between creating it and the rename.
    const std::vector<std::string> names = folder.names();
    const bool insideWrite = std::any_of(names.begin(), names.end(), [](const std::string& n) {
      return n.find(SaveFile::kTempInfix) != std::string::npos;
    });
    leftovers += insideWrite;
    for (const char* name : {"QBPlayerSave.json", "QBPlayerSave.json.bak"}) {
      const auto parsed = parseRecordText<GameData>(folder.read(name));
      ASSERT_TRUE(parsed.clean()) << "kill " << i << ", " << name << ": " << parsed.damage;
      ASSERT_TRUE(*parsed.record == oldRecord || *parsed.record == newRecord) << "kill " << i << ", " << name;
    }
    if (insideWrite && i + 1 < 200) SaveFile::removeStaleTemps(folder.path(), "QBPlayerSave.json");
  }
  RecordProperty("KillsInsideAWrite", leftovers);
  std::printf("%d of 200 kills landed inside a write\n", leftovers);

  EXPECT_GT(leftovers, 0) << "no kill landed inside a write: the test proves nothing";

  // The next load reads the record and clears what an interrupted write left behind.
  ASSERT_TRUE(mgr->DataLoadText("QBPlayerSave"));
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"QBPlayerSave.json", "QBPlayerSave.json.bak"}));
}

// One system call of a trace: its name, its arguments as strace prints them,
// and its result.
struct Call {
  std::string name;
  std::string args;
  long result = 0;
};

std::vector<Call> traceOf(const std::string& path) {
  std::vector<Call> out;
  std::ifstream in(path);
  const std::regex line(R"(^\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+).*$)");
  for (std::string text; std::getline(in, text);) {
    std::smatch m;
    if (std::regex_match(text, m, line)) out.push_back({m[1], m[2], std::stol(m[3])});
  }
  return out;
}

bool opens(const Call& c, const std::string& path) {
  return c.name == "openat" && c.args.find("\"" + path + "\"") != std::string::npos;
}
bool onFd(const Call& c, const char* name, long fd) {
  return c.name == name && c.args.rfind(std::to_string(fd) + ",", 0) == 0;
}
bool onFdOnly(const Call& c, const char* name, long fd) {
  return c.name == name && c.args == std::to_string(fd);
}

TEST(SaveFileDurability, AWriteFlushesTheFileThenRenamesItThenFlushesTheFolder) {
  ASSERT_EQ(std::system("command -v strace > /dev/null"), 0) << "strace is needed (scripts/install-deps)";
  SaveFolder folder;
  const std::string trace = folder.file("trace.txt");
  const std::string saves = folder.file("saves");
  std::filesystem::create_directory(saves);
  const std::string command = "strace -f -qq -o " + trace +
                              " -e trace=openat,write,fsync,fdatasync,close,rename,renameat,renameat2 " TP_SAVE_ONCE
                              " " +
                              saves + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::vector<Call> calls = traceOf(trace);

  // Both files a save writes: the backup it keeps, then the save.
  for (const std::string& target : {saves + "/QBPlayerSave.json.bak", saves + "/QBPlayerSave.json"}) {
    SCOPED_TRACE(target);
    const auto renamed = std::find_if(calls.begin(), calls.end(), [&](const Call& c) {
      return c.name.rfind("rename", 0) == 0 && c.result == 0 &&
             c.args.find("\"" + target + "\"") != std::string::npos &&
             c.args.find("\"" + target + "\"") > c.args.find(SaveFile::kTempInfix);
    });
    ASSERT_TRUE(renamed != calls.end()) << "the file is put in place by a rename";
    const std::size_t from = renamed->args.find('"') + 1;
    const std::string temp = renamed->args.substr(from, renamed->args.find('"', from) - from);
    const auto opened = std::find_if(calls.begin(), renamed, [&](const Call& c) { return opens(c, temp); });
    ASSERT_TRUE(opened != renamed) << "the temporary file " << temp << " is made first";
    EXPECT_NE(opened->args.find("O_EXCL"), std::string::npos) << "made new, never opened over another";
    const long fd = opened->result;

    const auto lastWrite = std::find_if(std::make_reverse_iterator(renamed), std::make_reverse_iterator(opened),
                                        [&](const Call& c) { return onFd(c, "write", fd); });
    ASSERT_TRUE(lastWrite.base() != opened) << "the text is written to it";
    const auto flushed = std::find_if(lastWrite.base(), renamed, [&](const Call& c) {
      return (onFdOnly(c, "fsync", fd) || onFdOnly(c, "fdatasync", fd)) && c.result == 0;
    });
    ASSERT_TRUE(flushed != renamed) << "flushed after its last write and before the rename";
    EXPECT_TRUE(std::find_if(flushed, renamed, [&](const Call& c) { return onFdOnly(c, "close", fd); }) != renamed)
        << "closed before the rename";

    const auto folderOpened = std::find_if(renamed, calls.end(), [&](const Call& c) {
      return opens(c, saves) && c.args.find("O_DIRECTORY") != std::string::npos && c.result >= 0;
    });
    ASSERT_TRUE(folderOpened != calls.end()) << "the folder is opened after the rename";
    const auto folderFlushed = std::find_if(folderOpened, calls.end(), [&](const Call& c) {
      return onFdOnly(c, "fsync", folderOpened->result) && c.result == 0;
    });
    ASSERT_TRUE(folderFlushed != calls.end()) << "and flushed";
    const auto nextFile = std::find_if(std::next(renamed), calls.end(), [&](const Call& c) {
      return c.name == "openat" && c.args.find(SaveFile::kTempInfix) != std::string::npos;
    });
    EXPECT_LT(folderFlushed - calls.begin(), nextFile - calls.begin()) << "before anything else is written";
  }
}

}  // namespace
}  // namespace tp::test
