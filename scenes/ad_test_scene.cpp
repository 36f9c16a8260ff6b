/*
 * Builds a base scene without the managers, tints its camera's background, then puts a heading and
 * three ad panels on its canvas. The base setup has to come first, as it supplies both the camera
 * and the canvas.
 */
#include "scenes/ad_test_scene.h"

#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"
#include "scenes/layout/screens.h"
#include "scenes/scene_setup.h"
#include "scenes/ui_kit.h"

namespace tp {

void buildAdTestScene(Runtime& runtime) {
  runtime.system<Renderer>();
  const SceneSetup base = buildSceneSetup(runtime, {.managers = false});
  base.camera->backgroundColour = {0.93f, 0.91f, 0.97f, 1.0f};

  UiKit::label("Heading", base.canvas, Place::at({0.5f, 1.0f}, {1000.0f, 80.0f}, {0.0f, -30.0f}), "Ad test", 56.0f,
               palette::kInk, Alignment::Centre, true);
  buildGoogleAD(base.canvas);
  buildGoogleADTest(base.canvas);
  buildGoogleMobileAdTest(base.canvas);
}

}  // namespace tp
