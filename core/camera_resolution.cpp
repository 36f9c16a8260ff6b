/*
 * Narrows the camera's viewport once on waking and installs a callback that blackens the screen
 * before the camera draws.
 */
#include "core/camera_resolution.h"

#include "core/screen_fit.h"
#include "engine/gfx/camera.h"
#include "engine/runtime/game_api.h"
#include "engine/runtime/game_object.h"

namespace tp {

void CameraResolution::Awake() {
  Camera* camera = gameObject()->getComponent<Camera>();
  if (!camera) {
    Debug::logWarning("CameraResolution on " + name() + " has no camera to fit");
    return;
  }
  // No value leaves the rectangle as it is; the clearing below is installed either way.
  if (const std::optional<ViewportRect> rect =
          screen_fit::fitCameraRect(camera->rect, Screen::width(), Screen::height()))
    camera->rect = *rect;
  camera->onPreCull = [](Camera&) { Camera::clearScreen({0.0f, 0.0f, 0.0f, 1.0f}); };
}

}  // namespace tp
