#pragma once
// SpriteCache: the UI's sprites of one runtime. A file is loaded once and
// shared by every image that shows it; the sprites made by code (plain white,
// rounded rectangles) are made once too.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/sprite.h"

namespace tp {

class SpriteCache {
 public:
  // Corner border of the made rounded sprites, in texture pixels.
  static constexpr int kRoundBorder = 64;

  // The sprite of a PNG file; the same object for the same path.
  std::shared_ptr<Sprite> load(const std::string& path);
  // A small white sprite for plain rectangles.
  std::shared_ptr<Sprite> white();
  // A white rounded rectangle whose border (kRoundBorder texels) is all corner:
  // the outer `softFraction` of it fades out softly (0 gives a crisp,
  // antialiased edge; 1 a fully soft rim for shadows and glows).
  std::shared_ptr<Sprite> rounded(float softFraction);

  size_t fileCount() const { return files_.size(); }
  // A new scene starts asking for sprites.
  void beginScene() { ++scene_; }
  // Forgets the file sprites that nothing else holds and that the current
  // scene has not asked for (their textures go with them); the count
  // forgotten. A file that failed to load stays known, so it is not retried.
  // A scene may show picture files no scene before it showed: kept for good,
  // they would grow the memory with every load.
  int releaseUnused();
  // Makes the texture of every sprite not yet uploaded; the count made. Needs a current GL context.
  int uploadAll();
  // The same for at most `most` sprites; the count made, 0 once none is left.
  int uploadSome(int most);
  void clear();

 private:
  struct File {
    std::shared_ptr<Sprite> sprite;
    std::uint64_t askedInScene = 0;
  };
  std::unordered_map<std::string, File> files_;
  std::uint64_t scene_ = 0;
  std::map<int, std::shared_ptr<Sprite>> rounded_;
  std::shared_ptr<Sprite> white_;
};

}  // namespace tp
