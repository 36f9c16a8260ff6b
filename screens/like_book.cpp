/*
 * Overwrites the like entry when it exists, otherwise fills any gap and appends, so booking a post
 * twice keeps one entry.
 */
#include "screens/like_book.h"

#include <fmt/format.h>

#include "core/game_data.h"
#include "engine/runtime/log.h"

namespace tp {

void bookLikes(GameData& data, std::int32_t likes) {
  // The post's entry is there (booked when the post was raised): replaced.
  if (data.Posts > 0 && data.LikeScore.size() >= static_cast<std::size_t>(data.Posts)) {
    data.LikeScore[static_cast<std::size_t>(data.Posts - 1)] = likes;
    return;
  }
  // With Posts 5 and 2 entries, want is 4: two zeros go in and the likes land at index 4.
  const std::size_t want = data.Posts > 0 ? static_cast<std::size_t>(data.Posts - 1) : 0;
  if (data.LikeScore.size() < want) {
    Debug::logWarning(
        fmt::format("LikeScore has {0} entries for {1} posts; padded with zeros", data.LikeScore.size(), data.Posts));
    data.LikeScore.resize(want, 0);
  }
  data.LikeScore.push_back(likes);
}

}  // namespace tp
