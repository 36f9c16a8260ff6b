// Recovery that keeps everything any copy holds: a damaged save made whole
// from its backup and its damaged copies, member by member, the newest intact
// value first; a backup never replaced by less progress; a save whose place
// cannot be used never written over; the largest save the game can write.

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/data_mgr.h"
#include "core/save_file.h"
#include "core/toast.h"
#include "tests/core/core_fixture.h"
#include "tests/core/save_folder.h"

namespace tp::test {
namespace {

class SaveRecovery : public DataMgrScene {
 protected:
  // One start of the game as far as the save goes: the intro and the game
  // manager load the record, and the main menu saves it.
  GameData start() {
    mgr->DataLoadText(kSave);
    const std::shared_ptr<GameData> live = mgr->DataLoadText<GameData>(kSave, nullptr);
    mgr->DataSaveText(*live, kSave);
    return *live;
  }
  // The save as the game leaves it: read back, it must be clean.
  GameData saved() {
    const RecordParse<GameData> back = parseRecordText<GameData>(folder.read(kFile));
    EXPECT_TRUE(back.clean()) << folder.read(kFile);
    return back.record.value_or(GameData{});
  }
  void reset() {
    clear(folder);
    tp::SaveFile::forgetBlockedSaves();
    Debug::clearCapture();
  }
};

// [SECTION] member by member

struct MergeRow {
  const char* what;
  std::vector<Entry> before;  // oldest first: each file is saved after the one before it
  GameData record;
  std::vector<std::string> logged;
};

TEST_F(SaveRecovery, AMemberTheSaveLostComesFromTheNewestCopyThatHoldsIt) {
  const std::string playedText = recordToText(playedRecord());
  const std::string olderText = recordToText(olderRecord());
  const std::string cutBeforePosts = playedText.substr(0, playedText.find("\"Posts\""));
  const std::string nanTotal = replaced(playedText, "\"TotalScore\": 120", "\"TotalScore\": NaN");
  const std::string badLike = replaced(playedText, "        20,", "        2x,");
  const std::string cutInLikes = playedText.substr(0, playedText.find("        20,"));
  GameData total100 = olderRecord();
  total100.TotalScore = 100;
  const std::string total100Text = recordToText(total100) + "\n}";  // read with a repair: a damaged copy
  GameData threeLikes = olderRecord();
  threeLikes.LikeScore = {11, 22, 33};
  const MergeRow rows[] = {
      {"a save cut before Posts, a backup one post behind",
       {file(kBak, olderText), file(kFile, cutBeforePosts)},
       olderRecord(),
       {"QBPlayerSave.json: BGMSound (false) comes from QBPlayerSave.json",
        "QBPlayerSave.json: Posts (2) comes from QBPlayerSave.json.bak",
        "QBPlayerSave.json: LikeScore: entries 0-1 from QBPlayerSave.json.bak"}},
      {"a member from the newest copy that holds it: the damaged copy saved after the backup",
       {file(kBak, olderText), file(kDamaged, total100Text), file(kFile, nanTotal)},
       played([](GameData& d) { d.TotalScore = 100; }),
       {"QBPlayerSave.json: TotalScore (100) comes from QBPlayerSave.json.damaged.1",
        "QBPlayerSave.json: Posts (3) comes from QBPlayerSave.json"}},
      {"... and the backup when it is the newer",
       {file(kDamaged, total100Text), file(kBak, olderText), file(kFile, nanTotal)},
       played([](GameData& d) { d.TotalScore = 90; }),
       {"QBPlayerSave.json: TotalScore (90) comes from QBPlayerSave.json.bak"}},
      {"a bad like entry from the backup",
       {file(kBak, olderText), file(kFile, badLike)},
       playedRecord(),
       {"QBPlayerSave.json: LikeScore: entry 0 from QBPlayerSave.json, entry 1 from QBPlayerSave.json.bak, entry 2 "
        "from QBPlayerSave.json"}},
      {"the entries past a cut from the newest copy that has each: an older damaged copy has more",
       {file(kDamaged1, recordToText(threeLikes) + " trailing"), file(kBak, olderText), file(kFile, cutInLikes)},
       played([](GameData& d) {
         d.LikeScore = {10, 20, 33};
       }),
       {"QBPlayerSave.json: LikeScore: entry 0 from QBPlayerSave.json, entry 1 from QBPlayerSave.json.bak, entry 2 "
        "from QBPlayerSave.json.damaged.2"}},
      {"no copy holds an entry: 0",
       {file(kFile, cutInLikes)},
       played([](GameData& d) {
         d.LikeScore = {10, 0, 0};
       }),
       {"QBPlayerSave.json: LikeScore has 1 entry for 3 posts; it is made up with zeros to 3 entries"}},
      {"the progress in a damaged copy, with no save and no backup, is read back",
       {file(kDamaged, playedText + "\n}{\"Posts\": 99")},
       playedRecord(),
       {"QBPlayerSave.json is missing; the record is restored from QBPlayerSave.json.damaged"}},
      {"with no save, the backup and the damaged copies make one record",
       {file(kDamaged, cutBeforePosts.substr(0, cutBeforePosts.find("\"FollowerScore\""))),
        file(kBak, replaced(olderText, "\"BGMSound\": false", "\"BGMSound\": 0"))},
       played([](GameData& d) {
         d = olderRecord();
         d.BGMSound = false;
       }),
       {"QBPlayerSave.json is missing; the record is restored from its copies, member by member",
        "QBPlayerSave.json: BGMSound (false) comes from QBPlayerSave.json.damaged.1",
        "QBPlayerSave.json: Posts (2) comes from QBPlayerSave.json.bak"}},
  };
  for (const MergeRow& row : rows) {
    SCOPED_TRACE(row.what);
    reset();
    make(folder, row.before);
    const std::shared_ptr<GameData> got = mgr->DataLoadText(kSave);
    ASSERT_TRUE(got) << dumpLog();
    EXPECT_EQ(*got, row.record) << dumpLog();
    for (const std::string& line : row.logged) EXPECT_EQ(loggedContaining(line), 1) << line << dumpLog();
  }
}

// [SECTION] sweeps over a played save

// Where each member's value stands in a save written by the game, and each
// list entry's.
struct Span {
  std::size_t start = 0, end = 0;  // [start, end)
};
struct MemberSpan {
  std::string name;
  std::size_t from = 0;  // the member's name
  Span value;
  std::vector<Span> entries;
  bool text = false;
};

std::vector<MemberSpan> spansOf(const std::string& save) {
  std::vector<MemberSpan> out;
  std::size_t at = 0;
  while (at < save.size()) {
    std::size_t end = save.find('\n', at);
    if (end == std::string::npos) end = save.size();
    const std::string line = save.substr(at, end - at);
    if (line.rfind("    \"", 0) == 0) {
      MemberSpan m;
      m.from = at + 4;
      const std::size_t colon = line.find("\": ");
      m.name = line.substr(5, colon - 5);
      m.value.start = at + colon + 3;
      m.value.end = end - (line.back() == ',' ? 1 : 0);
      m.text = save[m.value.start] == '"';
      out.push_back(m);
    } else if (line.rfind("        ", 0) == 0) {
      out.back().entries.push_back({at + 8, end - (line.back() == ',' ? 1 : 0)});
    } else if (line.rfind("    ]", 0) == 0) {
      out.back().value.end = at + 5;
    }
    at = end + 1;
  }
  return out;
}

// The record a save cut at `cut` must give, with `older` in the backup: every
// member whose value the cut left whole (a number needs a byte after it, for a
// cut may have taken digits), each whole entry of a cut list, and everything
// else from the backup.
GameData expectedAfterCut(const std::string& save, std::size_t cut, const GameData& newer, const GameData& older) {
  const Json fromNewer = recordToJson(newer);
  Json merged = recordToJson(older);
  for (const MemberSpan& m : spansOf(save)) {
    const bool isList = save[m.value.start] == '[';
    const bool whole = m.text || isList ? m.value.end <= cut : m.value.end < cut;
    if (whole) merged[m.name] = fromNewer[m.name];
    if (whole || !isList) continue;
    std::vector<std::int32_t> list = merged[m.name].get<std::vector<std::int32_t>>();
    const auto newerList = fromNewer[m.name].get<std::vector<std::int32_t>>();
    for (std::size_t i = 0; i < m.entries.size() && m.entries[i].end < cut && m.value.start < cut; ++i) {
      if (i < list.size()) {
        list[i] = newerList[i];
      } else {
        list.push_back(newerList[i]);
      }
    }
    merged[m.name] = list;
  }
  // Made up to one like entry per post, as any record read.
  return *parseRecordText<GameData>(merged.dump()).record;
}

TEST_F(SaveRecovery, TruncationSweepKeepsEveryValueTheSaveOrItsBackupHoldsIntact) {
  const GameData older = olderRecord();
  const GameData newer = playedRecord();
  const std::string save = recordToText(newer);
  for (std::size_t cut = 0; cut < save.size(); cut += 6) {
    SCOPED_TRACE("cut at byte " + std::to_string(cut) + " of " + std::to_string(save.size()));
    reset();
    mgr->DataSaveText(older, kSave);
    mgr->DataSaveText(newer, kSave);
    folder.write(kFile, save.substr(0, cut));
    start();
    const GameData got = start();

    const GameData want = expectedAfterCut(save, cut, newer, older);
    EXPECT_EQ(got, want) << "cut text: " << save.substr(0, cut) << dumpLog();
    EXPECT_GE(got.Posts, older.Posts);
    EXPECT_GE(got.TotalScore, older.TotalScore);
    EXPECT_GE(got.LikeScore.size(), older.LikeScore.size());
    EXPECT_EQ(saved(), got) << "the save holds the record, read clean";
    const GameData backup = *parseRecordText<GameData>(folder.read(kBak)).record;
    EXPECT_GE(GameData::progress(backup), GameData::progress(older)) << "the backup never lost progress";
  }
}

TEST_F(SaveRecovery, BitFlipSweepKeepsEveryValueTheDamageDidNotTouch) {
  const GameData older = olderRecord();
  const GameData newer = playedRecord();
  const std::string save = recordToText(newer);
  const std::vector<MemberSpan> spans = spansOf(save);
  const Json fromNewer = recordToJson(newer);
  const Json fromOlder = recordToJson(older);
  int undetectable = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 rng(seed);
    const std::size_t at = rng() % save.size();
    const int bit = static_cast<int>(rng() % 8);
    std::string flipped = save;
    flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
    SCOPED_TRACE("seed " + std::to_string(seed) + ": bit " + std::to_string(bit) + " of byte " + std::to_string(at) +
                 " ('" + save.substr(at, 1) + "')");
    reset();
    mgr->DataSaveText(older, kSave);
    mgr->DataSaveText(newer, kSave);
    folder.write(kFile, flipped);
    start();
    const GameData got = start();
    EXPECT_EQ(saved(), got);

    // A flip that still reads as written (a digit for another) cannot be seen:
    // the save's reading is the record.
    const RecordParse<GameData> plain = parseRecordText<GameData>(flipped);
    if (plain.clean()) {
      ++undetectable;
      EXPECT_EQ(got, *plain.record);
      continue;
    }
    // A member the flip did not touch keeps the played value; the touched one
    // is the played value or the backup's. A list entry before the flip keeps
    // its value; one at or after it may take the backup's (0 when it has none).
    const Json record = recordToJson(got);
    for (std::size_t k = 0; k < spans.size(); ++k) {
      const MemberSpan& m = spans[k];
      const std::size_t next = k + 1 < spans.size() ? spans[k + 1].from : save.size();
      const bool touched = at >= (k == 0 ? 0 : m.from) && at < next;
      const Json& value = record[m.name];
      if (!touched) {
        EXPECT_EQ(value, fromNewer[m.name]) << m.name << dumpLog();
      } else if (!value.is_array()) {
        EXPECT_TRUE(value == fromNewer[m.name] || value == fromOlder[m.name]) << m.name << ": " << value;
      } else {
        for (std::size_t i = 0; i < m.entries.size(); ++i) {
          const Json older_i = i < fromOlder[m.name].size() ? fromOlder[m.name][i] : Json(0);
          // StageData is never made up to a length: an entry no copy has may be gone.
          if (i >= value.size() && m.name != "LikeScore" && i >= fromOlder[m.name].size()) continue;
          ASSERT_LT(i, value.size()) << m.name << " lost entry " << i << dumpLog();
          if (m.entries[i].end < at) {
            EXPECT_EQ(value[i], fromNewer[m.name][i]) << m.name << " entry " << i;
          } else {
            EXPECT_TRUE(value[i] == fromNewer[m.name][i] || value[i] == older_i) << m.name << " entry " << i;
          }
        }
      }
    }
    EXPECT_GE(got.Posts, older.Posts);
    EXPECT_GE(got.TotalScore, older.TotalScore);
    EXPECT_GE(got.LikeScore.size(), older.LikeScore.size());
  }
  RecordProperty("UndetectableFlips", undetectable);
  std::printf("%d of 60 flips read as written\n", undetectable);
}

// [SECTION] the backup and progress

struct BackupRow {
  const char* what;
  GameData current;  // the save a save replaces
  GameData backup;   // the backup beside it
  bool kept;         // the backup stays
};

TEST_F(SaveRecovery, TheBackupIsNeverReplacedByASaveWithLessProgress) {
  const GameData base = playedRecord();  // 3 posts, 120 followers, 3 like entries
  const auto with = [&base](int posts, int followers, std::size_t likes) {
    GameData d = base;
    d.Posts = posts;
    d.TotalScore = followers;
    d.LikeScore.assign(likes, 5);
    return d;
  };
  const BackupRow rows[] = {
      {"fewer posts", with(2, 900, 9), base, true},
      {"equal posts, fewer followers", with(3, 100, 3), base, true},
      {"equal posts and followers, fewer like entries", with(3, 120, 2), base, true},
      {"more posts, fewer followers", with(4, 0, 0), base, false},
      {"the same progress, another name", played([](GameData& d) { d.UserName = "lee"; }), base, false},
  };
  const GameData next = with(7, 7, 7);
  for (const BackupRow& row : rows) {
    SCOPED_TRACE(row.what);
    reset();
    make(folder, {file(kBak, recordToText(row.backup)), file(kFile, recordToText(row.current))});
    mgr->DataSaveText(next, kSave);
    EXPECT_EQ(folder.read(kBak), recordToText(row.kept ? row.backup : row.current));
    EXPECT_EQ(folder.read(kFile), recordToText(next));
    EXPECT_EQ(loggedContaining("QBPlayerSave.json.bak holds more progress"), row.kept ? 1 : 0) << dumpLog();
  }
  EXPECT_EQ(loggedContaining("QBPlayerSave.json.bak holds more progress (3 posts, 120 followers, 3 like entries) than "
                             "QBPlayerSave.json (3 posts, 120 followers, 2 like entries); it is kept as it is"),
            0)
      << "that line was the row before the last";
}

TEST_F(SaveRecovery, ASaveThatReadsLessProgressNeverReachesTheBackup) {
  // A flip that reads as a smaller Posts cannot be told from a real one: it is
  // played as it stands, and the backup keeps its progress start after start.
  mgr->DataSaveText(olderRecord(), kSave);
  mgr->DataSaveText(playedRecord(), kSave);
  folder.write(kFile, replaced(recordToText(playedRecord()), "\"Posts\": 3", "\"Posts\": 1"));
  EXPECT_EQ(start().Posts, 1);
  start();
  EXPECT_EQ(folder.read(kBak), recordToText(olderRecord())) << dumpLog();
  EXPECT_EQ(loggedContaining("QBPlayerSave.json.bak holds more progress (2 posts, 90 followers, 2 like entries) than "
                             "QBPlayerSave.json (1 post, 120 followers, 3 like entries); it is kept as it is"),
            2);
}

TEST_F(SaveRecovery, AResetKeepsTheProgressBeforeItInTheBackup) {
  mgr->DataSaveText(olderRecord(), kSave);
  mgr->DataSaveText(playedRecord(), kSave);
  GameData reset = playedRecord();
  reset.Posts = reset.TotalScore = reset.FollowerScore = 0;
  reset.LikeScore.clear();
  mgr->DataSaveText(reset, kSave);
  EXPECT_EQ(folder.read(kBak), recordToText(playedRecord())) << "the last save before the reset";
  for (int i = 0; i < 3; ++i) mgr->DataSaveText(reset, kSave);
  EXPECT_EQ(folder.read(kBak), recordToText(playedRecord())) << "kept while the new progress is less";
  EXPECT_EQ(*mgr->DataLoadText(kSave), reset) << "the reset record is the one played";
}

// [SECTION] saves whose place cannot be used

// Takes away root's right to read any file, for as long as it lives, so that a
// file of mode 0000 cannot be read here either. Only this thread is affected.
class WithoutReadOverride {
 public:
  WithoutReadOverride() {
    if (::geteuid() != 0) return;
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    dropped_ = ::syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~WithoutReadOverride() {
    if (dropped_) ::syscall(SYS_capset, &header_, saved_);
  }
  bool works() const { return ::geteuid() != 0 || dropped_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};

void makeSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::copy(path.begin(), path.end(), address.sun_path);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
  ::close(fd);
}

// A toast with nothing to draw: the notices it gets are its log lines.
Toast* plainToast() {
  GameObject* object = GameObject::create("Toast");
  DontDestroyOnLoad(object);
  return object->addComponent<Toast>();
}

TEST_F(SaveRecovery, ASaveWhosePlaceCannotBeUsedIsNeverWrittenOverInTheRun) {
  WithoutReadOverride unprivileged;
  ASSERT_TRUE(unprivileged.works()) << "a file of mode 0000 can be read here";
  Toast::setMaker(plainToast);
  const std::string olderText = recordToText(olderRecord());
  const std::string newerText = recordToText(playedRecord());
  struct Kind {
    const char* what;
    std::function<void()> make;
    const char* reason;
  };
  const Kind kinds[] = {
      {"unreadable (mode 0000), holding newer progress",
       [&] {
         folder.write(kFile, newerText);
         ::chmod(folder.file(kFile).c_str(), 0);
       },
       "the save file may not be read"},
      {"a pipe", [&] { ::mkfifo(folder.file(kFile).c_str(), 0600); }, "the save file is a pipe"},
      {"a link to a record elsewhere",
       [&] {
         folder.write("elsewhere.json", newerText);
         std::filesystem::create_symlink("elsewhere.json", folder.file(kFile));
       },
       "the save file is a link to another file"},
      {"a dangling link", [&] { std::filesystem::create_symlink("gone.json", folder.file(kFile)); },
       "the save file is a link to another file"},
      {"a folder", [&] { std::filesystem::create_directory(folder.file(kFile)); }, "the save file is a folder"},
      {"a socket", [&] { makeSocket(folder.file(kFile)); }, "the save file is not a regular file"},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    reset();
    folder.write(kBak, olderText);
    kind.make();
    struct stat was {};
    ::lstat(folder.file(kFile).c_str(), &was);
    ::chmod(folder.file(kFile).c_str(), 0600);
    const std::vector<Entry> before = snapshot(folder);
    ::chmod(folder.file(kFile).c_str(), was.st_mode & 07777);

    // The intro, the game manager, the main menu's save, then a stage start
    // and the saves of a cleared post.
    const GameData first = start();
    EXPECT_EQ(first, olderRecord()) << "play goes on from the best copy" << dumpLog();
    auto live = std::make_shared<GameData>(first);
    live->Posts += 1;
    EXPECT_EQ(mgr->DataLoadText(kSave, live), live) << "a stage start keeps the record in memory";
    mgr->DataSaveText(*live, kSave);
    mgr->DataSaveText(*live, kSave);

    struct stat now {};
    ::lstat(folder.file(kFile).c_str(), &now);
    EXPECT_EQ(now.st_mode, was.st_mode);
    EXPECT_EQ(now.st_ino, was.st_ino);
    if (S_ISDIR(was.st_mode)) {
      EXPECT_TRUE(std::filesystem::is_empty(folder.file(kFile)));
    }
    ::chmod(folder.file(kFile).c_str(), 0600);
    EXPECT_EQ(snapshot(folder), before) << "nothing in the folder changed" << dumpLog();
    EXPECT_EQ(loggedContaining("nothing is written over it in this run (" + std::string(kind.reason) + ")"), 1)
        << dumpLog();
    EXPECT_EQ(loggedContaining("Toast: Your progress can't be saved: " + std::string(kind.reason)), 1)
        << "one notice" << dumpLog();
    EXPECT_EQ(loggedContaining("QBPlayerSave.json is not saved: " + std::string(kind.reason)), 3) << dumpLog();
  }
}

TEST_F(SaveRecovery, TheReasonForThePlayerComesFromTheFileNotFromTheFoldersName) {
  WithoutReadOverride unprivileged;
  ASSERT_TRUE(unprivileged.works()) << "a file of mode 0000 can be read here";
  const std::string innerName = "a pipe, a folder and a device";
  const std::string inner = folder.file(innerName);
  std::filesystem::create_directory(inner);
  folder.write(innerName + "/" + kFile, recordToText(playedRecord()));
  const std::string path = inner + "/" + kFile;
  ::chmod(path.c_str(), 0);
  const SaveFile::Reader reader = [](const std::string&, std::string_view) { return SaveFile::Verdict{}; };
  EXPECT_EQ(SaveFile::load(inner, kFile, reader).blocked, "the save file may not be read") << dumpLog();
  ::chmod(path.c_str(), 0600);
}

// [SECTION] the top of the ranges

TEST_F(SaveRecovery, TheLargestSaveTheGameCanWriteIsOneItReads) {
  // Every list at its limit with the widest numbers, the longest name in its
  // widest escapes, every number at its widest.
  GameData largest;
  largest.FollowerScore = largest.TotalScore = INT32_MAX;
  largest.Posts = static_cast<std::int32_t>(kMaxListEntries);  // one like entry per post
  largest.profileImageID = INT32_MIN;
  largest.UserName = std::string(GameData::kMaxUserNameLength, '\x01');
  largest.StageData.assign(kMaxListEntries, INT32_MIN);
  largest.LikeScore.assign(kMaxListEntries, INT32_MIN);
  mgr->DataSaveText(largest, kSave);
  const std::size_t bytes = std::filesystem::file_size(folder.file(kFile));
  RecordProperty("LargestSaveBytes", static_cast<int>(bytes));
  std::printf("the largest save: %zu bytes of %zu\n", bytes, tp::SaveFile::kMaxBytes);
  EXPECT_LT(bytes, tp::SaveFile::kMaxBytes * 3 / 4) << "with room to spare";
  Debug::clearCapture();
  EXPECT_EQ(*mgr->DataLoadText(kSave), largest);
  EXPECT_TRUE(Debug::capturedTexts().empty()) << "read clean" << dumpLog();
}

TEST_F(SaveRecovery, AListPastItsLimitKeepsItsFirstEntries) {
  std::string likes;
  for (std::size_t i = 0; i < kMaxListEntries + 5; ++i) likes += i < kMaxListEntries ? "1," : "2,";
  likes.pop_back();
  folder.write(kFile, replaced(recordToText(playedRecord()), "[\n        10,\n        20,\n        30\n    ]",
                               "[" + likes + "]"));
  const std::shared_ptr<GameData> got = mgr->DataLoadText(kSave);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->LikeScore, std::vector<std::int32_t>(kMaxListEntries, 1));
  EXPECT_EQ(loggedContaining("QBPlayerSave.json: LikeScore has more than 1000000 entries; it keeps its first 1000000"),
            1)
      << dumpLog();
}

}  // namespace
}  // namespace tp::test
