/*
 * Copies the source image's alpha to its own object's DrawGroup every late update, adding the
 * group if missing; without a source nothing changes.
 */
#include "screens/fade_with.h"

#include "engine/ui/draw_group.h"
#include "engine/ui/image.h"

namespace tp {

void FadeWith::LateUpdate() {
  const Image* image = source.get();
  if (!image) return;
  auto* group = gameObject()->getComponent<DrawGroup>();
  if (!group) group = gameObject()->addComponent<DrawGroup>();
  group->alpha = image->color.a;
}

}  // namespace tp
