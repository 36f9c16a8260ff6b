#pragma once
// Fading a graphic's colour (an image or a label) with the runtime's tweens:
// an image fading out before it is destroyed, a screen fade.

#include <glm/glm.hpp>

#include "engine/tween/tween_handle.h"

namespace tp {

class Graphic;

// Moves the graphic's colour to `to` over `duration` seconds of game time; an
// empty handle for a null graphic. Ends quietly when the graphic is destroyed.
TweenHandle fadeColor(Graphic* graphic, const glm::vec4& to, float duration);

}  // namespace tp
