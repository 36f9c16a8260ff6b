// The player record on disk: the fresh file's bytes, round trips, the
// missing-file path, input/output failures and member fallback.

#include "core/data_mgr.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/core/core_fixture.h"

namespace tp::test {
namespace {

const std::string kSave = "QBPlayerSave";
const std::string kFile = "QBPlayerSave.json";
const std::string kAside = "QBPlayerSave.json.damaged";

class DataMgrTest : public DataMgrScene {};

// [SECTION] the fresh record and the missing-file path

TEST_F(DataMgrTest, FirstLoadWritesTheFreshRecordFileAndLogsTheMissingFilePath) {
  std::shared_ptr<GameData> data = mgr->DataLoadText(kSave);
  ASSERT_TRUE(data);
  EXPECT_EQ(*data, GameData{});
  EXPECT_EQ(folder.read(kFile), kFreshRecordFile);
  // The whole capture is compared, so an extra line fails the test too. The 5 in the last text is
  // the number under which the fixture registers StageScene0.
  EXPECT_EQ(Debug::capturedTexts(),
            (std::vector<std::string>{"Missing file", "Missing file Save", "Missing file ReloadScene5"}));
  EXPECT_EQ(folder.names(), std::vector<std::string>{kFile}) << "no temporary file stays, no QBStageSave.json";

  Debug::clearCapture();
  EXPECT_EQ(*mgr->DataLoadText(kSave), GameData{});
  EXPECT_TRUE(Debug::capturedTexts().empty()) << "the second load finds the file" << dumpLog();
}

TEST_F(DataMgrTest, SaveAndLoadGiveTheSameRecordForAnyName) {
  // Quotes, backslashes, control characters, Hangul, an emoji and an empty name each stress the
  // text escaping in their own way. The control string gives its length of 8 explicitly: three
  // letters and five control bytes.
  const std::string names[] = {
      "He said \"hi\"", "back\\slash\\", std::string("ctl\x01\x1f\n\t\r", 8), "트윈포스트", "📷 kim_01", "",
  };
  for (const std::string& name : names) {
    GameData d = playedRecord();
    d.UserName = name;
    // Both ends of the 32-bit range go through the file, in plain members and inside the list,
    // where the order and the negative entries must survive as well.
    d.profileImageID = INT32_MIN;
    d.TotalScore = INT32_MAX;
    d.LikeScore = {5, -1, INT32_MAX, 0, INT32_MIN};
    mgr->DataSaveText(d, kSave);
    const std::string text = folder.read(kFile);
    // The bytes are compared before the load, so a writer and a reader that share the same mistake
    // cannot hide it from the round trip.
    EXPECT_EQ(text, recordToText(d)) << "the save layout";
    auto back = mgr->DataLoadText(kSave);
    ASSERT_TRUE(back) << dumpLog();
    EXPECT_EQ(*back, d) << "name: " << name;
  }
  GameData hangul;
  hangul.UserName = "트윈포스트";
  mgr->DataSaveText(hangul, kSave);
  EXPECT_NE(folder.read(kFile).find("\"UserName\": \"트윈포스트\""), std::string::npos) << "Hangul is written as UTF-8";
  EXPECT_FALSE(folder.has(kAside));
  // The input and output failures start with "The directory" or "The file", so this prefix catches
  // them without listing each text.
  EXPECT_FALSE(loggedStartingWith("The ")) << dumpLog();
}

TEST_F(DataMgrTest, NameThatIsNotUtf8IsSavedWithReplacementCharacters) {
  GameData d;
  // Neither 0xFF nor 0xFE can occur in UTF-8. Each bad byte becomes one U+FFFD, so two bytes give
  // two replacement characters, while the log gets a single line for the save.
  d.UserName = "ab\xff\xfe";
  mgr->DataSaveText(d, kSave);
  EXPECT_EQ(mgr->DataLoadText(kSave)->UserName, "ab\uFFFD\uFFFD");
  EXPECT_EQ(loggedContaining("not valid UTF-8"), 1);
}

TEST_F(DataMgrTest, FolderWithATrailingSlashStillGivesOneSeparator) {
  rt.setPersistentDataPath(folder.path() + "/");
  EXPECT_EQ(DataMgr::SavePath(kSave), folder.path() + "/QBPlayerSave.json");
  mgr->DataSaveText(playedRecord(), kSave);
  EXPECT_EQ(*mgr->DataLoadText(kSave), playedRecord());
}

// [SECTION] input/output failures

TEST_F(DataMgrTest, MissingFolderFailsTheSaveAndTheLoadWithoutCreatingIt) {
  // Only the path is made here; the folder itself must still be absent after the failed save.
  const std::string gone = folder.file("gone");
  rt.setPersistentDataPath(gone);
  auto live = std::make_shared<GameData>(playedRecord());
  mgr->DataSaveText(*live, kSave);
  EXPECT_TRUE(loggedStartingWith("The directory was not found: " + gone)) << dumpLog();
  EXPECT_EQ(*live, playedRecord());
  EXPECT_FALSE(std::filesystem::exists(gone));

  Debug::clearCapture();
  // Three outcomes of the same failed load: without a fallback argument it gives null, with a live
  // record it gives that very pointer back, and with an explicit null fallback it gives a fresh
  // record.
  EXPECT_EQ(mgr->DataLoadText(kSave), nullptr);
  EXPECT_TRUE(Debug::hasLine("Missing file"));
  // In a normal first load this line follows once the new file is written and found. Here the
  // write fails, so the load stops after "Missing file".
  EXPECT_FALSE(Debug::hasLine("Missing file Save")) << "the read-back found no file";
  EXPECT_EQ(mgr->DataLoadText(kSave, live), live) << "the caller keeps the record it has";
  auto fresh = mgr->DataLoadText<GameData>(kSave, nullptr);
  ASSERT_TRUE(fresh) << "or gets a fresh one";
  EXPECT_EQ(*fresh, GameData{});

  Debug::clearCapture();
  // With an empty folder path, joining the names carelessly could give a path relative to the
  // working folder, which is where the last check of this test looks.
  rt.setPersistentDataPath("");
  mgr->DataSaveText(*live, kSave);
  EXPECT_TRUE(loggedStartingWith("The directory was not found: ")) << "no folder is not the working folder";
  EXPECT_FALSE(std::filesystem::exists(kFile));
}

TEST_F(DataMgrTest, SaveFileThatIsAFolderCannotBeOpenedAndIsLeftAlone) {
  // A folder under the save's name makes the path exist while it cannot be read as a file, so this
  // takes the failed-open path and not the missing-file path.
  std::filesystem::create_directory(folder.file(kFile));
  auto live = std::make_shared<GameData>(playedRecord());
  std::shared_ptr<GameData> first = mgr->DataLoadText(kSave);
  ASSERT_TRUE(first) << "play goes on from a fresh record";
  EXPECT_EQ(*first, GameData{});
  EXPECT_TRUE(loggedStartingWith("The file could not be opened:")) << dumpLog();
  // Compares pointers: the load hands back the caller's own object, not an equal copy.
  EXPECT_EQ(mgr->DataLoadText(kSave, live), live);

  Debug::clearCapture();
  mgr->DataSaveText(*live, kSave);
  EXPECT_EQ(loggedContaining("QBPlayerSave.json is not saved: the save file is a folder"), 1) << dumpLog();
  EXPECT_TRUE(std::filesystem::is_directory(folder.file(kFile)));
  // The folder listing holds just the blocking folder, so the refused save left no temporary file
  // behind and did not rename the folder to make room.
  EXPECT_EQ(folder.names(), std::vector<std::string>{kFile}) << "no temporary file, nothing moved aside";
}

TEST_F(DataMgrTest, SaveNameCannotLeadOutOfTheFolder) {
  mgr->DataSaveText(playedRecord(), "../QBEscape");
  EXPECT_TRUE(loggedStartingWith("The file could not be opened:")) << dumpLog();
  // Looks beside the test folder, where the name would land if its ".." were followed.
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/../QBEscape.json"));
}

// A record type with an empty member list; it turns into a JSON null, for which the save logs
// "json null" and writes no file.
struct NoMembers {
  static constexpr auto members() { return std::tuple<>{}; }
};

TEST_F(DataMgrTest, RecordWithoutMembersIsNotWritten) {
  mgr->DataSaveText(NoMembers{}, "QBEmpty");
  EXPECT_EQ(Debug::capturedTexts(), std::vector<std::string>{"json null"});
  EXPECT_FALSE(folder.has("QBEmpty.json"));

  // Its missing-file path cannot create the file: the read-back fails once and
  // the load gives up.
  Debug::clearCapture();
  EXPECT_EQ(mgr->DataLoadText<NoMembers>("QBEmpty"), nullptr);
  const auto lines = Debug::capturedTexts();
  // The count matters as much as the texts: the load tries to create the file, fails the read-back
  // and stops. A load that tried again would log the same lines over and over. It is an ASSERT
  // because the lines are indexed below.
  ASSERT_EQ(lines.size(), 3u) << dumpLog();
  EXPECT_EQ(lines[0], "Missing file");
  EXPECT_EQ(lines[1], "json null");
  // Only the beginning is compared, so the message may go on after the path.
  EXPECT_EQ(lines[2].rfind("The file was not found:" + folder.file("QBEmpty.json"), 0), 0u) << lines[2];
}

TEST_F(DataMgrTest, LeftoversOfAnInterruptedSaveAreCleared) {
  mgr->DataSaveText(playedRecord(), kSave);
  // Imitates a save that stopped halfway: a temporary name beside the real file, with its text cut
  // off inside a value. The load must read the complete file and remove this one.
  folder.write("QBPlayerSave.json.tmp.Ab12Cd", "{\n    \"BGMSound\": tr");
  EXPECT_EQ(*mgr->DataLoadText(kSave), playedRecord());
  EXPECT_EQ(folder.names(), std::vector<std::string>{kFile});
}

// [SECTION] damaged files (the cases of damage, backup and recovery are in save_file_test.cpp)

TEST_F(DataMgrTest, ALeadingByteOrderMarkIsRead) {
  mgr->DataSaveText(playedRecord(), kSave);
  // Puts the three bytes of the UTF-8 byte order mark before an otherwise good file. The empty log
  // below shows that the mark does not count as damage.
  folder.write(kFile, "\xEF\xBB\xBF" + folder.read(kFile));
  EXPECT_EQ(*mgr->DataLoadText(kSave), playedRecord());
  EXPECT_TRUE(Debug::capturedTexts().empty()) << dumpLog();
}

// [SECTION] member fallback

TEST_F(DataMgrTest, EachUnreadableMemberTakesItsFreshValueAlone) {
  struct Case {
    const char* member;
    Json value;  // null Json with erase = true: the member is removed
    bool erase;
    const char* problem;
  };
  // The first two numbers lie one step outside the 32-bit range on either side.
  // 18446744073709551616 is 2 to the power of 64, too large for a 64-bit integer as well, and
  // 1e300 is a whole number that only a double can hold; both must be reported as out of range and
  // not be cut down to some valid value.
  const Case cases[] = {
      {"Posts", Json(2147483648LL), false, "is outside the 32-bit range"},
      {"TotalScore", Json(-2147483649LL), false, "is outside the 32-bit range"},
      {"Posts", Json::parse("18446744073709551616"), false, "is outside the 32-bit range"},
      {"Posts", Json(1e300), false, "is outside the 32-bit range"},
      {"FollowerScore", Json(1.5), false, "is not a whole number"},
      {"profileImageID", Json("2"), false, "is not a number"},
      {"BGMSound", Json(0), false, "is not true or false"},
      {"UserName", Json(5), false, "is not a text"},
      {"UserName", Json(nullptr), false, "is not a text"},
      {"StageData", Json::parse("{\"a\": 1}"), false, "is not a list"},
      {"EffectSound", Json(), true, "is missing"},
  };
  const GameData played = playedRecord();
  const GameData fresh;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + c.problem);
    Debug::clearCapture();
    // Each case must make its own copy; one left from the case before would already be in the way
    // of the check on the copy's bytes.
    std::filesystem::remove(folder.file(kAside));
    Json text = recordToJson(played);
    if (c.erase) {
      text.erase(c.member);
    } else {
      text[c.member] = c.value;
    }
    folder.write(kFile, text.dump(4));
    auto data = mgr->DataLoadText(kSave);
    ASSERT_TRUE(data);

    // The named member is fresh, every other one is as played.
    const Json got = recordToJson(*data);
    const Json want = recordToJson(played);
    // Walks over the members of the loaded record, so a member added to GameData is covered here
    // without a change to this loop.
    for (auto it = got.begin(); it != got.end(); ++it) {
      if (it.key() == c.member) {
        // The fresh value is taken from a default GameData, not written out here, so the test
        // follows a change of the defaults.
        EXPECT_EQ(*it, recordToJson(fresh)[c.member]) << it.key();
      } else {
        EXPECT_EQ(*it, want[it.key()]) << it.key();
      }
    }
    // Exactly one line must name the file, the member and the problem together; a second line
    // would mean that the member was reported twice.
    EXPECT_EQ(loggedContaining(std::string("QBPlayerSave.json: ") + c.member + " " + c.problem), 1) << dumpLog();
    EXPECT_EQ(folder.read(kAside), text.dump(4)) << "the file as it was is kept aside";
    // The file still holds the unreadable member after the load; a repair on disk has to wait for
    // a save.
    EXPECT_EQ(folder.read(kFile), text.dump(4)) << "the load itself writes nothing";
  }
}

TEST_F(DataMgrTest, ValuesAtTheEdgesAndUnknownMembersReadWithoutFallback) {
  Json text = recordToJson(playedRecord());
  // Exactly the lowest 32-bit value, one above the first rejected number of the fallback cases;
  // the line below does the same at the top.
  text["profileImageID"] = -2147483648LL;
  text["TotalScore"] = 2147483647;
  // Stored as a floating-point number but whole, so it is read as 5, where 1.5 falls back to the
  // fresh value.
  text["FollowerScore"] = 5.0;
  text["Extra"] = Json::parse(R"({"nested": [1, 2]})");
  // Written without indentation, so reading must not depend on the layout that a save produces.
  folder.write(kFile, text.dump());
  auto data = mgr->DataLoadText(kSave);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->profileImageID, INT32_MIN);
  EXPECT_EQ(data->TotalScore, INT32_MAX);
  EXPECT_EQ(data->FollowerScore, 5);
  EXPECT_TRUE(Debug::capturedTexts().empty()) << dumpLog();
  EXPECT_FALSE(folder.has(kAside));
}

}  // namespace
}  // namespace tp::test
