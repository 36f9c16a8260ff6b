#pragma once
// The one place a post's like count is written into the record. LikeScore
// holds one entry per published post; a record whose post count was saved
// without its like entry (the app ended on the multiplier screen) is first
// padded with zeros, so the new entry lands at index Posts - 1.

#include <cstdint>

namespace tp {

struct GameData;

// Pads LikeScore with zeros up to Posts - 1 entries (one log line when it
// does), then appends `likes`.
void bookLikes(GameData& data, std::int32_t likes);

}  // namespace tp
