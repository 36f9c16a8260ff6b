/*
 * Assembles the start scene from a camera and canvas setup plus one object that carries the save
 * data, the sound source and the scene component. The component is given the save data here, and
 * the pictures and text are then laid out around the canvas centre.
 */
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
  // The clip is only assigned, not started, at this point.
  audio->clip = AudioClip::load(content::assetDir() + "/" + std::string(content::kIntroSoundPath));
  auto* scene = intro->addComponent<IntroScene>();
  scene->DataManager = data;

  UiKit::image("Logo", base.canvas, Place::at({0.5f, 0.5f}, {620.0f, 620.0f}, {0.0f, 140.0f}), "logo");
  // The logo reaches 170 below the centre (140 - 310) and this box starts at 200, leaving a gap of
  // 30.
  UiKit::label("Title", base.canvas, Place::at({0.5f, 0.5f}, {900.0f, 160.0f}, {0.0f, -280.0f}), "TwinPost", 120.0f,
               palette::kAccent, Alignment::Centre, true);
  UiKit::label("Tagline", base.canvas, Place::at({0.5f, 0.5f}, {1040.0f, 100.0f}, {0.0f, -400.0f}),
               "Find the twins. Grow your followers.", 48.0f, palette::kSoftInk, Alignment::Centre);
}

}  // namespace tp
