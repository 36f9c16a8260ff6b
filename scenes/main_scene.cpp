#include "scenes/main_scene.h"

#include "content/asset_catalog.h"
#include "content/characters/character_kind.h"
#include "content/characters/character_model.h"
#include "core/camera_move.h"
#include "core/debug_script.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/camera_path_player.h"
#include "engine/gfx/dissolve_effect.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/primitives.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "menu/scene_mgr.h"
#include "menu/ui_main_menu.h"
#include "menu/ui_option.h"
#include "menu/ui_post_view.h"
#include "menu/ui_profile.h"
#include "menu/ui_reset_question.h"
#include "menu/ui_start_plat.h"
#include "scenes/layout/screens.h"
#include "scenes/scene_setup.h"

namespace tp {

namespace {

// The intro panel: a short hold, then its fade; the panel's own fade runs over
// the same time, so it clears smoothly and the main panel follows it.
constexpr float kIntroDelay = 0.5f;
constexpr float kIntroFade = 2.0f;
// The opening flight, within the five seconds the shot gives it.
constexpr float kFlightSeconds = 4.8f;

void buildBackdrop(Runtime& rt, Camera* cam) {
  setSky(rt, cam, {});
  cam->fieldOfView = 45.0f;

  GameObject* floor = GameObject::create("Floor");
  floor->addComponent<MeshRenderer>(Primitives::plane(30.0f, 30.0f), Material::lit(rgbHex(0xfff4e6)));
  GameObject* tiles = GameObject::create("Tiles");
  tiles->transform().setPosition({0.0f, 0.002f, 0.0f});
  tiles->addComponent<MeshRenderer>(Primitives::checkerTiles(30.0f, 30.0f, 10, 10), Material::lit(rgbHex(0xffe2c6)));
}

// Twins side by side in a loose crowd ahead of the low camera.
GameObject* buildDummyPeople() {
  GameObject* crowd = GameObject::create("DummyPeople");
  auto* dissolve = crowd->addComponent<DissolveEffect>();
  dissolve->duration = 3.0f;
  dissolve->setEnabled(false);
  constexpr int kPairs = 6;
  for (int i = 0; i < kPairs * 2; ++i) {
    const CharacterKind& kind = CharacterKinds::get((i / 2) % CharacterKinds::kCount);
    GameObject* person = CharacterModel::build(kind, /*prefab=*/false);
    person->transform().setParent(&crowd->transform(), false);
    const float row = static_cast<float>(i / 4);
    const float column = static_cast<float>(i % 4) - 1.5f;
    person->transform().setPosition({column * 1.4f + row * 0.5f, 0.0f, 11.0f + row * 1.8f});
    person->transform().setEulerAngles({0.0f, 180.0f + column * 12.0f, 0.0f});
  }
  return crowd;
}

// The flight from the low start pose over the crowd to the high end pose.
void buildOpeningShot(Camera* cam, GameObject* crowd, GameObject* overlay) {
  GameObject* shot = GameObject::create("CameraMove");
  auto* path = shot->addComponent<CameraPathPlayer>();
  path->target = cam->gameObject();
  path->duration = kFlightSeconds;
  path->ease = Ease::InOutQuad;
  path->points = {
      {CameraMove::kStartPosition, CameraMove::kStartRotation},
      {{3.5f, 3.0f, 2.0f}, {8.0f, -20.0f, 0.0f}},
      {{2.0f, 5.5f, -6.0f}, {18.0f, -8.0f, 0.0f}},
      {CameraMove::kEndPosition, CameraMove::kEndRotation},
  };
  path->setEnabled(false);
  auto* move = shot->addComponent<CameraMove>();
  move->cameraMove = shot;
  move->mainCamera = cam->gameObject();
  move->dummyPeople = crowd;
  move->introUI = overlay;
}

}  // namespace

void buildMainScene(Runtime& rt, const MainSceneDef& def) {
  const SceneSetup base = buildSceneSetup(rt, {.music = std::string(content::kMainMusicPath)});
  buildBackdrop(rt, base.camera);
  const bool firstEntry = SceneMgr::isIntro;
  if (firstEntry) {
    GameObject* crowd = buildDummyPeople();
    GameObject* overlay = buildIntroOverlay(base.canvas);
    buildOpeningShot(base.camera, crowd, overlay);
  } else {
    // The pose the opening shot ends in.
    base.camera->transform().setPosition(CameraMove::kEndPosition);
    base.camera->transform().setEulerAngles(CameraMove::kEndRotation);
  }

  auto* flow = GameObject::create("SceneMgr")->addComponent<SceneMgr>();
  flow->delayTime = kIntroDelay;
  flow->fadeTime = kIntroFade;

  // Screens, back to front; the intro panel covers them all.
  UI_MainMenu* menu = buildUiMainMenu(base.canvas, def.debug);
  menu->platStartUI = buildUiStartPlat(base.canvas, "platStartUI");
  UI_Option* option = buildUiOption(base.canvas);
  option->Credit = buildUiCredit(base.canvas);
  UI_ResetQuestion* reset = buildResetQuestion(base.canvas);
  reset->mainMenu = menu;
  reset->optionUI = option->gameObject();
  option->resetQuestion = reset->gameObject();
  menu->optionUI = option;
  menu->profileUI = buildUiProfile(base.canvas);
  if (auto* gallery = menu->gameObject()->getComponentInChildren<UI_MainMenu_Posts>(true)) {
    gallery->postView = buildUiPostView(base.canvas);
  }
  menu->debugUI = buildDebugUi(base.canvas)->gameObject();
  GameObject* introPanel = buildIntroPanel(base.canvas, kIntroFade);

  flow->IntroPanel = introPanel;
  flow->MainPanel = menu->gameObject();
}

}  // namespace tp
