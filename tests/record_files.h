#pragma once
// The player records tests start from, and the one way a test puts a record
// on disk before the game reads it: the game's own save text, in the file the
// game reads.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "core/game_data.h"
#include "core/record_text.h"

namespace tp::test {

// Writes `record` as the player save (QBPlayerSave.json) of the data folder
// `folder`, in the save layout.
inline void writeSaveFile(const std::filesystem::path& folder, const GameData& record) {
  std::ofstream out(folder / "QBPlayerSave.json", std::ios::binary | std::ios::trunc);
  out << recordToText(record);
  out.close();
  ASSERT_TRUE(out) << "cannot write the player save in " << folder;
}

// The account of a player "lunoxa" with profile picture 2 and `posts` posts,
// none of them with its like entry yet.
inline GameData accountWithPosts(std::int32_t posts) {
  GameData record;
  record.Posts = posts;
  record.UserName = "lunoxa";
  record.profileImageID = 2;
  return record;
}

// The same account with one like entry per post: 10, 20, 30, ...
inline GameData accountWithLikedPosts(std::int32_t posts) {
  GameData record = accountWithPosts(posts);
  for (std::int32_t i = 0; i < posts; ++i) record.LikeScore.push_back(10 * (i + 1));
  return record;
}

// A record that has been played: every member away from its fresh value.
inline GameData playedRecord() {
  GameData d;
  d.BGMSound = false;
  d.EffectSound = false;
  d.FollowerScore = 7;
  d.Posts = 3;
  d.TotalScore = 120;
  d.UserName = "kim";
  d.profileImageID = 2;
  d.StageData = {0, 0, 0};
  d.LikeScore = {10, 20, 30};
  return d;
}

}  // namespace tp::test
