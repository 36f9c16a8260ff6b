/*
 * Turns a picture into a sprite by loading its path through the current runtime's UI sprite cache.
 */
#include "screens/picture_sprite.h"

#include "engine/runtime/runtime.h"
#include "engine/ui/sprite_cache.h"
#include "engine/ui/ui_system.h"

namespace tp {

std::shared_ptr<Sprite> spriteOf(const Picture& picture) {
  return Runtime::current().system<UiSystem>().sprites().load(picture.path);
}

}  // namespace tp
