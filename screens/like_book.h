#pragma once
// The one place a post's like count is written into the record. LikeScore
// holds one entry per published post; a record whose post count was saved
// without its like entry (the app ended on the multiplier screen) is first
// padded with zeros, so the new entry lands at index Posts - 1.

#include <cstdint>

namespace tp {

struct GameData;

// Sets the like entry of post Posts - 1 to `likes`: replaces it when it is
// there, else pads LikeScore with zeros up to Posts - 1 entries (one log line
// when it does) and appends it. The multiplier screen books the plain count as
// it raises Posts, so the two are saved together, and books the chosen count
// over it.
void bookLikes(GameData& data, std::int32_t likes);

}  // namespace tp
