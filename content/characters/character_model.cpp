#include "content/characters/character_model.h"

#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/biped_pose.h"
#include "engine/gfx/blob_shadow.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/primitives.h"
#include "engine/runtime/runtime.h"

namespace tp {

namespace {

// Shared meshes: every character draws from the same few shapes.
struct Shapes {
  std::shared_ptr<Mesh> roundBody = Primitives::capsule(0.34f, 0.72f);
  std::shared_ptr<Mesh> tallBody = Primitives::capsule(0.27f, 0.86f);
  std::shared_ptr<Mesh> blockBody = Primitives::roundedBox({0.62f, 0.66f, 0.5f}, 0.16f);
  std::shared_ptr<Mesh> head = Primitives::sphere(0.3f, 24, 16);
  std::shared_ptr<Mesh> eye = Primitives::sphere(0.05f, 10, 8);
  std::shared_ptr<Mesh> cheek = Primitives::sphere(0.045f, 10, 8);
  std::shared_ptr<Mesh> limb = Primitives::capsule(0.085f, 0.36f, 12, 4);
  std::shared_ptr<Mesh> leg = Primitives::capsule(0.1f, 0.34f, 12, 4);
  std::shared_ptr<Mesh> hatBrim = Primitives::cylinder(0.34f, 0.04f, 24);
  std::shared_ptr<Mesh> hatTop = Primitives::cylinder(0.22f, 0.32f, 24);
  std::shared_ptr<Mesh> capDome = Primitives::sphere(0.31f, 20, 12);
  std::shared_ptr<Mesh> capPeak = Primitives::roundedBox({0.34f, 0.04f, 0.22f}, 0.02f);
  std::shared_ptr<Mesh> bowLobe = Primitives::sphere(0.11f, 12, 8);
  std::shared_ptr<Mesh> crownBand = Primitives::cylinder(0.2f, 0.12f, 20);
  std::shared_ptr<Mesh> crownPoint = Primitives::sphere(0.045f, 8, 6);
  std::shared_ptr<Mesh> earCup = Primitives::cylinder(0.1f, 0.08f, 16);
  std::shared_ptr<Mesh> band = Primitives::roundedBox({0.66f, 0.05f, 0.07f}, 0.02f);
  std::shared_ptr<Mesh> antennaStalk = Primitives::cylinder(0.02f, 0.26f, 8);
  std::shared_ptr<Mesh> antennaBall = Primitives::sphere(0.07f, 12, 8);
  std::shared_ptr<Mesh> pack = Primitives::roundedBox({0.42f, 0.46f, 0.2f}, 0.06f);
  std::shared_ptr<Mesh> scarf = Primitives::cylinder(0.3f, 0.1f, 20);
  std::shared_ptr<Mesh> scarfTail = Primitives::roundedBox({0.1f, 0.24f, 0.05f}, 0.02f);
};

const Shapes& shapes() {
  static const Shapes s;
  return s;
}

GameObject* part(const char* name, GameObject* parent, bool prefab, glm::vec3 at) {
  GameObject* go = prefab ? GameObject::createPrefab(name) : GameObject::create(name);
  go->transform().setParent(&parent->transform(), false);
  go->transform().setLocalPosition(at);
  return go;
}

GameObject* meshPart(const char* name, GameObject* parent, bool prefab, glm::vec3 at, std::shared_ptr<Mesh> mesh,
                     std::shared_ptr<Material> material) {
  GameObject* go = part(name, parent, prefab, at);
  go->addComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return go;
}

void addAccessory(const CharacterKind& kind, GameObject* head, bool prefab, const std::shared_ptr<Material>& accent,
                  const std::shared_ptr<Material>& body) {
  const Shapes& s = shapes();
  switch (kind.accessory) {
    case Accessory::TopHat:
      meshPart("HatBrim", head, prefab, {0, 0.25f, 0}, s.hatBrim, body);
      meshPart("HatTop", head, prefab, {0, 0.42f, 0}, s.hatTop, body);
      meshPart("HatBand", head, prefab, {0, 0.31f, 0}, Primitives::cylinder(0.225f, 0.06f, 24), accent);
      break;
    case Accessory::Cap: {
      GameObject* dome = meshPart("CapDome", head, prefab, {0, 0.1f, -0.01f}, s.capDome, accent);
      dome->transform().setLocalScale({1.0f, 0.62f, 1.0f});
      meshPart("CapPeak", head, prefab, {0, 0.14f, 0.3f}, s.capPeak, accent);
      break;
    }
    case Accessory::Bow:
      meshPart("BowL", head, prefab, {-0.11f, 0.3f, 0.05f}, s.bowLobe, accent);
      meshPart("BowR", head, prefab, {0.11f, 0.3f, 0.05f}, s.bowLobe, accent);
      meshPart("BowKnot", head, prefab, {0, 0.3f, 0.07f}, s.eye, accent);
      break;
    case Accessory::Crown: {
      auto gold = Material::lit(rgbHex(0xf9ca24));
      gold->specular = 0.6f;
      gold->shininess = 40.0f;
      meshPart("CrownBand", head, prefab, {0, 0.3f, 0}, s.crownBand, gold);
      for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / 5.0f;
        meshPart("CrownPoint", head, prefab, {0.19f * std::sin(a), 0.4f, 0.19f * std::cos(a)}, s.crownPoint, gold);
      }
      break;
    }
    case Accessory::Headphones: {
      meshPart("Band", head, prefab, {0, 0.31f, 0}, s.band, accent)->transform().setLocalScale({0.95f, 1, 1});
      GameObject* l = meshPart("CupL", head, prefab, {-0.3f, 0.02f, 0}, s.earCup, accent);
      l->transform().setLocalEulerAngles({0, 0, 90});
      GameObject* r = meshPart("CupR", head, prefab, {0.3f, 0.02f, 0}, s.earCup, accent);
      r->transform().setLocalEulerAngles({0, 0, 90});
      break;
    }
    case Accessory::Antenna:
      meshPart("Stalk", head, prefab, {0, 0.38f, 0}, s.antennaStalk, Material::lit(rgbHex(0x636e72)));
      meshPart("Ball", head, prefab, {0, 0.53f, 0}, s.antennaBall, accent);
      break;
    case Accessory::Backpack:
    case Accessory::Scarf:
      break;  // worn on the body
  }
}

}  // namespace

GameObject* CharacterModel::build(const CharacterKind& kind, bool prefab) {
  const Shapes& s = shapes();
  auto bodyMat = Material::lit(rgbHex(kind.bodyColour));
  auto skinMat = Material::lit(rgbHex(kind.skinColour));
  auto accentMat = Material::lit(rgbHex(kind.accentColour));
  auto eyeMat = Material::lit(rgbHex(0x2d2a32));
  eyeMat->specular = 0.9f;
  eyeMat->shininess = 60.0f;
  auto cheekMat = Material::lit(rgbHex(0xff8fa3));

  GameObject* root = prefab ? GameObject::createPrefab(kind.name) : GameObject::create(kind.name);

  const float legLength = 0.34f;
  float bodyHeight = 0.72f;
  std::shared_ptr<Mesh> bodyMesh = s.roundBody;
  float bodyHalfWidth = 0.34f;
  if (kind.shape == BodyShape::Tall) {
    bodyHeight = 0.86f;
    bodyMesh = s.tallBody;
    bodyHalfWidth = 0.27f;
  } else if (kind.shape == BodyShape::Block) {
    bodyHeight = 0.66f;
    bodyMesh = s.blockBody;
    bodyHalfWidth = 0.31f;
  }

  // Legs hang from the hips.
  for (auto [name, x] : {std::pair{"LegL", -0.13f}, std::pair{"LegR", 0.13f}}) {
    GameObject* leg = part(name, root, prefab, {x, legLength, 0});
    meshPart("Mesh", leg, prefab, {0, -legLength * 0.5f, 0}, s.leg, skinMat);
  }

  // The body's origin is at the hips.
  GameObject* body = part("Body", root, prefab, {0, legLength, 0});
  meshPart("Mesh", body, prefab, {0, bodyHeight * 0.5f, 0}, bodyMesh, bodyMat);

  for (auto [name, x] : {std::pair{"ArmL", -1.0f}, std::pair{"ArmR", 1.0f}}) {
    GameObject* arm = part(name, body, prefab, {x * (bodyHalfWidth + 0.04f), bodyHeight * 0.78f, 0});
    GameObject* m = meshPart("Mesh", arm, prefab, {0, -0.17f, 0}, s.limb, skinMat);
    m->transform().setLocalEulerAngles({0, 0, x * 8.0f});
  }

  const float headY = bodyHeight + 0.22f;
  GameObject* head = part("Head", body, prefab, {0, headY, 0});
  meshPart("Mesh", head, prefab, {0, 0, 0}, s.head, skinMat);
  meshPart("EyeL", head, prefab, {-0.1f, 0.03f, 0.26f}, s.eye, eyeMat);
  meshPart("EyeR", head, prefab, {0.1f, 0.03f, 0.26f}, s.eye, eyeMat);
  meshPart("CheekL", head, prefab, {-0.18f, -0.06f, 0.22f}, s.cheek, cheekMat)
      ->transform()
      .setLocalScale({1.2f, 0.7f, 0.6f});
  meshPart("CheekR", head, prefab, {0.18f, -0.06f, 0.22f}, s.cheek, cheekMat)
      ->transform()
      .setLocalScale({1.2f, 0.7f, 0.6f});
  addAccessory(kind, head, prefab, accentMat, bodyMat);

  if (kind.accessory == Accessory::Backpack) {
    meshPart("Backpack", body, prefab, {0, bodyHeight * 0.5f, -bodyHalfWidth - 0.06f}, s.pack, accentMat);
  } else if (kind.accessory == Accessory::Scarf) {
    meshPart("Scarf", body, prefab, {0, bodyHeight * 0.9f, 0}, s.scarf, accentMat)
        ->transform()
        .setLocalScale({bodyHalfWidth / 0.3f + 0.08f, 1, bodyHalfWidth / 0.3f + 0.08f});
    meshPart("ScarfTail", body, prefab, {0.12f, bodyHeight * 0.72f, bodyHalfWidth + 0.02f}, s.scarfTail, accentMat);
  }

  auto* anim = root->addComponent<Animator>();
  BipedPose::install(*anim);
  auto* shadow = root->addComponent<BlobShadow>();
  shadow->radius = 0.42f;
  shadow->opacity = 0.45f;
  return root;
}

}  // namespace tp
