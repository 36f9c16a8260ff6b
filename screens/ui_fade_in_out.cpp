#include "screens/ui_fade_in_out.h"

#include "engine/ui/image.h"

namespace tp {

void UI_FadeInOut::Update() {
  if (isfadeStop) return;
  Image* image = gameObject()->getComponent<Image>();
  // A fade of no length is over at once (and never divides by zero): In
  // hides at once, Out stays shown and clear.
  const bool over = fadeTime <= 0.0f || time > fadeTime;
  if (fade == Fade::In) {
    if (!over) {
      if (image) image->color = {1.0f, 1.0f, 1.0f, 1.0f - time / fadeTime};
    } else {
      gameObject()->setActive(false);
      isfadeStop = true;
    }
  } else if (fade == Fade::Out) {
    if (!over) {
      if (image) image->color = {1.0f, 1.0f, 1.0f, 1.0f - time / fadeTime};
    } else {
      if (image && fadeTime <= 0.0f) image->color = {1.0f, 1.0f, 1.0f, 0.0f};
      isfadeStop = true;
    }
  }
  time += Time::deltaTime();
}

}  // namespace tp
