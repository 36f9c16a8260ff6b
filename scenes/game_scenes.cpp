#include "scenes/game_scenes.h"

#include "engine/runtime/runtime.h"
#include "scenes/ad_test_scene.h"
#include "scenes/gallery_scene.h"
#include "scenes/stage_scene.h"

namespace tp {

void registerGameScenes(Runtime& runtime) {
  runtime.scenes().add("AdTest", 3, buildAdTestScene);
  runtime.scenes().add("Gallery", 4, buildGalleryScene);
  runtime.scenes().addFamily("StageScene", 5, buildStageScene);
}

}  // namespace tp
