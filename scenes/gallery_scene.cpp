#include "scenes/gallery_scene.h"

#include "content/characters/character_model.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/primitives.h"
#include "engine/gfx/renderer.h"
#include "engine/runtime/runtime.h"

namespace tp {

void buildGalleryScene(Runtime& runtime) {
  runtime.system<Renderer>();

  GameObject* camera = GameObject::create("Main Camera");
  camera->setTag("MainCamera");
  auto* cam = camera->addComponent<Camera>();
  cam->fieldOfView = 40.0f;
  camera->transform().setPosition({0.0f, 9.0f, -12.0f});
  camera->transform().setEulerAngles({32.0f, 0.0f, 0.0f});

  GameObject* floor = GameObject::create("Floor");
  floor->addComponent<MeshRenderer>(Primitives::plane(14.0f, 14.0f), Material::lit(rgbHex(0xf3e9dc)));

  // Four rows of six kinds, facing the camera.
  const int perRow = 6;
  for (int n = 0; n < CharacterKinds::kCount; ++n) {
    GameObject* person = CharacterModel::build(CharacterKinds::get(n), false);
    const int row = n / perRow;
    const int col = n % perRow;
    person->transform().setPosition({(static_cast<float>(col) - 2.5f) * 1.3f, 0.0f, static_cast<float>(row) * 1.6f - 2.0f});
    person->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
  }
}

}  // namespace tp
