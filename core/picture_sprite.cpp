#include "core/picture_sprite.h"

#include <unordered_map>

#include "content/asset_catalog.h"
#include "core/post_picture.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_cache.h"
#include "engine/ui/ui_system.h"

namespace tp {

std::shared_ptr<Sprite> spriteOf(const Picture& picture) {
  if (picture.composedPost < 0) return UiSystem::currentSprites().load(picture.path);
  // Composed pictures are kept while something shows them.
  static std::unordered_map<long long, std::weak_ptr<Sprite>> composed;
  if (auto kept = composed[picture.composedPost].lock()) return kept;
  // A post's picture goes when nothing shows it; so does its entry.
  std::erase_if(composed, [](const auto& entry) { return entry.second.expired(); });
  PostPixels pixels = composePostPixels(content::assetDir(), picture.composedPost);
  auto sprite = Sprite::fromPixels(pixels.size, pixels.size, std::move(pixels.rgba));
  composed[picture.composedPost] = sprite;
  return sprite;
}

}  // namespace tp
