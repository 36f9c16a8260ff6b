#pragma once
// GameData: the player's whole progress and settings, one record saved as
// QBPlayerSave.json. A default-made record is the fresh record of a new player.
// A record read from a file is checked for values that break the game though
// their type allows them (checkRead).
//
// Play changes the progress only through the operations below (a match, a
// post published, its likes, the followers banked or dropped, the reset); the
// screens call them and decide when the record is saved. Only the debug panel
// sets the counts by hand.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/record_text.h"

namespace tp {

struct GameData {
  bool BGMSound = true;
  bool EffectSound = true;
  // The current stage's winnings, held apart from TotalScore until the next
  // post or the main menu banks them; an abandoned stage drops them.
  std::int32_t FollowerScore = 0;
  // Also the number of the stage to play next: "StageScene{Posts}".
  std::int32_t Posts = 0;
  std::int32_t TotalScore = 0;
  std::string UserName = "UserName";
  std::int32_t profileImageID = 0;
  // Zeros the debug panel keeps in step with Posts; no screen reads them.
  std::vector<std::int32_t> StageData;
  // The likes of post n + 1 sit at n: the newest post's at Posts - 1.
  std::vector<std::int32_t> LikeScore;

  bool operator==(const GameData&) const = default;

  // ---- the progress

  // The likes booked for post `post` (0 for the first), or nothing where
  // LikeScore holds no entry for it.
  std::optional<std::int32_t> likesOf(long post) const {
    if (post < 0 || static_cast<std::size_t>(post) >= LikeScore.size()) return std::nullopt;
    return LikeScore[static_cast<std::size_t>(post)];
  }

  // A match: FollowerScore follows the stage's running follower count.
  void countStageFollowers(std::int32_t stageFollowers);
  // The cleared stage becomes a post: Posts + 1, with the plain count
  // (FollowerScore) booked as its likes, so a record saved now already holds
  // one like entry per post. Posts stops at the largest count (logged once).
  void publishPost();
  // Sets the likes of the latest post (entry Posts - 1): replaces the entry
  // when it is there, else appends it, first padding LikeScore with zeros up
  // to Posts - 1 entries (logged) while the post count allows it. Past that
  // count the latest post's entry is the last one. A list that holds
  // kMaxListEntries takes no more (logged once).
  void bookLikes(std::int32_t likes);
  // The followers of the last stage join the lasting total (held at the top
  // of the range) and FollowerScore is 0. Banking twice adds nothing more.
  void bankFollowers();
  // The followers of a failed stage are lost: FollowerScore is 0.
  void dropFollowers();
  // The progress starts over: no followers, no posts, no likes. The name, the
  // picture, both switches and StageData stay.
  void resetProgress();
  // The record as kept while a stage is in play: the `followersInPlay` it has
  // won so far are not the player's until the stage is cleared.
  GameData withoutFollowersInPlay(std::int32_t followersInPlay) const;

  // A longer name read from a file is cut to this many characters (code points):
  // the name field allows far fewer, and a huge name would stall every screen.
  static constexpr std::size_t kMaxUserNameLength = 256;
  // LikeScore is made up with zeros to one entry per post when read, for up to
  // this many posts; past it the list is kept as it is.
  static constexpr std::int32_t kMaxPaddedPosts = 100000;

  // The rules of a record read from a file: a negative Posts, TotalScore or
  // FollowerScore takes 0, the name is cut to kMaxUserNameLength, LikeScore gets
  // at least one entry per post.
  static void checkRead(GameData& record, RecordReport& report);

  // How far the player has come, compared in this order: posts, then the
  // follower total, then like entries. Only a reset goes back.
  static std::vector<std::int64_t> progress(const GameData& record);
  // "3 posts, 120 followers, 3 like entries"
  static std::string describeProgress(const GameData& record);

  // The members in the order of the save file.
  static constexpr auto members() {
    return std::make_tuple(
        recordMember("BGMSound", &GameData::BGMSound), recordMember("EffectSound", &GameData::EffectSound),
        recordMember("FollowerScore", &GameData::FollowerScore), recordMember("Posts", &GameData::Posts),
        recordMember("TotalScore", &GameData::TotalScore), recordMember("UserName", &GameData::UserName),
        recordMember("profileImageID", &GameData::profileImageID), recordMember("StageData", &GameData::StageData),
        recordMember("LikeScore", &GameData::LikeScore));
  }
};

}  // namespace tp
