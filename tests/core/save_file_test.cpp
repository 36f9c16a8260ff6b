// Keeping the player's progress, one file at a time: lenient reading of a
// damaged save, the backup standing in for it, the damaged copies, saves that
// are links, pipes or folders, and values that the types allow but the game
// cannot show. Each case is one row: the folder before, the record the load
// gives, the folder after, and the log lines. (Records made whole from several
// copies are in save_recovery_test.cpp.)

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
#include "tests/core/save_folder.h"

namespace tp::test {
namespace {

// Runs loads and saves of one record against a real folder and judges them by the record returned,
// the folder's exact contents and the captured log. The two table tests lay out the files, links
// and pipes of a row, call the manager once and compare; the two tests between them follow several
// calls in a row, where one load or save sets up the next. Rows share one folder and one log, so
// both are cleared before a row, together with the list of blocked saves. The fixture's name hides
// the class under test in this namespace, which is why that class is written with its tp:: prefix.
class SaveFile : public DataMgrScene {};

// [SECTION] loading

struct LoadRow {
  // Names the row in SCOPED_TRACE, so a failure inside the shared loop tells which case broke.
  const char* what;
  std::vector<Entry> before;
  std::optional<GameData> record;  // none: the load gives no record
  // The whole folder is compared with this list, so a file that should not be there fails the row
  // just as a missing one does.
  std::vector<Entry> after;
  std::vector<std::string> logged;  // each is part of a log line
  // Texts that must be part of no log line. The empty default lets a row leave the list out.
  std::vector<std::string> notLogged = {};
};

// Builds the damaged texts from a well-formed record, collects the cases in one table and runs
// them through a single loop at the end. A repaired save stays on disk as it was, while one that
// gives no record is replaced by the backup's record or a fresh one, unless it is something other
// than a regular file.
TEST_F(SaveFile, EachDamageCostsOnlyWhatItTouchesAndTheBackupStandsIn) {
  // Damage is made by editing this text, so a row differs from a whole save just in the bytes it
  // is about.
  const std::string playedText = recordToText(playedRecord());
  const std::string olderText = recordToText(olderRecord());
  const std::string freshText = kFreshRecordFile;
  const GameData fresh;
  // The bytes FF and FE can never occur in UTF-8, and each one becomes its own U+FFFD, so the name
  // is expected to hold two of them between k and m.
  const std::string badName = replaced(playedText, "\"kim\"", "\"k\xff\xfem\"");
  // C0 AF is a two-byte spelling of the slash, which UTF-8 forbids. It must not be read as a
  // slash; it counts as two bad sequences, one for each byte.
  const std::string overlong = replaced(playedText, "\"kim\"", "\"k\xc0\xafm\"");
  // The doubled backslash puts the six plain characters of a JSON escape into the file, so the
  // bytes are valid UTF-8 and the fault shows up only when the escape is decoded. It gives one
  // U+FFFD, not two.
  const std::string surrogate = replaced(playedText, "\"kim\"", "\"k\\ud800m\"");
  // This is well-formed JSON, but a double ends near 1.8e308, so the number cannot be held and
  // costs TotalScore alone.
  const std::string hugeNumber = replaced(playedText, "\"TotalScore\": 120", "\"TotalScore\": 1e400");
  const std::string nan = replaced(playedText, "\"FollowerScore\": 7", "\"FollowerScore\": NaN");
  // The tail is itself almost a record, and its Posts of 99 must not replace the 3 already read.
  // The log counts 13 bytes: the brace pair, the quoted name, the colon, the space and 99, without
  // the line break before them.
  const std::string junk = playedText + "\n}{\"Posts\": 99";
  // Eight characters from the opening quote keep the quote and StageDa, so the text ends inside a
  // member's name. StageData and the LikeScore after it are both lost.
  const std::string cut = playedText.substr(0, playedText.find("\"StageData\"") + 8);
  // The middle number is past 2147483647, so it does not fit a 32-bit entry although it is a valid
  // JSON number.
  const std::string badLike = playedWith("LikeScore", Json::parse("[10, 99999999999, 30]"));
  // Neither the text nor the boolean is converted: true is refused as a number and takes 0, not 1.
  const std::string badStage = playedWith("StageData", Json::parse(R"([0, "x", true])"));
  // The nested lists go in ahead of the known members, so the reader has to get past 100000 levels
  // before it finds anything it knows. A parser that calls itself once for each level could run
  // out of stack here.
  const std::string deepUnknown =
      replaced(playedText, "{\n", "{\n    \"Extra\": " + std::string(100000, '[') + std::string(100000, ']') + ",\n");
  const std::string hugeName = playedWith("UserName", std::string(1 << 20, 'a'));
  // The loop puts the first 256 letters in one string and the other 44 in the second, and the line
  // after it joins them to 300. A letter takes three bytes, so the expected cut is at 768 bytes; a
  // cut at 256 bytes would keep 85 letters and a third of the next.
  std::string hangul300, hangul256;
  for (int i = 0; i < 300; ++i) (i < 256 ? hangul256 : hangul300) += "트";
  hangul300 = hangul256 + hangul300;
  const std::string hangulName = playedWith("UserName", hangul300);
  const std::string negativePosts = playedWith("Posts", -4);
  const std::string fewLikes = playedWith("LikeScore", Json::parse("[10]"));
  const std::string manyLikes = playedWith("LikeScore", Json::parse("[10, 20, 30, 40]"));
  // The search text spells the list out with the line breaks and indentation of the written
  // record, so it has to change along with that layout.
  const std::string endlessPosts =
      replaced(playedWith("Posts", INT32_MAX), "[\n        10,\n        20,\n        30\n    ]", "[]");
  const std::string olderCut = olderText.substr(0, olderText.find("\"StageData\"") + 8);
  // What the shortened older text should give: the members before the cut as they were, StageData
  // fresh, and LikeScore made up with one zero for each of its two posts.
  GameData olderRecovered = olderRecord();
  olderRecovered.StageData = {};
  olderRecovered.LikeScore = {0, 0};
  const std::string elsewhere = "elsewhere/record.json";
  // The junk byte takes the place of one space, so the quoted name after it is whole. Reading can
  // pick up again right there and no member is lost.
  const std::string junkBetween = replaced(playedText, "    \"TotalScore\"", "   $\"TotalScore\"");
  // Without its opening quote the name cannot be recognised, so reading goes on at the next member
  // that can be, UserName, and TotalScore takes its fresh value.
  const std::string lostQuote = replaced(playedText, "\"TotalScore\"", "TotalScore\"");
  // The opening brace becomes a square bracket, so the text looks like a list. The members are
  // still found by their names, from BGMSound on.
  const std::string lostStart = "[" + playedText.substr(1);
  // The dollar sign runs the first two entries together. The bad one has to keep its slot as a 0,
  // since dropping it would move 20 and 30 one post down.
  const std::string lostComma = replaced(playedText, "10,\n", "10$\n");
  // The three bytes dropped are the closing bracket, the line break and the closing brace, so the
  // list is open but its last entry, 30, is complete.
  const std::string listCutAtItsEnd = playedText.substr(0, playedText.size() - 3);
  // One character of the last 30 is left. A 3 at the very end of the text may be the start of a
  // longer number, so it must not be taken as an entry.
  const std::string listCutInAnEntry = playedText.substr(0, playedText.rfind("30") + 1);
  const std::string negativeFollowers =
      replaced(playedWith("TotalScore", -5), "\"FollowerScore\": 7", "\"FollowerScore\": -2");
  // The value x cannot be read as a number. This text and the next one put it after and before the
  // good 3, and both must give 3: the last value that can be read wins, not simply the last one.
  const std::string twiceGoodFirst = replaced(playedText, "\"Posts\": 3,", "\"Posts\": 3,\n    \"Posts\": \"x\",");
  const std::string twiceGoodLast = replaced(playedText, "\"Posts\": 3,", "\"Posts\": \"x\",\n    \"Posts\": 3,");

  // In the first two groups a repair to the text or to a value also leaves the bytes as read in a
  // damaged copy. A LikeScore whose length merely differs from Posts is logged without a copy, and
  // an unknown member is not even logged.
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
         // Two steps lead here: the cut leaves no entries, then the list is made up to the 3 posts
         // that were read before the cut.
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
         // The entry that does not fit becomes 0 in its own place, so 30 still belongs to the
         // third post.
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
      {"a byte of junk between two members",
       {file(kFile, junkBetween)},
       playedRecord(),
       {file(kFile, junkBetween), file(kDamaged, junkBetween)},
       {"QBPlayerSave.json was repaired: the text after member \"Posts\" cannot be read; reading goes on at member "
        "\"TotalScore\""}},
      {"a lost quote costs its member alone",
       {file(kFile, lostQuote)},
       played([](GameData& d) { d.TotalScore = 0; }),
       {file(kFile, lostQuote), file(kDamaged, lostQuote)},
       {"QBPlayerSave.json was repaired: the text after member \"Posts\" cannot be read; reading goes on at member "
        "\"UserName\"",
        "QBPlayerSave.json: TotalScore is missing; it takes its fresh value"}},
      {"a damaged first byte",
       {file(kFile, lostStart)},
       playedRecord(),
       {file(kFile, lostStart), file(kDamaged, lostStart)},
       {"QBPlayerSave.json was repaired: the start of the record cannot be read (it was not a JSON object but an "
        "array); the members from \"BGMSound\" on are read"}},
      {"a lost comma between two like entries keeps the entries after it in place",
       {file(kFile, lostComma)},
       played([](GameData& d) {
         d.LikeScore = {0, 20, 30};
       }),
       {file(kFile, lostComma), file(kDamaged, lostComma)},
       {"QBPlayerSave.json: LikeScore entry 0 is not a JSON value (10$); it takes 0"}},
      {"a list cut three bytes before the end keeps every entry",
       {file(kFile, listCutAtItsEnd)},
       playedRecord(),
       {file(kFile, listCutAtItsEnd), file(kDamaged, listCutAtItsEnd)},
       {"QBPlayerSave.json was repaired: the text ends inside the record; the members up to \"StageData\" are read",
        "QBPlayerSave.json: LikeScore is cut short; it keeps its 3 whole entries"}},
      {"a list cut inside an entry keeps the whole ones before it",
       {file(kFile, listCutInAnEntry)},
       played([](GameData& d) {
         // The third slot comes from making the list up to 3 posts, not from the 3 that was left
         // of 30.
         d.LikeScore = {10, 20, 0};
       }),
       {file(kFile, listCutInAnEntry), file(kDamaged, listCutInAnEntry)},
       {"QBPlayerSave.json: LikeScore is cut short; it keeps its 2 whole entries",
        "QBPlayerSave.json: LikeScore has 2 entries for 3 posts; it is made up with zeros to 3 entries"}},
      {"negative follower counts",
       {file(kFile, negativeFollowers)},
       played([](GameData& d) {
         d.FollowerScore = 0;
         d.TotalScore = 0;
       }),
       {file(kFile, negativeFollowers), file(kDamaged, negativeFollowers)},
       {"QBPlayerSave.json: FollowerScore is negative (-2); it takes 0",
        "QBPlayerSave.json: TotalScore is negative (-5); it takes 0"}},
      {"a member given twice, the readable value first",
       {file(kFile, twiceGoodFirst)},
       playedRecord(),
       {file(kFile, twiceGoodFirst), file(kDamaged, twiceGoodFirst)},
       {"QBPlayerSave.json was repaired: Posts is given 2 times; the last readable one counts"}},
      {"a member given twice, the readable value last",
       {file(kFile, twiceGoodLast)},
       playedRecord(),
       {file(kFile, twiceGoodLast), file(kDamaged, twiceGoodLast)},
       {"QBPlayerSave.json was repaired: Posts is given 2 times; the last readable one counts"}},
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
         // A surplus is not trimmed: the fourth entry stays although Posts says 3.
         d.LikeScore = {10, 20, 30, 40};
       }),
       {file(kFile, manyLikes)},
       {"QBPlayerSave.json: LikeScore has 4 entries for 3 posts; it is kept as it is"}},
      {"more posts than a list is made up for",
       {file(kFile, endlessPosts)},
       played([](GameData& d) {
         // Posts itself is a valid value and is kept. Making the list up to it would take about 8
         // GiB of 32-bit entries, so past 100000 posts the list is left at its length, here empty.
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

      // Saves that are not regular files: never followed, never waited on, never
      // written over; play goes on from the best copy.
      {"the save is a pipe",
       {pipe(kFile)},
       fresh,
       {pipe(kFile)},
       {"The file could not be opened:" + folder.file(kFile) + ": is a pipe (FIFO), not a regular file",
        "QBPlayerSave.json cannot be read; nothing is written over it in this run (the save file is a pipe)",
        "QBPlayerSave.json: no copy holds a record; play goes on from a fresh one"},
       {"Missing file"}},
      {"the save is a pipe, with a backup",
       {pipe(kFile), file(kBak, olderText)},
       olderRecord(),
       {pipe(kFile), file(kBak, olderText)},
       {"QBPlayerSave.json: play goes on from the record of QBPlayerSave.json.bak; nothing is written over "
        "QBPlayerSave.json"}},
      {"the save is a link to a record elsewhere",
       {folderEntry("elsewhere"), file(elsewhere, playedText), link(kFile, elsewhere)},
       fresh,
       {folderEntry("elsewhere"), file(elsewhere, playedText), link(kFile, elsewhere)},
       {"The file could not be opened:" + folder.file(kFile) + ": is a symbolic link, which is never followed",
        "(the save file is a link to another file)"}},
      {"the save is a dangling link",
       {link(kFile, elsewhere)},
       fresh,
       {link(kFile, elsewhere)},
       {"is a symbolic link, which is never followed"},
       {"Missing file"}},
      {"the save is a folder",
       {folderEntry(kFile)},
       fresh,
       {folderEntry(kFile)},
       {"The file could not be opened:" + folder.file(kFile) + ": is a folder", "(the save file is a folder)"}},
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
    // A std::string and not a plain pointer, because one row holds a NUL byte in the middle; its
    // length of 3 is given explicitly so that the closing brace is not lost.
    std::string bytes;
    // The reason as it stands in brackets in the log line, which the loop below puts together
    // around it.
    const char* why;
  };
  // The last row is one byte over the size limit and holds nothing but spaces. Blank text is
  // otherwise reported as empty, so this row also shows that the size is judged first, and that
  // even such a file is kept aside whole.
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
    // There is no backup in these rows, so the damaged bytes move to the first damaged copy and a
    // fresh record is written in the save's place.
    all.push_back(
        {d.what,
         {file(kFile, d.bytes)},
         fresh,
         {file(kFile, freshText), file(kDamaged, d.bytes)},
         {std::string("QBPlayerSave.json is damaged (") + d.why + "); it was kept as QBPlayerSave.json.damaged",
          "Missing file", "Missing file Save", "Missing file ReloadScene5"}});
  }
  // White space alone counts as empty. There is nothing worth keeping in such a file, so no
  // damaged copy is expected, unlike in the rows above.
  for (const char* blank : {"", "  \n\t"}) {
    all.push_back({"empty", {file(kFile, blank)}, fresh, {file(kFile, freshText)}, {"QBPlayerSave.json is empty"}});
  }

  for (const LoadRow& row : all) {
    SCOPED_TRACE(row.what);
    // The rows use the same file names, so whatever the last row left behind would otherwise be
    // read as this row's backup or damaged copy.
    clear(folder);
    // A save that is a pipe, link or folder is not written over for the rest of the run. The rows
    // share one process, so without this reset such a row could keep the later ones from writing
    // their save.
    tp::SaveFile::forgetBlockedSaves();
    Debug::clearCapture();
    make(folder, row.before);
    // The load can write as well as read: it restores a backup, starts a fresh file and keeps
    // damaged copies, so the folder is looked at only after it.
    const std::shared_ptr<GameData> got = mgr->DataLoadText(kSave);
    if (row.record) {
      // The pointer is checked before it is followed on the next line. A failure here ends the
      // whole test, so the rows after it do not run.
      ASSERT_TRUE(got) << dumpLog();
      EXPECT_EQ(*got, *row.record);
    } else {
      EXPECT_EQ(got, nullptr);
    }
    // The expected list is sorted to match the snapshot, so the rows can name their files in
    // whatever order reads best.
    EXPECT_EQ(snapshot(folder), sorted(row.after));
    // Expected lines are matched by a part of their text and may occur more than once; lines the
    // row does not mention do not fail it.
    for (const std::string& line : row.logged) EXPECT_GE(loggedContaining(line), 1) << line << dumpLog();
    for (const std::string& line : row.notLogged) EXPECT_EQ(loggedContaining(line), 0) << line << dumpLog();
  }
}

// Follows one save through two kinds of damage and a new save. It relies on the restore leaving
// the backup in place: if the first load used the backup up, the second would have nothing to
// read.
TEST_F(SaveFile, DamagedTwiceInARowTheRecordIsStillBack) {
  mgr->DataSaveText(olderRecord(), kSave);
  // The second save finds the older record whole on disk and keeps it as the backup, which is what
  // both loads below fall back on.
  mgr->DataSaveText(playedRecord(), kSave);
  ASSERT_EQ(folder.read(kBak), recordToText(olderRecord())) << "the last good save before this one";

  folder.write(kFile, "{\"BGMSound\": tr");  // a broken disk block
  // Besides giving the older record, this load keeps the broken bytes aside and writes the record
  // back as the save.
  EXPECT_EQ(*mgr->DataLoadText(kSave), olderRecord());
  folder.write(kFile, "");  // and then an empty file
  EXPECT_EQ(*mgr->DataLoadText(kSave), olderRecord()) << dumpLog();
  EXPECT_EQ(folder.read(kDamaged), "{\"BGMSound\": tr") << "the empty file did not push out the copy";

  // The game goes on from the restored record and saves: the backup follows.
  mgr->DataSaveText(playedRecord(), kSave);
  // The file being replaced is the restored older record, so that is what the backup holds, and
  // not the damaged text that stood there before.
  EXPECT_EQ(folder.read(kBak), recordToText(olderRecord()));
  EXPECT_EQ(*mgr->DataLoadText(kSave), playedRecord());
  // One damaged copy in all: the empty file and the later saves have added none.
  EXPECT_EQ(snapshot(folder), sorted({file(kFile, recordToText(playedRecord())),
                                      file(kBak, recordToText(olderRecord())), file(kDamaged, "{\"BGMSound\": tr")}));
}

// A pipe in the save's place gives no record, so the load has to choose between the record in play
// and the backup. The live one wins when it is handed in.
TEST_F(SaveFile, AStageStartKeepsTheLiveRecordWhenTheSaveCannotBeRead) {
  make(folder, {pipe(kFile), file(kBak, recordToText(olderRecord()))});
  auto live = std::make_shared<GameData>(playedRecord());
  // This compares pointers: the caller gets the very object it passed in, not an equal copy and
  // not the backup's older record.
  EXPECT_EQ(mgr->DataLoadText(kSave, live), live) << "newer than the backup";
  // With no live record to go on from, the same folder gives the backup's record instead.
  EXPECT_EQ(*mgr->DataLoadText<GameData>(kSave, nullptr), olderRecord()) << "at the game's start there is none";
}

// [SECTION] saving

struct SaveRow {
  const char* what;
  std::vector<Entry> before;
  std::vector<Entry> after;
  // An empty list is a strict demand here: the save must then log nothing at all.
  std::vector<std::string> logged;
};

// Saves the played record over different things in the save's or the backup's place. The file
// being replaced becomes the backup only if it reads whole, so a damaged save never pushes out a
// good backup.
TEST_F(SaveFile, ASaveKeepsTheLastGoodFileAndNeverWritesThroughALink) {
  const std::string playedText = recordToText(playedRecord());
  const std::string olderText = recordToText(olderRecord());
  // This text can still be read with repairs, yet that is not enough to make it a backup: the
  // whole older record must stay.
  const std::string olderCut = olderText.substr(0, olderText.find("\"StageData\"") + 8);
  const std::string elsewhere = "elsewhere/record.json";
  // Trouble in the backup's place does not stop the save, which goes on and logs that the last
  // good one was not kept. Something other than a regular file in the save's own place does stop
  // it, and the folder is left as it was.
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
      {"over a link, which stays, and its target too",
       {folderEntry("elsewhere"), file(elsewhere, olderText), link(kFile, elsewhere)},
       {folderEntry("elsewhere"), file(elsewhere, olderText), link(kFile, elsewhere)},
       {"The file could not be opened:" + folder.file(kFile) +
        ": is a symbolic link, which is never followed; it is not written over"}},
      {"over a dangling link", {link(kFile, elsewhere)}, {link(kFile, elsewhere)}, {"it is not written over"}},
      {"over a pipe", {pipe(kFile)}, {pipe(kFile)}, {"is a pipe (FIFO), not a regular file; it is not written over"}},
      {"with a pipe in the backup's place, which stays",
       {file(kFile, olderText), pipe(kBak)},
       {file(kFile, playedText), pipe(kBak)},
       {"QBPlayerSave.json: the last good save could not be kept as QBPlayerSave.json.bak"}},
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
    // The link, pipe and folder rows may leave the save marked as not to be written over, which
    // would make the rows after them fail to save.
    tp::SaveFile::forgetBlockedSaves();
    Debug::clearCapture();
    make(folder, row.before);
    mgr->DataSaveText(playedRecord(), kSave);
    // The snapshot also covers the folder a link points into, so a save written through the link
    // would show up as a changed target.
    EXPECT_EQ(snapshot(folder), sorted(row.after));
    for (const std::string& line : row.logged) EXPECT_GE(loggedContaining(line), 1) << line << dumpLog();
    // Silence is checked only for rows that expect no line, since the others may log more than the
    // parts they name.
    if (row.logged.empty()) {
      EXPECT_TRUE(Debug::capturedTexts().empty()) << dumpLog();
    }
  }
}

}  // namespace
}  // namespace tp::test
