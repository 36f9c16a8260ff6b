/*
 * Builds a small lit stage with one character and an overlay of title, follower counter and hidden
 * banner, then hands the moving parts to components. The shared setup comes first because the set
 * needs its camera and the labels need its canvas. DummyADUI holds the counter's text, while
 * DummyAD sits on the character and holds its animator, the banner and the phase lengths. The
 * builder itself advances nothing; it creates objects and fills in references.
 */
#include "scenes/promo_scene.h"

#include "content/asset_catalog.h"
#include "content/characters/character_kind.h"
#include "content/characters/character_model.h"
#include "engine/anim/animator.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/primitives.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/dummy_ad.h"
#include "menu/promo_pose.h"
#include "scenes/scene_setup.h"
#include "scenes/ui_kit.h"

namespace tp {

namespace {

// The six phase lengths: a walk in, the greeting, the clap, a slide back, the
// cheer with its crowd voice, and the exit.
const std::vector<float> kPhaseSeconds = {1.2f, 1.6f, 1.4f, 1.0f, 1.6f, 1.2f};

void buildSet(Runtime& rt, Camera* cam) {
  setSky(rt, cam, {.sun = {0.3f, -1.0f, 0.5f}, .colour = {1.0f, 0.88f, 0.93f}, .fogStart = 14.0f, .fogEnd = 30.0f});
  cam->fieldOfView = 40.0f;
  // The camera sits 6.5 units in front of the origin and tilts 8 degrees down, so its centre line
  // drops about 0.9 on the way and crosses z = 0 at a height near 0.7.
  cam->transform().setPosition({0.0f, 1.6f, -6.5f});
  cam->transform().setEulerAngles({8.0f, 0.0f, 0.0f});

  GameObject* floor = GameObject::create("Floor");
  floor->addComponent<MeshRenderer>(Primitives::plane(20.0f, 20.0f), Material::lit(rgbHex(0xfff4e6)));
  GameObject* tiles = GameObject::create("Tiles");
  // Lifted 0.002 above the floor, since two surfaces at the same height would flicker as they
  // compete for depth.
  tiles->transform().setPosition({0.0f, 0.002f, 0.0f});
  tiles->addComponent<MeshRenderer>(Primitives::checkerTiles(20.0f, 20.0f, 8, 8), Material::lit(rgbHex(0xffd9e4)));
}

}  // namespace

void buildPromoScene(Runtime& rt) {
  const SceneSetup base = buildSceneSetup(rt, {.music = std::string(content::kMainMusicPath)});
  buildSet(rt, base.camera);

  // The character starts off to the left and walks in during the first phase.
  GameObject* star = CharacterModel::build(CharacterKinds::get(3), /*prefab=*/false);
  star->setName("DummyAD");
  star->transform().setPosition({-2.2f, 0.0f, 0.0f});
  // A half turn about y points the character's forward axis at the camera, which stands on the
  // negative z side.
  star->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
  auto* anim = star->getComponent<Animator>();
  PromoPose::install(*anim);

  Transform* canvas = base.canvas;
  UiKit::label("Title", canvas, Place::at({0.5f, 1.0f}, {1000.0f, 140.0f}, {0.0f, -120.0f}), "TwinPost", 110.0f,
               palette::kAccent, Alignment::Centre, true);
  Image* badge =
      UiKit::image("Counter", canvas, Place::at({0.5f, 1.0f}, {700.0f, 220.0f}, {0.0f, -300.0f}), "panel_white");
  UiKit::image("Icon", &badge->transform(), Place::at({0.0f, 0.5f}, {110.0f, 110.0f}, {50.0f, 0.0f}), "icon_follower",
               palette::kAccent);
  Text* counter = UiKit::label("text", &badge->transform(), Place::at({0.0f, 0.5f}, {480.0f, 120.0f}, {190.0f, 20.0f}),
                               "3120", 96.0f, palette::kInk, Alignment::Left, true);
  UiKit::label("Caption", &badge->transform(), Place::at({0.0f, 0.5f}, {480.0f, 60.0f}, {190.0f, -60.0f}), "followers",
               40.0f, palette::kSoftInk, Alignment::Left);
  auto* ui = badge->gameObject()->addComponent<DummyADUI>();
  ui->text = counter;

  Image* intro =
      UiKit::image("intro", canvas, Place::at({0.5f, 0.0f}, {940.0f, 220.0f}, {0.0f, 160.0f}), "panel_white");
  UiKit::label("Label", &intro->transform(), Place::fill(30.0f, 20.0f, 30.0f, 20.0f), "Find the twins!", 80.0f,
               palette::kAccent, Alignment::Centre, true);
  intro->gameObject()->setActive(false);

  auto* show = star->addComponent<DummyAD>();
  // The six lengths add up to 8 seconds; the clap, third in the list, comes after 1.2 + 1.6 = 2.8
  // seconds of walk and greeting.
  show->animationSpeeds = kPhaseSeconds;
  show->anime = anim;
  show->intro = intro->gameObject();
}

}  // namespace tp
