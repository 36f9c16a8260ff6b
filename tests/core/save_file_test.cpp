// Keeping the player's progress: lenient reading of a damaged save, the backup,
// the damaged copies, saves that are links, pipes or folders, and values that
// the types allow but the game cannot show. Each case is one row: the folder
// before, the record the load gives, the folder after, and the log lines.

#include "core/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include "core/data_mgr.h"
#include "tests/core/core_fixture.h"

namespace tp {
// Failures print a record as its save text.
inline void PrintTo(const GameData& d, std::ostream* os) {
  const std::string text = recordToText(d);
  *os << (text.size() > 2000 ? text.substr(0, 2000) + "..." : text);
}
}  // namespace tp

namespace tp::test {
namespace {

const std::string kSave = "QBPlayerSave";
const std::string kFile = "QBPlayerSave.json";
const std::string kBak = "QBPlayerSave.json.bak";
const std::string kDamaged = "QBPlayerSave.json.damaged";
const std::string kDamaged1 = "QBPlayerSave.json.damaged.1";
const std::string kDamaged2 = "QBPlayerSave.json.damaged.2";

// [SECTION] folders as data

// One entry of a folder: a file with its bytes, a pipe, a folder, or a symbolic
// link whose target is `bytes`.
struct Entry {
  enum Kind { File, Pipe, Folder, Link } kind = File;
  std::string name;
  std::string bytes;
  bool operator==(const Entry&) const = default;
  bool operator<(const Entry& o) const { return name < o.name; }
};

Entry file(const std::string& name, const std::string& bytes) {
  return {Entry::File, name, bytes};
}
Entry pipe(const std::string& name) {
  return {Entry::Pipe, name, {}};
}
Entry folderEntry(const std::string& name) {
  return {Entry::Folder, name, {}};
}
Entry link(const std::string& name, const std::string& target) {
  return {Entry::Link, name, target};
}

void PrintTo(const Entry& e, std::ostream* os) {
  static const char* kinds[] = {"file", "pipe", "folder", "link"};
  const std::string shown = e.bytes.size() > 300 ? e.bytes.substr(0, 300) + "..." : e.bytes;
  *os << kinds[e.kind] << " " << e.name << (e.bytes.empty() ? "" : ": ") << ::testing::PrintToString(shown);
}

void make(const SaveFolder& folder, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    const std::string path = folder.file(e.name);
    switch (e.kind) {
      case Entry::File:
        folder.write(e.name, e.bytes);
        break;
      case Entry::Pipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
        break;
      case Entry::Folder:
        std::filesystem::create_directory(path);
        break;
      case Entry::Link:
        std::filesystem::create_symlink(e.bytes, path);
        break;
    }
  }
}

// Everything in the folder, sorted; links and pipes are never opened.
std::vector<Entry> snapshot(const SaveFolder& folder) {
  std::vector<Entry> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path())) {
    const std::string name = e.path().lexically_relative(folder.path()).string();
    const auto status = e.symlink_status();
    if (std::filesystem::is_symlink(status)) {
      out.push_back(link(name, std::filesystem::read_symlink(e.path()).string()));
    } else if (std::filesystem::is_fifo(status)) {
      out.push_back(pipe(name));
    } else if (std::filesystem::is_directory(status)) {
      out.push_back(folderEntry(name));
    } else {
      out.push_back(file(name, folder.read(name)));
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

void clear(const SaveFolder& folder) {
  for (const auto& e : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove_all(e.path());
}

std::vector<Entry> sorted(std::vector<Entry> entries) {
  std::sort(entries.begin(), entries.end());
  return entries;
}

// [SECTION] records and texts

// The save before the last one.
GameData olderRecord() {
  GameData d = playedRecord();
  d.Posts = 2;
  d.TotalScore = 90;
  d.StageData = {0, 0};
  d.LikeScore = {10, 20};
  return d;
}

GameData played(const std::function<void(GameData&)>& change) {
  GameData d = playedRecord();
  change(d);
  return d;
}

// `text` with its one `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The played record's text with one member set to a JSON value.
std::string playedWith(const std::string& member, const Json& value) {
  Json j = recordToJson(playedRecord());
  j[member] = value;
  return j.dump(4);
}

class SaveFile : public DataMgrScene {};

// [SECTION] loading

struct LoadRow {
  const char* what;
  std::vector<Entry> before;
  std::optional<GameData> record;  // none: the load gives no record
  std::vector<Entry> after;
  std::vector<std::string> logged;  // each is part of a log line
  std::vector<std::string> notLogged = {};
};

TEST_F(SaveFile, EachDamageCostsOnlyWhatItTouchesAndTheBackupStandsIn) {
  const std::string playedText = recordToText(playedRecord());
  const std::string olderText = recordToText(olderRecord());
  const std::string freshText = kFreshRecordFile;
  const GameData fresh;
  const std::string badName = replaced(playedText, "\"kim\"", "\"k\xff\xfem\"");
  const std::string overlong = replaced(playedText, "\"kim\"", "\"k\xc0\xafm\"");
  const std::string surrogate = replaced(playedText, "\"kim\"", "\"k\\ud800m\"");
  const std::string hugeNumber = replaced(playedText, "\"TotalScore\": 120", "\"TotalScore\": 1e400");
  const std::string nan = replaced(playedText, "\"FollowerScore\": 7", "\"FollowerScore\": NaN");
  const std::string junk = playedText + "\n}{\"Posts\": 99";
  const std::string cut = playedText.substr(0, playedText.find("\"StageData\"") + 8);
  const std::string badLike = playedWith("LikeScore", Json::parse("[10, 99999999999, 30]"));
  const std::string badStage = playedWith("StageData", Json::parse(R"([0, "x", true])"));
  const std::string deepUnknown =
      replaced(playedText, "{\n", "{\n    \"Extra\": " + std::string(100000, '[') + std::string(100000, ']') + ",\n");
  const std::string hugeName = playedWith("UserName", std::string(1 << 20, 'a'));
  std::string hangul300, hangul256;
  for (int i = 0; i < 300; ++i) (i < 256 ? hangul256 : hangul300) += "트";
  hangul300 = hangul256 + hangul300;
  const std::string hangulName = playedWith("UserName", hangul300);
  const std::string negativePosts = playedWith("Posts", -4);
  const std::string fewLikes = playedWith("LikeScore", Json::parse("[10]"));
  const std::string manyLikes = playedWith("LikeScore", Json::parse("[10, 20, 30, 40]"));
  const std::string endlessPosts =
      replaced(playedWith("Posts", INT32_MAX), "[\n        10,\n        20,\n        30\n    ]", "[]");
  const std::string olderCut = olderText.substr(0, olderText.find("\"StageData\"") + 8);
  GameData olderRecovered = olderRecord();
  olderRecovered.StageData = {};
  olderRecovered.LikeScore = {0, 0};
  const std::string elsewhere = "elsewhere/record.json";

  const std::vector<LoadRow> rows = {
      // One bad byte, number or cut costs only what it touches.
      {"two bytes that are not UTF-8 in the name",
       {file(kFile, badName)},
       played([](GameData& d) { d.UserName = "k\uFFFD\uFFFDm"; }),
       {file(kFile, badName), file(kDamaged, badName)},
       {"QBPlayerSave.json was repaired: 2 byte sequences that are not UTF-8 became U+FFFD",
        "QBPlayerSave.json: the file as it was read is kept as QBPlayerSave.json.damaged"}},
      {"an overlong UTF-8 sequence",
       {file(kFile, overlong)},
       played([](GameData& d) { d.UserName = "k\uFFFD\uFFFDm"; }),
       {file(kFile, overlong), file(kDamaged, overlong)},
       {"QBPlayerSave.json was repaired: 2 byte sequences that are not UTF-8 became U+FFFD"}},
      {"an escaped lone surrogate",
       {file(kFile, surrogate)},
       played([](GameData& d) { d.UserName = "k\uFFFDm"; }),
       {file(kFile, surrogate), file(kDamaged, surrogate)},
       {"QBPlayerSave.json was repaired: an escaped lone surrogate became U+FFFD"}},
      {"a number out of every range",
       {file(kFile, hugeNumber)},
       played([](GameData& d) { d.TotalScore = 0; }),
       {file(kFile, hugeNumber), file(kDamaged, hugeNumber)},
       {"QBPlayerSave.json: TotalScore is outside every number range (1e400); it takes its fresh value"}},
      {"a NaN literal",
       {file(kFile, nan)},
       played([](GameData& d) { d.FollowerScore = 0; }),
       {file(kFile, nan), file(kDamaged, nan)},
       {"QBPlayerSave.json: FollowerScore is not a finite number (NaN); it takes its fresh value"}},
      {"a whole record followed by junk",
       {file(kFile, junk)},
       playedRecord(),
       {file(kFile, junk), file(kDamaged, junk)},
       {"QBPlayerSave.json was repaired: the 13 bytes after the end of the record are left out"}},
      {"a file cut short",
       {file(kFile, cut)},
       played([](GameData& d) {
         d.StageData = {};
         d.LikeScore = {0, 0, 0};
       }),
       {file(kFile, cut), file(kDamaged, cut)},
       {"QBPlayerSave.json was repaired: the text ends inside the record; the members up to \"profileImageID\" are "
        "read",
        "QBPlayerSave.json: StageData is missing; it takes its fresh value",
        "QBPlayerSave.json: LikeScore has 0 entries for 3 posts; it is made up with zeros to 3 entries"}},
      {"a bad entry in LikeScore",
       {file(kFile, badLike)},
       played([](GameData& d) {
         d.LikeScore = {10, 0, 30};
       }),
       {file(kFile, badLike), file(kDamaged, badLike)},
       {"QBPlayerSave.json: LikeScore entry 1 is outside the 32-bit range; it takes 0"}},
      {"bad entries in StageData",
       {file(kFile, badStage)},
       playedRecord(),
       {file(kFile, badStage), file(kDamaged, badStage)},
       {"QBPlayerSave.json: StageData entry 1 is not a number; it takes 0",
        "QBPlayerSave.json: StageData entry 2 is not a number; it takes 0"}},
      {"an unknown member nested 100000 deep",
       {file(kFile, deepUnknown)},
       playedRecord(),
       {file(kFile, deepUnknown)},
       {},
       {"QBPlayerSave.json"}},

      // Values the types allow but the game cannot show.
      {"a name of 1 MiB",
       {file(kFile, hugeName)},
       played([](GameData& d) { d.UserName = std::string(256, 'a'); }),
       {file(kFile, hugeName), file(kDamaged, hugeName)},
       {"QBPlayerSave.json: UserName has 1048576 characters; it is cut to its first 256"}},
      {"a name of 300 Hangul letters is cut at 256 letters, not bytes",
       {file(kFile, hangulName)},
       played([&hangul256](GameData& d) { d.UserName = hangul256; }),
       {file(kFile, hangulName), file(kDamaged, hangulName)},
       {"QBPlayerSave.json: UserName has 300 characters; it is cut to its first 256"}},
      {"a negative Posts",
       {file(kFile, negativePosts)},
       played([](GameData& d) { d.Posts = 0; }),
       {file(kFile, negativePosts), file(kDamaged, negativePosts)},
       {"QBPlayerSave.json: Posts is negative (-4); it takes 0",
        "QBPlayerSave.json: LikeScore has 3 entries for 0 posts; it is kept as it is"}},
      {"LikeScore shorter than Posts",
       {file(kFile, fewLikes)},
       played([](GameData& d) {
         d.LikeScore = {10, 0, 0};
       }),
       {file(kFile, fewLikes)},
       {"QBPlayerSave.json: LikeScore has 1 entry for 3 posts; it is made up with zeros to 3 entries"}},
      {"LikeScore longer than Posts",
       {file(kFile, manyLikes)},
       played([](GameData& d) {
         d.LikeScore = {10, 20, 30, 40};
       }),
       {file(kFile, manyLikes)},
       {"QBPlayerSave.json: LikeScore has 4 entries for 3 posts; it is kept as it is"}},
      {"more posts than a list is made up for",
       {file(kFile, endlessPosts)},
       played([](GameData& d) {
         d.Posts = INT32_MAX;
         d.LikeScore = {};
       }),
       {file(kFile, endlessPosts)},
       {"QBPlayerSave.json: LikeScore has 0 entries for 2147483647 posts; that many posts are past 100000, so it is "
        "kept as it is"}},

      // Nothing to read in the save: the backup stands in, written back in its place.
      {"the save missing, with a backup",
       {file(kBak, olderText)},
       olderRecord(),
       {file(kFile, olderText), file(kBak, olderText)},
       {"QBPlayerSave.json is missing; the record is restored from QBPlayerSave.json.bak"},
       {"Missing file"}},
      {"the save empty, with a backup",
       {file(kFile, ""), file(kBak, olderText)},
       olderRecord(),
       {file(kFile, olderText), file(kBak, olderText)},
       {"QBPlayerSave.json is empty", "QBPlayerSave.json is empty; the record is restored from QBPlayerSave.json.bak"},
       {"Missing file"}},
      {"the save damaged beyond repair, with a backup",
       {file(kFile, "garbage"), file(kBak, olderText)},
       olderRecord(),
       {file(kFile, olderText), file(kBak, olderText), file(kDamaged, "garbage")},
       {"QBPlayerSave.json is damaged (it is not JSON); it was kept as QBPlayerSave.json.damaged",
        "QBPlayerSave.json is damaged; the record is restored from QBPlayerSave.json.bak"},
       {"Missing file"}},
      {"the save missing, the backup cut short",
       {file(kBak, olderCut)},
       olderRecovered,
       {file(kFile, recordToText(olderRecovered)), file(kBak, olderCut), file(kDamaged, olderCut)},
       {"QBPlayerSave.json.bak was repaired: the text ends inside the record",
        "QBPlayerSave.json.bak: the file as it was read is kept as QBPlayerSave.json.damaged",
        "the record is restored from QBPlayerSave.json.bak"}},
      {"the save and its backup damaged",
       {file(kFile, "garbage"), file(kBak, "{")},
       fresh,
       {file(kFile, freshText), file(kDamaged, "{"), file(kDamaged1, "garbage")},
       {"QBPlayerSave.json.bak is damaged (no member of the record can be read); it was kept as "
        "QBPlayerSave.json.damaged",
        "Missing file Save"}},
      {"the save missing, the backup empty",
       {file(kBak, "")},
       fresh,
       {file(kFile, freshText), file(kBak, "")},
       {"QBPlayerSave.json.bak is empty", "Missing file Save"}},

      // Damaged copies: the three newest, never an empty one, never the same twice.
      {"a fourth damaged copy drops the oldest",
       {file(kFile, "fourth"), file(kDamaged, "third"), file(kDamaged1, "second"), file(kDamaged2, "first")},
       fresh,
       {file(kFile, freshText), file(kDamaged, "fourth"), file(kDamaged1, "third"), file(kDamaged2, "second")},
       {"QBPlayerSave.json is damaged (it is not JSON); it was kept as QBPlayerSave.json.damaged"}},
      {"the same damage again is kept once",
       {file(kFile, "garbage"), file(kDamaged, "garbage")},
       fresh,
       {file(kFile, freshText), file(kDamaged, "garbage")},
       {"QBPlayerSave.json is damaged (it is not JSON); QBPlayerSave.json.damaged already holds the same text"}},
      {"an empty save never replaces a damaged copy",
       {file(kFile, ""), file(kDamaged, "garbage")},
       fresh,
       {file(kFile, freshText), file(kDamaged, "garbage")},
       {"QBPlayerSave.json is empty", "Missing file Save"}},

      // Saves that are not regular files: never followed, never waited on.
      {"the save is a pipe",
       {pipe(kFile)},
       std::nullopt,
       {pipe(kFile)},
       {"The file could not be opened:" + folder.file(kFile) + ": is a pipe (FIFO), not a regular file"}},
      {"the save is a pipe, with a backup",
       {pipe(kFile), file(kBak, olderText)},
       olderRecord(),
       {pipe(kFile), file(kBak, olderText)},
       {"QBPlayerSave.json cannot be read; the record of QBPlayerSave.json.bak is used and nothing is written over "
        "QBPlayerSave.json"}},
      {"the save is a link to a record elsewhere",
       {folderEntry("elsewhere"), file(elsewhere, playedText), link(kFile, elsewhere)},
       std::nullopt,
       {folderEntry("elsewhere"), file(elsewhere, playedText), link(kFile, elsewhere)},
       {"The file could not be opened:" + folder.file(kFile) + ": is a symbolic link, which is never followed"}},
      {"the save is a dangling link",
       {link(kFile, elsewhere)},
       std::nullopt,
       {link(kFile, elsewhere)},
       {"is a symbolic link, which is never followed"},
       {"Missing file"}},
      {"the save is a folder",
       {folderEntry(kFile)},
       std::nullopt,
       {folderEntry(kFile)},
       {"The file could not be opened:" + folder.file(kFile) + ": is a folder"}},
      {"the backup is a link, the save missing",
       {folderEntry("elsewhere"), file(elsewhere, olderText), link(kBak, elsewhere)},
       fresh,
       {folderEntry("elsewhere"), file(elsewhere, olderText), link(kBak, elsewhere), file(kFile, freshText)},
       {"The file could not be opened:" + folder.file(kBak) + ": is a symbolic link", "Missing file Save"}},
      {"the backup is a pipe, the save missing",
       {pipe(kBak)},
       fresh,
       {pipe(kBak), file(kFile, freshText)},
       {"is a pipe (FIFO), not a regular file", "Missing file Save"}},
  };

  // Damaged beyond repair, with no backup: kept aside, and a fresh record starts.
  struct Damage {
    const char* what;
    std::string bytes;
    const char* why;
  };
  const Damage damages[] = {
      {"one brace", "{", "no member of the record can be read"},
      {"not JSON", "QBPlayerSave", "it is not JSON"},
      {"a list", "[1, 2, 3]", "it is not a JSON object but an array"},
      {"a number", "42", "it is not a JSON object but a number"},
      {"a text", "\"UserName\"", "it is not a JSON object but a text"},
      {"null", "null", "it is not a JSON object but null"},
      {"an object of nothing the record knows", "{\"x\": [[]]}", "no member of the record can be read"},
      {"two empty objects", "{}{}", "no member of the record can be read"},
      {"a NUL byte", std::string("{\0}", 3), "no member of the record can be read"},
      {"100000 levels", std::string(100000, '[') + std::string(100000, ']'), "it is not a JSON object but an array"},
      {"larger than any save", std::string(tp::SaveFile::kMaxBytes + 1, ' '), "it is larger than any save"},
  };
  std::vector<LoadRow> all = rows;
  for (const Damage& d : damages) {
    all.push_back(
        {d.what,
         {file(kFile, d.bytes)},
         fresh,
         {file(kFile, freshText), file(kDamaged, d.bytes)},
         {std::string("QBPlayerSave.json is damaged (") + d.why + "); it was kept as QBPlayerSave.json.damaged",
          "Missing file", "Missing file Save", "Missing file ReloadScene5"}});
  }
  for (const char* blank : {"", "  \n\t"}) {
    all.push_back({"empty", {file(kFile, blank)}, fresh, {file(kFile, freshText)}, {"QBPlayerSave.json is empty"}});
  }

  for (const LoadRow& row : all) {
    SCOPED_TRACE(row.what);
    clear(folder);
    Debug::clearCapture();
    make(folder, row.before);
    const std::shared_ptr<GameData> got = mgr->DataLoadText(kSave);
    if (row.record) {
      ASSERT_TRUE(got) << dumpLog();
      EXPECT_EQ(*got, *row.record);
    } else {
      EXPECT_EQ(got, nullptr);
    }
    EXPECT_EQ(snapshot(folder), sorted(row.after));
    for (const std::string& line : row.logged) EXPECT_GE(loggedContaining(line), 1) << line << dumpLog();
    for (const std::string& line : row.notLogged) EXPECT_EQ(loggedContaining(line), 0) << line << dumpLog();
  }
}

TEST_F(SaveFile, DamagedTwiceInARowTheRecordIsStillBack) {
  mgr->DataSaveText(olderRecord(), kSave);
  mgr->DataSaveText(playedRecord(), kSave);
  ASSERT_EQ(folder.read(kBak), recordToText(olderRecord())) << "the last good save before this one";

  folder.write(kFile, "{\"BGMSound\": tr");  // a broken disk block
  EXPECT_EQ(*mgr->DataLoadText(kSave), olderRecord());
  folder.write(kFile, "");  // and then an empty file
  EXPECT_EQ(*mgr->DataLoadText(kSave), olderRecord()) << dumpLog();
  EXPECT_EQ(folder.read(kDamaged), "{\"BGMSound\": tr") << "the empty file did not push out the copy";

  // The game goes on from the restored record and saves: the backup follows.
  mgr->DataSaveText(playedRecord(), kSave);
  EXPECT_EQ(folder.read(kBak), recordToText(olderRecord()));
  EXPECT_EQ(*mgr->DataLoadText(kSave), playedRecord());
  EXPECT_EQ(snapshot(folder), sorted({file(kFile, recordToText(playedRecord())),
                                      file(kBak, recordToText(olderRecord())), file(kDamaged, "{\"BGMSound\": tr")}));
}

TEST_F(SaveFile, AStageStartKeepsTheLiveRecordWhenTheSaveCannotBeRead) {
  make(folder, {pipe(kFile), file(kBak, recordToText(olderRecord()))});
  auto live = std::make_shared<GameData>(playedRecord());
  EXPECT_EQ(mgr->DataLoadText(kSave, live), live) << "newer than the backup";
  EXPECT_EQ(*mgr->DataLoadText<GameData>(kSave, nullptr), olderRecord()) << "at the game's start there is none";
}

// [SECTION] saving

struct SaveRow {
  const char* what;
  std::vector<Entry> before;
  std::vector<Entry> after;
  std::vector<std::string> logged;
};

TEST_F(SaveFile, ASaveKeepsTheLastGoodFileAndNeverWritesThroughALink) {
  const std::string playedText = recordToText(playedRecord());
  const std::string olderText = recordToText(olderRecord());
  const std::string olderCut = olderText.substr(0, olderText.find("\"StageData\"") + 8);
  const std::string elsewhere = "elsewhere/record.json";
  const SaveRow rows[] = {
      {"the first save", {}, {file(kFile, playedText)}, {}},
      {"over a good save", {file(kFile, olderText)}, {file(kFile, playedText), file(kBak, olderText)}, {}},
      {"over a damaged save, the older backup stays",
       {file(kFile, "garbage"), file(kBak, olderText)},
       {file(kFile, playedText), file(kBak, olderText)},
       {}},
      {"over a save read with repairs, the older backup stays",
       {file(kFile, olderCut), file(kBak, olderText)},
       {file(kFile, playedText), file(kBak, olderText)},
       {}},
      {"over a link, which is replaced and its target left alone",
       {folderEntry("elsewhere"), file(elsewhere, olderText), link(kFile, elsewhere)},
       {folderEntry("elsewhere"), file(elsewhere, olderText), file(kFile, playedText)},
       {}},
      {"over a dangling link", {link(kFile, elsewhere)}, {file(kFile, playedText)}, {}},
      {"over a pipe", {pipe(kFile)}, {file(kFile, playedText)}, {}},
      {"over a folder, which fails",
       {folderEntry(kFile)},
       {folderEntry(kFile)},
       {"The file could not be opened:" + folder.file(kFile)}},
      {"with a folder in the backup's place, the save goes on",
       {file(kFile, olderText), folderEntry(kBak)},
       {file(kFile, playedText), folderEntry(kBak)},
       {"QBPlayerSave.json: the last good save could not be kept as QBPlayerSave.json.bak"}},
  };
  for (const SaveRow& row : rows) {
    SCOPED_TRACE(row.what);
    clear(folder);
    Debug::clearCapture();
    make(folder, row.before);
    mgr->DataSaveText(playedRecord(), kSave);
    EXPECT_EQ(snapshot(folder), sorted(row.after));
    for (const std::string& line : row.logged) EXPECT_GE(loggedContaining(line), 1) << line << dumpLog();
    if (row.logged.empty()) {
      EXPECT_TRUE(Debug::capturedTexts().empty()) << dumpLog();
    }
  }
}

}  // namespace
}  // namespace tp::test
