/*
 * Assembles the common base of a scene and returns pointers to its parts, so a scene builder only
 * adds its own content. The physics callbacks look up the main camera afresh at every call, so
 * they can be installed before this scene's camera exists and hold no pointer to one that is later
 * replaced. When managers are wanted, a living game manager is reused, whereas the sound manager
 * is made anew each time. setSky is a separate step for afterwards, as it needs the finished
 * camera.
 */
#include "scenes/scene_setup.h"

#include "content/asset_catalog.h"
#include "content/characters/character_kind.h"
#include "core/camera_resolution.h"
#include "core/catalogues.h"
#include "core/data_mgr.h"
#include "core/game_layers.h"
#include "core/game_manager.h"
#include "core/screen_ratio_fix.h"
#include "core/sound_mgr.h"
#include "core/toast.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/screen_box.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "scenes/game_stage_table.h"
#include "scenes/layout/screens.h"

namespace tp {

namespace {

constexpr float kTouchReachMillimetres = 7.0f;
constexpr float kTouchReachShareOfWidth = 0.06f;

GameManager* buildGameManager(const std::string& assets) {
  GameObject* go = GameObject::create("GameManager");
  auto* data = go->addComponent<DataMgr>();
  auto* gm = go->addComponent<GameManager>();
  gm->DataManager = data;
  // Follower figures come from the stage table's row for that post, asked for with the same
  // character count as the stage's own builder, so catalogue and stage read the same row.
  fillCatalogues(*gm, assets, [](int post) { return gameStageTable().row(post, CharacterKinds::kCount).followers; });
  return gm;
}

SoundMgr* buildSoundManager(const std::string& assets, const SceneSetupDef& def) {
  auto clip = [&](std::string_view path) { return AudioClip::load(assets + "/" + std::string(path)); };
  GameObject* go = GameObject::create("SoundManager");
  auto* sound = go->addComponent<SoundMgr>();
  auto* music = go->addComponent<AudioSource>();
  music->loop = true;
  music->volume = 0.55f;
  // With an empty path the audio source is still added, but bgSound is not set and bgList gains no
  // entry.
  if (!def.music.empty()) {
    sound->bgSound = music;
    sound->bgList.push_back(clip(def.music));
  }
  // Clips are appended in index order, so effect i ends up at position i of its list; the same
  // holds for the voices below.
  for (int i = 0; i < content::kSoundEffectCount; ++i)
    sound->effectSoundList.push_back(clip(content::soundEffectPath(i)));
  for (int i = 0; i < content::kVoiceCount; ++i) sound->peopleSoundList.push_back(clip(content::voicePath(i)));
  sound->ButtonClick = clip(content::kButtonClickPath);
  return sound;
}

}  // namespace

SceneSetup buildSceneSetup(Runtime& rt, const SceneSetupDef& def) {
  GameLayers::define();
  Toast::setMaker(buildToast);
  PhysicsWorld& physics = rt.system<PhysicsWorld>();
  physics.setScreenRayProvider([](glm::vec2 p) -> std::optional<Ray> {
    if (Camera* c = Camera::main()) return c->ScreenPointToRay(p);
    return std::nullopt;
  });
  // A press near a character takes it: 7 mm around the finger, the reach of a
  // fingertip (44 points on a phone), or 6 % of the picture's width where the
  // display does not say its size.
  physics.setNearPressView({
      .radius = [&rt] {
        const Camera* c = Camera::main();
        // Without a main camera the radius is zero. The lambda keeps a reference to the runtime,
        // which must therefore outlive the physics world's use of it.
        return c ? touchRadiusPixels(rt.screenDpi(), *c, kTouchReachMillimetres, kTouchReachShareOfWidth) : 0.0f;
      },
      .centreOf = [](const GameObject& object, glm::vec2 press, float radius) -> std::optional<glm::vec3> {
        const Camera* c = Camera::main();
        if (!c) return std::nullopt;
        return silhouetteCentreNear(object, *c, press, radius);
      },
  });

  SceneSetup out;
  if (def.managers) {
    const std::string assets = content::assetDir();
    // The manager lives across loads: a later scene makes none of its own.
    out.gameManager = GameManager::Instance();
    if (!out.gameManager) out.gameManager = buildGameManager(assets);
    out.sound = buildSoundManager(assets, def);
  }

  GameObject* cameraObject = GameObject::create("Main Camera");
  cameraObject->setTag("MainCamera");
  out.camera = cameraObject->addComponent<Camera>();
  if (def.fit == ScreenFit::RatioFix) cameraObject->addComponent<ScreenRatioFix>();
  if (def.fit == ScreenFit::CameraResolution) cameraObject->addComponent<CameraResolution>();

  RectTransform* canvas = RectTransform::create("Canvas");
  canvas->gameObject()->addComponent<Canvas>();
  out.canvas = &canvas->transform();
  return out;
}

void setSky(Runtime& rt, Camera* cam, const SkyDef& def) {
  Lighting& light = rt.system<Renderer>().lighting();
  // The default sun has a length of about 1.15 and becomes roughly (0.30, -0.87, 0.39). A zero
  // vector has no direction to keep, so at least one component must be non-zero.
  light.direction = glm::normalize(def.sun);
  light.fogColour = def.colour;
  light.fogStart = def.fogStart;
  light.fogEnd = def.fogEnd;
  cam->backgroundColour = glm::vec4(def.colour, 1.0f);
}

}  // namespace tp
