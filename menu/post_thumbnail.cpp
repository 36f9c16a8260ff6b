#include "menu/post_thumbnail.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <vector>

#include "content/asset_catalog.h"
#include "core/post_picture.h"
#include "engine/gfx/picture_file.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/sprite.h"

namespace tp {

namespace {

ThumbnailStats gStats;
std::uint64_t gFrame = ~std::uint64_t{0};
int gMadeThisFrame = 0;

// A box filter down to size x size (the picture is drawn to fill a square tile).
std::vector<std::uint8_t> shrink(const PicturePixels& src, int size) {
  std::vector<std::uint8_t> out(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    const int y0 = y * src.height / size, y1 = std::max(y0 + 1, (y + 1) * src.height / size);
    for (int x = 0; x < size; ++x) {
      const int x0 = x * src.width / size, x1 = std::max(x0 + 1, (x + 1) * src.width / size);
      // Premultiplied while summing, so clear pixels lend no colour.
      double sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint8_t* p = &src.rgba[(static_cast<size_t>(sy) * src.width + sx) * 4];
          const double a = p[3] / 255.0;
          sum[0] += p[0] * a;
          sum[1] += p[1] * a;
          sum[2] += p[2] * a;
          sum[3] += p[3];
        }
      }
      const double n = static_cast<double>((y1 - y0) * (x1 - x0));
      const double alpha = sum[3] / n;
      std::uint8_t* q = &out[(static_cast<size_t>(y) * size + x) * 4];
      for (int c = 0; c < 3; ++c) {
        q[c] = alpha > 0.0 ? static_cast<std::uint8_t>(std::clamp(sum[c] / n / (alpha / 255.0) + 0.5, 0.0, 255.0)) : 0;
      }
      q[3] = static_cast<std::uint8_t>(std::clamp(alpha + 0.5, 0.0, 255.0));
    }
  }
  return out;
}

// Whether this frame may still make a thumbnail; counts it when it may.
bool takeTurn() {
  const std::uint64_t frame = Runtime::current().time().frameCount;
  if (frame != gFrame) {
    gFrame = frame;
    gMadeThisFrame = 0;
  }
  if (gMadeThisFrame >= PostThumbnails::kPerFrame) return false;
  ++gMadeThisFrame;
  return true;
}

}  // namespace

std::shared_ptr<Sprite> PostThumbnails::of(const Picture& picture) {
  static std::map<std::pair<std::string, long long>, std::weak_ptr<Sprite>> kept;
  const auto key = std::make_pair(picture.path, picture.composedPost);
  if (auto sprite = kept[key].lock()) return sprite;
  auto sprite = Sprite::fromMaker(kSize, kSize, [picture]() -> std::optional<std::vector<std::uint8_t>> {
    if (!takeTurn()) return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::uint8_t> pixels = picture.composedPost >= 0
                                           ? composePostPixels(content::assetDir(), picture.composedPost, kSize).rgba
                                           : shrink(readPictureFile(picture.path), kSize);
    gStats.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++gStats.made;
    gStats.bytes += static_cast<std::int64_t>(pixels.size());
    return pixels;
  });
  kept[key] = sprite;
  return sprite;
}

const ThumbnailStats& PostThumbnails::stats() {
  return gStats;
}

void PostThumbnails::resetStats() {
  gStats = {};
}

}  // namespace tp
