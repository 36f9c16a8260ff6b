/*
 * Ties scene names and build indices to the functions that build them, and redoes the screen
 * fitting on request.
 */
#include "scenes/game_scenes.h"

#include "core/scene_names.h"
#include "core/screen_ratio_fix.h"
#include "engine/runtime/runtime.h"
#include "scenes/ad_test_scene.h"
#include "scenes/gallery_scene.h"
#include "scenes/intro_scene.h"
#include "scenes/main_scene.h"
#include "scenes/promo_scene.h"
#include "scenes/stage_scene.h"

namespace tp {

void registerGameScenes(Runtime& runtime, const GameScenesDef& def) {
  runtime.scenes().add("IntroScene", 0, buildIntroScene);
  // The flag is captured by value, so the builder does not need def to outlive this call.
  runtime.scenes().add(kMainScene, 1, [debug = def.debug](Runtime& rt) { buildMainScene(rt, {.debug = debug}); });
  runtime.scenes().add("PromoScene", 2, buildPromoScene);
  runtime.scenes().add("AdTest", 3, buildAdTestScene);
  runtime.scenes().add("Gallery", 4, buildGalleryScene);
  // The family's indices run upwards from 5, so a new single scene cannot simply take the next
  // number.
  runtime.scenes().addFamily("StageScene", 5, buildStageScene);
}

void refitScreens(Runtime& runtime) {
  for (ScreenRatioFix* fit : runtime.findObjectsOfType<ScreenRatioFix>()) fit->SetResolution();
}

}  // namespace tp
