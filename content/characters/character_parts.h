#pragma once
// The pieces a character is made of, before they become scene objects: the
// frame of each body and head shape, and the layers of every headwear and
// gear. A layer is one mesh in one paint, so one draw; its mesh is merged from
// primitives once and shared by every kind that wears it.
//
// Head layers are drawn in the space of a round head of radius 0.3 centred on
// the origin (top at y 0.3, face towards +z) and placed under the head scaled
// by its hatScale; body layers are drawn in the body's space (origin at the
// hips) for the body shape they are asked for.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/characters/character_kind.h"

namespace tp {

class Mesh;

// Where a layer takes its colour from: the kind's palette or a fixed paint.
enum class Paint { Body, Skin, Accent, Gear, White, Ink, Blush, Gold, Steel, Ivory, Sun };

struct Layer {
  std::string name;  // the part's object name
  Paint paint = Paint::Accent;
  std::shared_ptr<Mesh> mesh;
  float glow = 0.0f;  // share of the colour added as emission
};

struct BodyFrame {
  BodyShape shape = BodyShape::Round;
  std::shared_ptr<Mesh> mesh;  // centred at meshY above the hips
  float meshY = 0.36f;
  float legLength = 0.34f;  // feet to hips
  float legSpread = 0.13f;  // hips' half distance
  float height = 0.72f;     // hips to the top of the body
  float armY = 0.56f;       // shoulders above the hips
  float armLength = 1.0f;   // arm scale
  float armTilt = 8.0f;     // degrees the arms hang away from the body
  float headGap = 0.22f;    // top of the body to the head's centre
  float shadowRadius = 0.42f;

  // Half width and half depth of the body at height y above the hips.
  float halfWidthAt(float y) const;
  float halfDepthAt(float y) const;
  float shoulderX() const { return halfWidthAt(armY) + 0.04f; }
  float headY() const { return height + headGap; }
  // The right hand (+x) at rest, in body space.
  glm::vec3 hand() const;
};

struct HeadFrame {
  std::shared_ptr<Mesh> mesh;
  glm::vec3 meshScale{1.0f};
  glm::vec3 hatScale{1.0f};   // head layers and the round head's space
  glm::vec3 faceScale{1.0f};  // eyes and cheeks
  float top = 0.3f;           // the crown above the head's centre
};

const BodyFrame& bodyFrame(BodyShape shape);
const HeadFrame& headFrame(HeadShape shape);

// Eyes and cheeks, one mesh each, in the round head's space.
const Layer& eyesLayer();
const Layer& cheeksLayer();
// Limbs: a leg hanging down from its hip, an arm from its shoulder, both along -y.
const std::shared_ptr<Mesh>& legMesh();
const std::shared_ptr<Mesh>& armMesh();

const std::vector<Layer>& headwearLayers(Headwear headwear);
const std::vector<Layer>& gearLayers(Gear gear, BodyShape shape);

}  // namespace tp
