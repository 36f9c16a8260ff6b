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

// Pictures this small or smaller are drawn from layers halved while they keep
// two texels for every pixel drawn.
inline constexpr int kSmallPictureSize = 256;

// Decoded layers kept for making many pictures in a row (a gallery's
// thumbnails): each layer file is read, and halved, once while the set lives.
// The set is the only place they are kept, so they go with it.
class PostLayerSet {
 public:
  PostLayerSet();
  ~PostLayerSet();
  PostLayerSet(const PostLayerSet&) = delete;
  PostLayerSet& operator=(const PostLayerSet&) = delete;
  // Layers decoded and kept.
  size_t size() const;

 private:
  friend struct PostLayerAccess;
  struct Kept;
  std::unique_ptr<Kept> kept_;
};

// The picture of post n from the layers under assetFolder, its layers taken
// from `layers` when given (and kept there). Throws std::runtime_error naming
// a layer file that cannot be read.
PostPixels composePostPixels(const std::string& assetFolder, std::int64_t n, int size = 512,
                             PostLayerSet* layers = nullptr);

}  // namespace tp
