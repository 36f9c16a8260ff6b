/*
 * Finds the tweens through the graphic's own runtime, so null has to be ruled out first.
 */
#include "engine/ui/fade.h"

#include "engine/runtime/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"

namespace tp {

TweenHandle fadeColor(Graphic* graphic, const glm::vec4& to, float duration) {
  return graphic ? graphic->runtime().system<Tweens>().fadeImage(graphic, to, duration) : TweenHandle{};
}

}  // namespace tp
