// Crash safety of the save: a child process saves in a tight loop and is
// killed at random moments; the file and its backup must always hold a whole
// record, the old one or the new one.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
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

}  // namespace
}  // namespace tp::test
