/*
 * Lays out a contact sheet of the game's art in one scene: the character models in 3D above, the
 * flat pictures on the canvas below. The camera is confined to the upper part of the screen, and
 * the sheets start far enough down to stay clear of it. Each sheet is a titled grid from sheet(),
 * filled by picture() from a catalogue, except the interface sprites, which are read from the
 * manifest by name.
 */
#include "scenes/gallery_scene.h"

#include <nlohmann/json.hpp>

#include "content/asset_catalog.h"
#include "content/characters/character_model.h"
#include "core/image_data.h"
#include "core/picture_sprite.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/primitives.h"
#include "engine/gfx/renderer.h"
#include "engine/runtime/files.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/scene_setup.h"
#include "scenes/ui_kit.h"

namespace tp {

namespace {

// A titled grid of pictures, top edge at `top` reference pixels below the canvas top.
Transform* sheet(Transform* canvas, const std::string& title, float top, float height, glm::vec2 cell) {
  UiKit::label(title + "Title", canvas, Place::at({0.0f, 1.0f}, {1000.0f, 40.0f}, {40.0f, -top}), title, 30.0f,
               palette::kWhite, Alignment::Left, true);
  // The grid starts 42 below the title's top: the title's height of 40 and a gap of 2. A caller
  // has to leave room for both, so a sheet at 860 with height 80 ends at 982, before the next one
  // at 996.
  RectTransform* grid =
      UiKit::element(title, canvas, Place::at({0.0f, 1.0f}, {1000.0f, height}, {40.0f, -top - 42.0f}));
  auto* layout = grid->gameObject()->addComponent<GridLayoutGroup>();
  layout->cellSize = cell;
  layout->spacing = {8.0f, 8.0f};
  return &grid->transform();
}

void picture(Transform* grid, const Picture& p) {
  // The default place is enough, because the grid's layout group sets the position and size of its
  // children.
  RectTransform* rt = UiKit::element("Picture", grid, Place{});
  auto* img = rt->gameObject()->addComponent<Image>();
  img->sprite = spriteOf(p);
  img->preserveAspect = true;
}

}  // namespace

void buildGalleryScene(Runtime& runtime) {
  runtime.system<Renderer>();
  const SceneSetup base = buildSceneSetup(runtime, {.managers = false, .fit = ScreenFit::None});

  // Every character kind, as a class photo: rows of eight on steps, the first
  // kinds at the top, in the upper part of the sheet.
  constexpr int kPerRow = 8;
  constexpr float kSpacing = 1.3f, kRise = 1.5f, kTread = 1.4f;
  // Rounds up, so a last row that is only partly filled still counts: 20 kinds give 27 / 8 = 3
  // rows.
  const int rows = (CharacterKinds::kCount + kPerRow - 1) / kPerRow;
  Camera* cam = base.camera;
  cam->fieldOfView = 20.0f;
  // The view starts at 0.56 of the screen height and takes the remaining 0.44, which leaves the
  // lower part to the sheets.
  cam->rect = {0.0f, 0.56f, 1.0f, 0.44f};
  // Looking slightly down at the middle of the steps.
  const glm::vec3 middle{0.0f, (rows - 1) * kRise * 0.5f + 0.75f, (rows - 1) * kTread * 0.5f};
  const float pitch = 8.0f, distance = 28.0f;
  cam->transform().setEulerAngles({pitch, 0.0f, 0.0f});
  // Backing away along the view direction keeps the middle of the steps in the centre of the view.
  // The angles have to be set first, since forward() follows from them.
  cam->transform().setPosition(middle - cam->transform().forward() * distance);
  GameObject* floor = GameObject::create("Floor");
  floor->addComponent<MeshRenderer>(Primitives::plane(40.0f, 40.0f), Material::lit(rgbHex(0xfff4e6)));
  auto stepLook = Material::lit(rgbHex(0xffe2c6));
  // Level 0 is the floor itself, so the boxes start at 1. Each is placed at half its height to
  // stand on the floor: at level 2 the box is 3.0 tall, its centre is at 1.5 and its top at 3.0,
  // where the characters of that level are put.
  for (int level = 1; level < rows; ++level) {
    GameObject* step = GameObject::create("Step");
    step->transform().setPosition({0.0f, level * kRise * 0.5f, level * kTread});
    step->addComponent<MeshRenderer>(Primitives::box({kPerRow * kSpacing + 0.6f, level * kRise, kTread}), stepLook);
  }
  for (int n = 0; n < CharacterKinds::kCount; ++n) {
    GameObject* person = CharacterModel::build(CharacterKinds::get(n), false);
    // The first kinds get the highest level. With 3 rows, kind 0 stands on level 2 and kind 19 on
    // level 0.
    const int level = rows - 1 - n / kPerRow;  // 0 at the front
    // Centres a full row on x = 0: columns 0 and 7 land at -4.55 and 4.55. A partly filled row
    // keeps these columns and so starts at the left.
    const float x = (static_cast<float>(n % kPerRow) - (kPerRow - 1) * 0.5f) * kSpacing;
    person->transform().setPosition({x, level * kRise, level * kTread});
    person->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
  }

  // Every picture in the lower part: profiles, posts (baked, then composed), comments, UI sprites.
  Transform* canvas = base.canvas;
  const std::string assets = content::assetDir();

  Transform* profiles = sheet(canvas, "Profile pictures", 860.0f, 80.0f, {74.0f, 74.0f});
  const auto profileCatalogue = ImageData::fromManifest(assets, "profile_pictures");
  for (const Picture& p : profileCatalogue->images) picture(profiles, p);

  Transform* posts = sheet(canvas, "Posts", 996.0f, 440.0f, {100.0f, 100.0f});
  const auto postCatalogue = ImageData::fromManifest(assets, "post_pictures");
  for (const Picture& p : postCatalogue->images) picture(posts, p);
  // Six further indexes, starting at the baked count, are built by hand instead of being taken
  // from the catalogue, so the sheet also shows composed posts.
  for (long long n = content::kBakedPostPictureCount; n < content::kBakedPostPictureCount + 6; ++n) {
    picture(posts, Picture{"", n});
  }

  Transform* comments = sheet(canvas, "Comments", 1486.0f, 256.0f, {240.0f, 56.0f});
  const auto commentCatalogue = ImageData::fromManifest(assets, "comment_pictures");
  for (const Picture& p : commentCatalogue->images) picture(comments, p);

  Transform* sprites = sheet(canvas, "Interface", 1792.0f, 84.0f, {36.0f, 36.0f});
  const auto manifest = nlohmann::json::parse(Files::readText(assets + "/" + std::string(content::kManifestPath)));
  // at() throws when the manifest has no "ui" entry, so a broken manifest stops the build here
  // instead of leaving an empty sheet.
  for (const auto& [name, entry] : manifest.at("ui").items()) {
    if (name == "white" || name == "overlay_dim") continue;
    RectTransform* rt = UiKit::element(name, sprites, Place{});
    auto* img = rt->gameObject()->addComponent<Image>();
    img->sprite = UiKit::sprite(name);
    img->preserveAspect = true;
    // An entry without a "tint" flag counts as untinted and is drawn in white, which leaves its
    // own colours unchanged.
    img->color = entry.value("tint", false) ? palette::kAccent : palette::kWhite;
  }
}

}  // namespace tp
