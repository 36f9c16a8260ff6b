/*
 * Keeps the UI's sprites shared: file sprites by path, generated ones by softness step. The upload
 * methods later walk the same containers and make whatever textures are still due. Each file entry
 * carries the number of the scene that last asked for it, so beginScene has to come before a new
 * scene's loads and releaseUnused after them.
 */
#include "engine/ui/sprite_cache.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

namespace tp {

namespace {
// Softness is rounded to one of the steps 0 to 32, which bounds how many rounded sprites can pile
// up.
constexpr int kSoftSteps = 32;

// Signed distance to a rounded box (negative inside).
float roundedBoxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  // The box is first shrunk by the radius, so q is measured from the corner's centre. Outside that
  // inner box the length term gives round corners; inside it the min term gives the distance to
  // the nearest side.
  const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(radius));
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
}  // namespace

std::shared_ptr<Sprite> SpriteCache::load(const std::string& path) {
  File& file = files_[path];
  if (!file.sprite) file.sprite = Sprite::fromFile(path);
  // Stamped on a cache hit too, so a sprite carried over from the last scene survives
  // releaseUnused.
  file.askedInScene = scene_;
  return file.sprite;
}

int SpriteCache::releaseUnused() {
  const size_t before = files_.size();
  std::erase_if(files_, [this](const auto& entry) {
    const File& f = entry.second;
    // A count of 1 is the map's own reference.
    return f.askedInScene != scene_ && f.sprite.use_count() == 1 && !f.sprite->failed();
  });
  return static_cast<int>(before - files_.size());
}

int SpriteCache::uploadAll() {
  return uploadSome(std::numeric_limits<int>::max());
}

int SpriteCache::uploadSome(int most) {
  int made = 0;
  const auto upload = [&](const std::shared_ptr<Sprite>& s) {
    // Sprites already uploaded or failed use up none of the limit, so a result of 0 means no
    // texture could be made.
    if (made >= most || !s || s->uploaded() || s->failed()) return;
    if (s->texture()) ++made;
  };
  for (const auto& [path, file] : files_) upload(file.sprite);
  for (const auto& [step, sprite] : rounded_) upload(sprite);
  upload(white_);
  return made;
}

std::shared_ptr<Sprite> SpriteCache::white() {
  if (!white_) white_ = Sprite::fromPixels(4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255));
  return white_;
}

std::shared_ptr<Sprite> SpriteCache::rounded(float softFraction) {
  // For example 0.3 * 32 = 9.6 becomes step 10, which below gives a fade 64 * 10 / 32 = 20 texels
  // wide.
  const int step = static_cast<int>(std::lround(std::clamp(softFraction, 0.0f, 1.0f) * kSoftSteps));
  auto& slot = rounded_[step];
  if (slot) return slot;
  const int b = kRoundBorder;
  const int size = 2 * b + 2;
  const float soft = static_cast<float>(b) * static_cast<float>(step) / kSoftSteps;
  const glm::vec2 centre(static_cast<float>(size) * 0.5f);
  std::vector<std::uint8_t> rgba(static_cast<size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float d = roundedBoxDistance(p, centre, centre, static_cast<float>(b));
      float a = 0.0f;
      // Step 1 already gives 2 texels, so only step 0 takes the crisp branch, where a texel
      // centred on the edge (d = 0) gets alpha 0.5. The soft branch eases from 0 at the edge to 1
      // at `soft` texels inside.
      if (soft > 0.5f) {
        const float t = std::clamp(-d / soft, 0.0f, 1.0f);
        a = t * t * (3.0f - 2.0f * t);
      } else {
        a = std::clamp(0.5f - d, 0.0f, 1.0f);
      }
      rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
    }
  }
  slot = Sprite::fromPixels(size, size, std::move(rgba));
  slot->border = glm::vec4(static_cast<float>(b));
  return slot;
}

// Sprites still held elsewhere live on through their own shared pointers.
void SpriteCache::clear() {
  files_.clear();
  rounded_.clear();
  white_.reset();
}

}  // namespace tp
