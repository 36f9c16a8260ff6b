/*
 * Turns a kind's shapes and colours into a tree of game objects with meshes, materials, an
 * animator and a contact shadow. The body and head frames give the measurements, the layer lists
 * give merged meshes, and a palette made for that one build turns a layer's paint into a material.
 * Parents come before children: character, Figure, legs and Body, then arms and Head under Body.
 * Meshes and fixed paints are shared between characters, while the kind's own colours are made
 * anew for each build.
 */
#include "content/characters/character_model.h"

#include <memory>
#include <utility>

#include "content/characters/character_parts.h"
#include "engine/anim/animator.h"
#include "engine/anim/biped_pose.h"
#include "engine/gfx/blob_shadow.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/runtime/runtime.h"

namespace tp {

namespace {

// Every part of a character has a dark rim along its outline and little of
// the scene's light rim, so that a character stands out from the pale floor
// by its shape, whatever its colours.
constexpr float kOutline = 0.75f;
constexpr float kRimLight = 0.35f;

std::shared_ptr<Material> characterPaint(glm::vec4 colour) {
  auto m = Material::lit(colour);
  m->outline = kOutline;
  m->rim = kRimLight;
  return m;
}

// The fixed paints, shared by every character.
std::shared_ptr<Material> fixedPaint(Paint paint) {
  // Called once for each static below, on the first call of fixedPaint, whichever paint was asked
  // for. Later calls hand out the same Material objects, so changing a returned one would change
  // it on characters already built.
  auto make = [](unsigned hex, float specular, float shininess) {
    auto m = characterPaint(rgbHex(hex));
    m->specular = specular;
    m->shininess = shininess;
    return m;
  };
  static const std::shared_ptr<Material> white = make(0xffffff, 0.18f, 20.0f);
  static const std::shared_ptr<Material> ink = make(0x2d2a32, 0.9f, 60.0f);
  static const std::shared_ptr<Material> blush = make(0xff8fa3, 0.18f, 20.0f);
  static const std::shared_ptr<Material> gold = make(0xf9ca24, 0.6f, 40.0f);
  static const std::shared_ptr<Material> steel = make(0x8395a7, 0.5f, 40.0f);
  static const std::shared_ptr<Material> ivory = make(0xfff3d6, 0.3f, 30.0f);
  static const std::shared_ptr<Material> sun = make(0xffb703, 0.18f, 20.0f);
  switch (paint) {
    case Paint::Ink:
      return ink;
    case Paint::Blush:
      return blush;
    case Paint::Gold:
      return gold;
    case Paint::Steel:
      return steel;
    case Paint::Ivory:
      return ivory;
    case Paint::Sun:
      return sun;
    // White lands here. Body, Skin, Accent and Gear would too, but Palette::of handles those four
    // before it comes to this function.
    default:
      return white;
  }
}

// The materials of one kind, one per paint it uses.
struct Palette {
  std::shared_ptr<Material> body, skin, accent, gear;

  // Makes all four materials up front, even the gear colour of a kind that carries nothing.
  explicit Palette(const CharacterKind& kind)
      : body(characterPaint(rgbHex(kind.bodyColour))),
        skin(characterPaint(rgbHex(kind.skinColour))),
        accent(characterPaint(rgbHex(kind.accentColour))),
        gear(characterPaint(rgbHex(kind.gearColour))) {}

  std::shared_ptr<Material> of(const Layer& layer) const {
    std::shared_ptr<Material> m;
    switch (layer.paint) {
      case Paint::Body:
        m = body;
        break;
      case Paint::Skin:
        m = skin;
        break;
      case Paint::Accent:
        m = accent;
        break;
      case Paint::Gear:
        m = gear;
        break;
      default:
        m = fixedPaint(layer.paint);
        break;
    }
    if (layer.glow <= 0.0f) return m;
    // The material may be in use on other layers or other characters, so the glow goes on a copy.
    // The halo asks for 0.35: its copy emits 0.35 of the gold colour, while the crown's gold is
    // left as it was.
    auto glowing = std::make_shared<Material>(*m);
    glowing->emission = glm::vec3(m->colour) * layer.glow;
    return glowing;
  }
};

GameObject* part(const std::string& name, GameObject* parent, bool prefab, glm::vec3 at) {
  GameObject* go = prefab ? GameObject::createPrefab(name) : GameObject::create(name);
  go->transform().setParent(&parent->transform(), false);
  go->transform().setLocalPosition(at);
  return go;
}

// The scale goes on the mesh object, which gets no children here. A stretched leg or a widened
// head therefore does not distort anything hung from the joint above it.
GameObject* meshPart(const std::string& name, GameObject* parent, bool prefab, glm::vec3 at, std::shared_ptr<Mesh> mesh,
                     std::shared_ptr<Material> material, glm::vec3 scale = glm::vec3(1.0f)) {
  GameObject* go = part(name, parent, prefab, at);
  go->transform().setLocalScale(scale);
  go->addComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return go;
}

void addLayers(const std::vector<Layer>& layers, GameObject* parent, bool prefab, const Palette& palette,
               glm::vec3 scale) {
  // Layers sit at the parent's origin because their offsets are already merged into the mesh. The
  // scale thus moves pieces as well as resizing them: a hat brim at height 0.27 comes down to
  // about 0.24 on the wide head, whose scale is 0.88.
  for (const Layer& l : layers) meshPart(l.name, parent, prefab, {0, 0, 0}, l.mesh, palette.of(l), scale);
}

}  // namespace

GameObject* CharacterModel::build(const CharacterKind& kind, bool prefab, float size) {
  const BodyFrame& frame = bodyFrame(kind.shape);
  const HeadFrame& headShape = headFrame(kind.head);
  const Palette palette(kind);

  GameObject* character = prefab ? GameObject::createPrefab(kind.name) : GameObject::create(kind.name);
  GameObject* root = part("Figure", character, prefab, {0, 0, 0});
  root->transform().setLocalScale(glm::vec3(size));

  // Legs hang from the hips.
  const float legs = frame.legLength;
  for (auto [name, x] : {std::pair{"LegL", -1.0f}, std::pair{"LegR", 1.0f}}) {
    GameObject* leg = part(name, root, prefab, {x * frame.legSpread, legs, 0});
    // The leg mesh is 0.34 tall, so this stretch makes it exactly as long as the hips are high:
    // 0.44 / 0.34, about 1.29, for the tall body. Centred half a leg below the hip, it ends at
    // height 0.
    meshPart("Mesh", leg, prefab, {0, -legs * 0.5f, 0}, legMesh(), palette.skin, {1.0f, legs / 0.34f, 1.0f});
  }

  // The body's origin is at the hips.
  GameObject* body = part("Body", root, prefab, {0, legs, 0});
  meshPart("Mesh", body, prefab, {0, frame.meshY, 0}, frame.mesh, palette.body);

  for (auto [name, x] : {std::pair{"ArmL", -1.0f}, std::pair{"ArmR", 1.0f}}) {
    GameObject* arm = part(name, body, prefab, {x * frame.shoulderX(), frame.armY, 0});
    GameObject* m = meshPart("Mesh", arm, prefab, {0, -0.17f * frame.armLength, 0}, armMesh(), palette.skin,
                             {1.0f, frame.armLength, 1.0f});
    // The tilt turns the mesh and leaves the arm joint unturned. The sign of x mirrors it, so that
    // both arms lean outwards.
    m->transform().setLocalEulerAngles({0, 0, x * frame.armTilt});
  }

  GameObject* head = part("Head", body, prefab, {0, frame.headY(), 0});
  meshPart("Mesh", head, prefab, {0, 0, 0}, headShape.mesh, palette.skin, headShape.meshScale);
  addLayers({eyesLayer(), cheeksLayer()}, head, prefab, palette, headShape.faceScale);
  addLayers(headwearLayers(kind.headwear), head, prefab, palette, headShape.hatScale);
  // Gear hangs from Body and not from an arm, so even a held balloon or flag does not follow a
  // moving arm joint.
  addLayers(gearLayers(kind.gear, kind.shape), body, prefab, palette, glm::vec3(1.0f));

  auto* anim = character->addComponent<Animator>();
  BipedPoseDef pose;
  pose.strideLength *= size;  // longer legs cover more ground a step
  BipedPose::install(*anim, pose);
  // A contact shadow dark enough to ground the character on the pale checker.
  auto* shadow = character->addComponent<BlobShadow>();
  // The shadow belongs to the character, above the scaled Figure, so size has to be multiplied in
  // here.
  shadow->radius = frame.shadowRadius * size;
  shadow->opacity = 0.62f;
  return character;
}

// Adds up the same chain of offsets that build uses: ground to hips, hips to head centre, head
// centre to its top. A change to that chain in build must be made here too.
float CharacterModel::heightOf(const CharacterKind& kind) {
  const BodyFrame& frame = bodyFrame(kind.shape);
  return frame.legLength + frame.headY() + headFrame(kind.head).top;
}

}  // namespace tp
