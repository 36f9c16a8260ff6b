#pragma once
// Post pictures past the baked ones, composed from the baked layers by the
// post picture rule: the pixels are put together once on the CPU and kept as
// one sprite, so every screen shows a composed post like any other picture.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tp {

class Sprite;

struct PostPixels {
  int size = 0;                    // square, this many pixels a side
  std::vector<std::uint8_t> rgba;  // rows top to bottom, straight alpha
};

// Pictures this small or smaller keep their layers decoded (and halved where
// the picture is small enough) for the rest of the run.
inline constexpr int kKeptLayerPictureSize = 256;

// The picture of post n from the layers under assetFolder. Throws
// std::runtime_error naming a layer file that cannot be read.
PostPixels composePostPixels(const std::string& assetFolder, std::int64_t n, int size = 512);

}  // namespace tp
