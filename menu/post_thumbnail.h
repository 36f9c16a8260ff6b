#pragma once
// Small pictures of the posts for the gallery's tiles. A thumbnail's pixels
// are made the first time it is drawn, never before: a tile scrolled out of
// sight costs nothing. A few are made per frame at most, so opening a gallery
// of many posts never stalls a frame; a tile waiting for its picture shows its
// plain colour for those frames. A gallery scrolled through keeps only the
// thumbnails seen last.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "content/asset_catalog.h"
#include "core/image_data.h"

namespace tp {

class Sprite;

struct ThumbnailStats {
  std::int64_t made = 0;      // thumbnails whose pixels were made
  std::int64_t bytes = 0;     // their pixels, RGBA, all made so far
  std::int64_t released = 0;  // textures given back
  double seconds = 0.0;       // spent making them
};

class PostThumbnails {
 public:
  // Pixels a side.
  static constexpr int kSize = content::kPostThumbnailSize;
  // Thumbnails made in one frame at most.
  static constexpr int kPerFrame = 2;
  // Thumbnails kept as textures at most (about 21 MiB); past it, those drawn
  // longest ago give theirs back and are made again when they come into view.
  static constexpr int kKept = 150;

  // The thumbnail of a post picture; the same sprite while something holds it.
  static std::shared_ptr<Sprite> of(const Picture& picture);

  static const ThumbnailStats& stats();
  // Thumbnails that hold a texture now.
  static int uploaded();
  static void resetStats();
  // Post picture layers decoded for the thumbnails alive (none once they are all gone).
  static size_t layersKept();
};

}  // namespace tp
