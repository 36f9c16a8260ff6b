#pragma once
// GameData: the player's whole progress and settings, one record saved as
// QBPlayerSave.json. A default-made record is the fresh record of a new player.
// A record read from a file is checked for values that break the game though
// their type allows them (checkRead).

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/record_text.h"

namespace tp {

struct GameData {
  bool BGMSound = true;
  bool EffectSound = true;
  // Followers won in the post being played; merged into TotalScore later.
  std::int32_t FollowerScore = 0;
  // Posts made so far; the next stage is "StageScene{Posts}".
  std::int32_t Posts = 0;
  std::int32_t TotalScore = 0;
  std::string UserName = "UserName";
  std::int32_t profileImageID = 0;
  // One entry per post; only the debug panel writes it.
  std::vector<std::int32_t> StageData;
  // Likes won by each finished post, in post order.
  std::vector<std::int32_t> LikeScore;

  bool operator==(const GameData&) const = default;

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
