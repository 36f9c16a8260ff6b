#include "menu/post_thumbnail.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <vector>

#include "content/asset_catalog.h"
#include "core/post_picture.h"
#include "engine/gfx/picture_file.h"
#include "engine/runtime/files.h"
#include "engine/runtime/game_api.h"
#include "engine/ui/sprite.h"

namespace tp {

namespace {

ThumbnailStats gStats;
// Starts at the largest value, which no real frame count reaches, so the first call to takeTurn
// begins a new frame.
std::uint64_t gFrame = ~std::uint64_t{0};
int gMadeThisFrame = 0;

// A box filter down to size x size (the picture is drawn to fill a square tile).
std::vector<std::uint8_t> shrink(const PicturePixels& src, int size) {
  std::vector<std::uint8_t> out(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    // Source rows y0 up to but not including y1 feed one output row: 5 rows into 2 give 0 to 2 and
    // 2 to 5. The max keeps at least one row when the source is smaller than the tile, where the
    // division could give an empty box and n would be 0.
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
        // Divides the alpha back out. An opaque pixel of 200 beside a clear one sums to 200,
        // averages 100 at alpha 127.5, and 100 / 0.5 restores 200 at half opacity.
        q[c] = alpha > 0.0 ? static_cast<std::uint8_t>(std::clamp(sum[c] / n / (alpha / 255.0) + 0.5, 0.0, 255.0)) : 0;
      }
      q[3] = static_cast<std::uint8_t>(std::clamp(alpha + 0.5, 0.0, 255.0));
    }
  }
  return out;
}

// A baked post's thumbnail, baked beside its picture; the picture shrunk
// when the thumbnail is missing or not of the tile's size.
std::vector<std::uint8_t> bakedThumbnail(const std::string& picturePath) {
  const std::string thumb = content::postThumbnailPathOf(picturePath);
  if (Files::exists(thumb)) {
    PicturePixels small = readPictureFile(thumb);
    if (small.width == PostThumbnails::kSize && small.height == PostThumbnails::kSize) return std::move(small.rgba);
  }
  return shrink(readPictureFile(picturePath), PostThumbnails::kSize);
}

// Whether this frame may still make a thumbnail; counts it when it may.
bool takeTurn() {
  const std::uint64_t frame = Time::frameCount();
  if (frame != gFrame) {
    gFrame = frame;
    gMadeThisFrame = 0;
  }
  if (gMadeThisFrame >= PostThumbnails::kPerFrame) return false;
  ++gMadeThisFrame;
  return true;
}

// The decoded layers the thumbnails are composed from, shared by every
// thumbnail alive: they go when the last thumbnail does (the gallery closed).
std::weak_ptr<PostLayerSet> gLayers;

// Only the weak reference is global; the sprite makers hold the strong ones.
std::shared_ptr<PostLayerSet> sharedLayers() {
  std::shared_ptr<PostLayerSet> layers = gLayers.lock();
  if (!layers) {
    layers = std::make_shared<PostLayerSet>();
    gLayers = layers;
  }
  return layers;
}

using Key = std::pair<std::string, long long>;
std::map<Key, std::weak_ptr<Sprite>>& kept() {
  static std::map<Key, std::weak_ptr<Sprite>> sprites;
  return sprites;
}

// Keeps the textures within kKept, giving back those drawn longest ago (never
// one drawn in this render). Forgets the sprites nobody holds any more.
void trimTextures() {
  // Strong references, so no sprite can vanish during the sorting and releasing.
  std::vector<std::shared_ptr<Sprite>> holding;
  for (auto it = kept().begin(); it != kept().end();) {
    if (auto sprite = it->second.lock()) {
      if (sprite->uploaded()) holding.push_back(std::move(sprite));
      ++it;
    } else {
      it = kept().erase(it);
    }
  }
  // The extra one is room for the texture about to be made: with exactly kKept uploaded, one has
  // to go.
  const int over = static_cast<int>(holding.size()) + 1 - PostThumbnails::kKept;
  if (over <= 0) return;
  std::sort(holding.begin(), holding.end(),
            [](const auto& a, const auto& b) { return a->lastDrawn() < b->lastDrawn(); });
  for (int i = 0; i < over; ++i) {
    // Sorted oldest first, so from here on all were drawn in this render. The total may then stay
    // above kKept.
    if (holding[static_cast<size_t>(i)]->lastDrawn() >= Sprite::renderCount) break;
    holding[static_cast<size_t>(i)]->release();
    ++gStats.released;
  }
}

}  // namespace

int PostThumbnails::uploaded() {
  int n = 0;
  for (const auto& [key, weak] : kept()) {
    if (auto sprite = weak.lock(); sprite && sprite->uploaded()) ++n;
  }
  return n;
}

std::shared_ptr<Sprite> PostThumbnails::of(const Picture& picture) {
  auto& kept = tp::kept();
  const auto key = std::make_pair(picture.path, picture.composedPost);
  if (auto sprite = kept[key].lock()) return sprite;
  std::shared_ptr<PostLayerSet> layers = picture.composedPost >= 0 ? sharedLayers() : nullptr;
  auto sprite = Sprite::fromMaker(kSize, kSize, [picture, layers]() -> std::optional<std::vector<std::uint8_t>> {
    if (!takeTurn()) return std::nullopt;
    trimTextures();
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::uint8_t> pixels =
        picture.composedPost >= 0
            ? composePostPixels(content::assetDir(), picture.composedPost, kSize, layers.get()).rgba
            : bakedThumbnail(picture.path);
    gStats.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++gStats.made;
    gStats.bytes += static_cast<std::int64_t>(pixels.size());
    return pixels;
  });
  kept[key] = sprite;
  return sprite;
}

size_t PostThumbnails::layersKept() {
  const std::shared_ptr<PostLayerSet> layers = gLayers.lock();
  return layers ? layers->size() : 0;
}

const ThumbnailStats& PostThumbnails::stats() {
  return gStats;
}

// Clears the counters only; sprites, textures and layers stay.
void PostThumbnails::resetStats() {
  gStats = {};
}

}  // namespace tp
