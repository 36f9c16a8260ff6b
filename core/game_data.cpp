#include "core/game_data.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "core/post_numbers.h"
#include "engine/runtime/log.h"

namespace tp {

namespace {

// Code points of a UTF-8 text, and the byte where code point `n` starts.
std::size_t codePoints(const std::string& s) {
  std::size_t n = 0;
  // Continuation bytes (10xxxxxx) are skipped, so the two bytes C3 A9 count as one character.
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::size_t byteOfCodePoint(const std::string& s, std::size_t n) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    // n drops only at lead bytes, so a cut here never splits a character: for "aéb" and n = 2 the
    // result is byte 3.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n-- == 0) return i;
  }
  return s.size();
}

std::string counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Whether the like list may take another entry (logged once when it may not).
bool roomForLikes(const std::vector<std::int32_t>& likes) {
  // A list at the reader's limit takes no more: the game never writes a save
  // it would not read back whole.
  if (likes.size() < kMaxListEntries) return true;
  static bool told = false;
  if (!told) {
    Debug::logWarning(
        fmt::format("LikeScore holds {0} entries, its most; the likes of later posts are not kept", likes.size()));
    told = true;
  }
  return false;
}

// Makes the like list up with zeros to Posts - 1 entries, while Posts allows it:
// a record whose post count was saved without its like entry (the app ended on
// the multiplier screen) gets the entry at Posts - 1.
void padLikes(GameData& d) {
  const std::size_t want = d.Posts > 0 ? static_cast<std::size_t>(d.Posts - 1) : 0;
  if (d.LikeScore.size() < want && d.Posts <= GameData::kMaxPaddedPosts) {
    Debug::logWarning(
        fmt::format("LikeScore has {0} entries for {1} posts; padded with zeros", d.LikeScore.size(), d.Posts));
    d.LikeScore.resize(want, 0);
  }
}

}  // namespace

// [SECTION] the progress

void GameData::countStageFollowers(std::int32_t stageFollowers) {
  FollowerScore = stageFollowers;
}

void GameData::publishPost() {
  if (Posts == std::numeric_limits<std::int32_t>::max()) {
    static bool told = false;  // once a run: every later post would say it again
    if (!told) {
      Debug::logWarning(fmt::format("Posts is at its largest value ({0}); it stays there", Posts));
      told = true;
    }
  }
  Posts = recordSum(Posts, 1);
  // The new post's entry: at Posts - 1 when the list holds one per post.
  if (Posts > 0 && LikeScore.size() >= static_cast<std::size_t>(Posts)) {
    LikeScore[static_cast<std::size_t>(Posts - 1)] = FollowerScore;
    return;
  }
  if (!roomForLikes(LikeScore)) return;
  padLikes(*this);
  LikeScore.push_back(FollowerScore);
}

void GameData::bookLikes(std::int32_t likes) {
  // The post's entry is there (booked when the post was published): replaced.
  if (Posts > 0 && LikeScore.size() >= static_cast<std::size_t>(Posts)) {
    LikeScore[static_cast<std::size_t>(Posts - 1)] = likes;
    return;
  }
  if (!roomForLikes(LikeScore)) return;
  // Past the posts a list is made up for, entries stand for the posts played
  // since: the latest post's is the last, booked when it was published.
  if (Posts > kMaxPaddedPosts && !LikeScore.empty()) {
    LikeScore.back() = likes;
    return;
  }
  padLikes(*this);
  LikeScore.push_back(likes);
}

void GameData::bankFollowers() {
  // A total set by hand (the debug panel) may sit at the top of the range: it stops there.
  TotalScore = recordSum(TotalScore, FollowerScore);
  FollowerScore = 0;
}

void GameData::dropFollowers() {
  FollowerScore = 0;
}

void GameData::resetProgress() {
  FollowerScore = 0;
  Posts = 0;
  TotalScore = 0;
  LikeScore.clear();
}

GameData GameData::withoutFollowersInPlay(std::int32_t followersInPlay) const {
  GameData kept = *this;
  kept.FollowerScore = recordDifference(FollowerScore, followersInPlay);
  return kept;
}

// [SECTION] a record read from a file

void GameData::checkRead(GameData& record, RecordReport& report) {
  // Counts never go below 0 in play.
  const std::pair<const char*, std::int32_t GameData::*> nonNegative[] = {
      {"FollowerScore", &GameData::FollowerScore}, {"Posts", &GameData::Posts}, {"TotalScore", &GameData::TotalScore}};
  for (const auto& [name, field] : nonNegative) {
    if (record.*field >= 0) continue;
    report.fallbacks.push_back({name, -1, "is negative (" + std::to_string(record.*field) + ")", "it takes 0"});
    record.*field = 0;
  }

  const std::size_t nameLength = codePoints(record.UserName);
  if (nameLength > kMaxUserNameLength) {
    record.UserName.resize(byteOfCodePoint(record.UserName, kMaxUserNameLength));
    report.fallbacks.push_back({"UserName", -1, "has " + std::to_string(nameLength) + " characters",
                                "it is cut to its first " + std::to_string(kMaxUserNameLength)});
  }

  // The clear screen reads the entry of the latest post.
  const auto posts = static_cast<std::size_t>(record.Posts);
  const std::size_t likes = record.LikeScore.size();
  const std::string counts =
      "LikeScore has " + counted(likes, "entry", "entries") + " for " + counted(posts, "post", "posts");
  if (likes < posts && record.Posts <= kMaxPaddedPosts) {
    record.LikeScore.resize(posts, 0);
    report.notes.push_back(counts + "; it is made up with zeros to " + counted(posts, "entry", "entries"));
  } else if (likes < posts) {
    report.notes.push_back(counts + "; that many posts are past " + std::to_string(kMaxPaddedPosts) +
                           ", so it is kept as it is");
  } else if (likes > posts) {
    report.notes.push_back(counts + "; it is kept as it is");
  }
}

std::vector<std::int64_t> GameData::progress(const GameData& record) {
  return {record.Posts, record.TotalScore, static_cast<std::int64_t>(record.LikeScore.size())};
}

std::string GameData::describeProgress(const GameData& record) {
  return counted(static_cast<std::size_t>(std::max(record.Posts, 0)), "post", "posts") + ", " +
         std::to_string(record.TotalScore) + " followers, " +
         counted(record.LikeScore.size(), "like entry", "like entries");
}

}  // namespace tp
