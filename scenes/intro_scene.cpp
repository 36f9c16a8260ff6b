#include "scenes/intro_scene.h"

#include "content/asset_catalog.h"
#include "core/data_mgr.h"
#include "core/intro_scene.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/gfx/camera.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/layout/screens.h"
#include "scenes/scene_setup.h"
#include "scenes/ui_kit.h"

namespace tp {

void buildIntroScene(Runtime& rt) {
  // No game manager: the intro keeps its own copy of the record.
  const SceneSetup base = buildSceneSetup(rt, {.managers = false, .fit = ScreenFit::CameraResolution});
  base.camera->backgroundColour = {1.0f, 0.95f, 0.97f, 1.0f};

  GameObject* intro = GameObject::create("IntroScene");
  auto* data = intro->addComponent<DataMgr>();
  auto* audio = intro->addComponent<AudioSource>();
  audio->clip = AudioClip::load(content::assetDir() + "/" + std::string(content::kIntroSoundPath));
  auto* scene = intro->addComponent<IntroScene>();
  scene->DataManager = data;

  // The same splash the main scene's intro panel opens with; a tap on the word mark skips ahead.
  buildSplash(base.canvas, bind(scene, &IntroScene::OnClickLogo));
}

}  // namespace tp
