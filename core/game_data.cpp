#include "core/game_data.h"

#include <fmt/format.h>

#include "core/post_numbers.h"
#include "engine/runtime/log.h"

namespace tp {

namespace {

// Code points of a UTF-8 text, and the byte where code point `n` starts.
std::size_t codePoints(const std::string& s) {
  std::size_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::size_t byteOfCodePoint(const std::string& s, std::size_t n) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n-- == 0) return i;
  }
  return s.size();
}

std::string counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// [SECTION] the progress

void GameData::countStageFollowers(std::int32_t stageFollowers) {
  FollowerScore = stageFollowers;
}

void GameData::publishPost() {
  Posts = recordSum(Posts, 1);
  bookLikes(FollowerScore);
}

void GameData::bookLikes(std::int32_t likes) {
  // The post's entry is there (booked when the post was published): replaced.
  if (Posts > 0 && LikeScore.size() >= static_cast<std::size_t>(Posts)) {
    LikeScore[static_cast<std::size_t>(Posts - 1)] = likes;
    return;
  }
  // A record whose post count was saved without its like entry (the app ended
  // on the multiplier screen) is made up first, so the entry lands at Posts - 1.
  const std::size_t want = Posts > 0 ? static_cast<std::size_t>(Posts - 1) : 0;
  if (LikeScore.size() < want && Posts <= kMaxPaddedPosts) {
    Debug::logWarning(
        fmt::format("LikeScore has {0} entries for {1} posts; padded with zeros", LikeScore.size(), Posts));
    LikeScore.resize(want, 0);
  }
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
  if (record.Posts < 0) {
    report.fallbacks.push_back({"Posts", -1, "is negative (" + std::to_string(record.Posts) + ")", "it takes 0"});
    record.Posts = 0;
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

}  // namespace tp
