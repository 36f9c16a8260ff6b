/*
 * Models the parts of a character from simple solids and keeps the results for reuse. Small
 * builders make lists of pieces, each with a place, turn and scale, and merge those of one paint
 * into one layer mesh. Headwear and faces are modelled on a round head of radius 0.3 centred on
 * the origin, and the head frame's scales fit them to other heads. Gear is modelled with the hips
 * at the origin and measured against the body it goes on. The public functions build on first
 * request and then return references to the same stored objects.
 */
#include "content/characters/character_parts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "content/characters/shape_kit.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/primitives.h"
#include "engine/runtime/transform.h"

namespace tp {

namespace {

using V = glm::vec3;
using Pieces = std::vector<ShapePiece>;

// A full turn in radians, for the sines and cosines that space pieces round a circle. The turns
// given to pieces are in degrees.
constexpr float kTau = 6.2831853f;

// The second count is two thirds of the first in whole numbers, and at least 6: 16 segments give
// 10, while 8 would give 5 and is raised to 6.
std::shared_ptr<Mesh> sphere(float r, int segments = 16) {
  return Primitives::sphere(r, segments, std::max(6, segments * 2 / 3));
}
std::shared_ptr<Mesh> cylinder(float r, float h, int segments = 16) {
  return Primitives::cylinder(r, h, segments);
}
std::shared_ptr<Mesh> capsule(float r, float h, int segments = 12) {
  return Primitives::capsule(r, h, segments, 4);
}
std::shared_ptr<Mesh> cone(float r, float h, int segments = 16) {
  return Primitives::cone(r, h, segments);
}
std::shared_ptr<Mesh> box(V size, float r) {
  return Primitives::roundedBox(size, r, 2);
}
std::shared_ptr<Mesh> ring(float major, float minor) {
  return Primitives::torus(major, minor, 24, 8);
}

// Pieces merged here share one mesh and one paint, so anything in two colours needs two layers, as
// the top hat and its band do.
Layer layer(std::string name, Paint paint, const Pieces& pieces, float glow = 0.0f) {
  return Layer{std::move(name), paint, ShapeKit::merge(pieces), glow};
}

// The point `v` of a piece turned by `euler` and moved to `at`.
V turned(V at, V euler, V v) {
  // Finds where something fixed to a tilted piece ends up. The party hat leans by -10 degrees
  // about z, so a point 0.25 up its axis moves by about (0.043, 0.246), and the pompom stays on
  // the tip.
  return at + Transform::fromEuler(euler) * v;
}

// A stick of the given radius from a to b.
ShapePiece stick(V a, V b, float radius) {
  const V d = b - a;
  const float length = glm::length(d);
  // The cylinder stands along y, so this is the turn that takes y to the stick's direction. The
  // points a and b must differ, because the direction is divided by their distance. The result
  // becomes Euler angles, the form a piece holds, and the midpoint is used because the cylinder is
  // centred on its own origin.
  const glm::quat q(V(0.0f, 1.0f, 0.0f), d / length);
  return {cylinder(radius, length, 8), (a + b) * 0.5f, Transform::toEuler(q)};
}

// A pair of pieces mirrored across x = 0: `right` is the +x one; the left one
// gets x, and the turns about y and z, negated.
void mirrored(Pieces& out, const ShapePiece& right) {
  // A reflection across x = 0 reverses turns about y and z but keeps those about x, so euler.x is
  // left alone. The mesh itself is not reflected, which works for solids that are the same on both
  // sides. A cat ear at x 0.17 turned by -24 gives one at -0.17 turned by 24.
  out.push_back(right);
  ShapePiece left = right;
  left.at.x = -left.at.x;
  left.euler.y = -left.euler.y;
  left.euler.z = -left.euler.z;
  out.push_back(left);
}

// A hair cap over the crown and the back of the head, leaving the face free.
ShapePiece hairCap() {
  // The sphere is larger than the head but set back: its front reaches z 0.26 where the head
  // reaches 0.3, and its back reaches -0.40 against -0.3. Enlarging it or moving it forward would
  // cover the face.
  return {sphere(0.33f, 20), {0.0f, 0.08f, -0.07f}, {0, 0, 0}, {1.0f, 0.93f, 1.0f}};
}
// A rounded cap sitting on the crown.
ShapePiece dome(float radius, float y, float flatten) {
  // This is a whole sphere, not a half one. For the cap, 0.325 flattened by 0.68 tops out at y
  // 0.33, just over the crown, and by y 0 it has narrowed to about 0.28, hidden inside the head.
  return {sphere(radius, 20), {0.0f, y, -0.01f}, {0, 0, 0}, {1.0f, flatten, 1.0f}};
}

// Builds one kind of headwear for the unscaled head, whose crown is at y 0.3. The head's shape is
// not an input, since the scale is applied when the layers are hung on a character. A piece lists
// its mesh, place, turn in degrees and scale, and the last two may be left out.
std::vector<Layer> makeHeadwear(Headwear w) {
  switch (w) {
    case Headwear::None:
      return {};
    case Headwear::TopHat:
      return {layer("Hat", Paint::Accent,
                    {{cylinder(0.37f, 0.04f, 20), {0, 0.27f, 0}}, {cylinder(0.23f, 0.44f, 20), {0, 0.49f, 0}}}),
              layer("HatBand", Paint::Gear, {{cylinder(0.236f, 0.08f, 20), {0, 0.33f, 0}}})};
    case Headwear::Cap:
      return {layer("Cap", Paint::Accent,
                    {dome(0.325f, 0.11f, 0.68f), {box({0.36f, 0.045f, 0.28f}, 0.02f), {0, 0.15f, 0.31f}, {-8, 0, 0}}})};
    case Headwear::Bow: {
      Pieces p{{sphere(0.07f), {0, 0.33f, 0.05f}}};
      mirrored(p, {sphere(0.15f), {0.16f, 0.33f, 0.02f}, {0, 0, 22}, {1.15f, 0.8f, 0.55f}});
      return {layer("Bow", Paint::Accent, p)};
    }
    case Headwear::Crown: {
      Pieces p{{cylinder(0.21f, 0.15f, 20), {0, 0.32f, 0}}};
      for (int i = 0; i < 5; ++i) {
        // Five points 72 degrees apart. Angle 0 lies on +z, so one point faces straight ahead.
        const float a = static_cast<float>(i) * kTau / 5.0f;
        p.push_back({cone(0.065f, 0.17f, 8), {0.185f * std::sin(a), 0.47f, 0.185f * std::cos(a)}});
      }
      return {layer("Crown", Paint::Gold, p)};
    }
    case Headwear::Headphones: {
      Pieces p{{box({0.7f, 0.06f, 0.1f}, 0.025f), {0, 0.32f, 0}}};
      // A quarter turn about z lays the cylinder on its side, flat face towards the ear.
      mirrored(p, {cylinder(0.13f, 0.11f), {0.31f, 0.02f, 0}, {0, 0, 90}});
      mirrored(p, {box({0.06f, 0.3f, 0.08f}, 0.025f), {0.32f, 0.2f, 0}});
      return {layer("Headphones", Paint::Accent, p)};
    }
    case Headwear::Antenna:
      // The stalk runs from y 0.28, inside the head, to 0.60, inside the bulb, so neither end
      // shows a gap.
      return {layer("Stalk", Paint::Steel, {{cylinder(0.028f, 0.32f, 8), {0, 0.44f, 0}}}),
              layer("Bulb", Paint::Accent, {{sphere(0.09f), {0, 0.63f, 0}}}, 0.45f)};
    case Headwear::BunnyEars: {
      Pieces ears, insides;
      mirrored(ears, {capsule(0.08f, 0.5f), {0.11f, 0.54f, -0.02f}, {0, 0, -12}, {1.0f, 1.0f, 0.6f}});
      // The inner ear must stand in front of the outer one to be seen: its front is at z 0.026 +
      // 0.0135, about 0.04, against -0.02 + 0.048, about 0.03, for the ear.
      mirrored(insides, {capsule(0.045f, 0.36f, 8), {0.112f, 0.55f, 0.026f}, {0, 0, -12}, {1.0f, 1.0f, 0.3f}});
      return {layer("Ears", Paint::Skin, ears), layer("InnerEars", Paint::Blush, insides)};
    }
    case Headwear::CatEars: {
      Pieces p;
      mirrored(p, {cone(0.12f, 0.22f), {0.17f, 0.31f, 0.02f}, {0, 0, -24}, {1.0f, 1.0f, 0.6f}});
      return {layer("Ears", Paint::Skin, p)};
    }
    case Headwear::BearEars: {
      Pieces p;
      mirrored(p, {sphere(0.11f), {0.22f, 0.24f, -0.02f}, {0, 0, 0}, {1.0f, 1.0f, 0.65f}});
      return {layer("Ears", Paint::Skin, p)};
    }
    case Headwear::Afro:
      return {layer("Hair", Paint::Accent, {{sphere(0.42f, 20), {0, 0.17f, -0.1f}, {0, 0, 0}, {1.06f, 0.9f, 0.85f}}})};
    case Headwear::Mohawk: {
      Pieces p;
      for (int i = 0; i < 3; ++i) {
        // t runs -1, 0, 1 from front to back. The front spike sits at z 0.15 and leans forward by
        // 30 degrees, the back one sits at -0.19 and leans back, and both are 0.04 lower than the
        // middle, following the curve of the head.
        const float t = static_cast<float>(i - 1);
        p.push_back({cone(0.09f, 0.3f, 10),
                     {0, 0.34f - std::abs(t) * 0.04f, -0.02f - t * 0.17f},
                     {-t * 30.0f, 0, 0},
                     {0.55f, 1.0f, 1.0f}});
      }
      return {layer("Hair", Paint::Accent, p)};
    }
    case Headwear::Buns: {
      Pieces p{hairCap()};
      mirrored(p, {sphere(0.14f), {0.21f, 0.28f, -0.05f}});
      return {layer("Hair", Paint::Accent, p)};
    }
    case Headwear::Pigtails: {
      Pieces p{hairCap()};
      mirrored(p, {capsule(0.085f, 0.4f), {0.34f, -0.06f, -0.06f}, {0, 0, 28}});
      return {layer("Hair", Paint::Accent, p)};
    }
    case Headwear::Ponytail:
      return {layer(
          "Hair", Paint::Accent,
          {hairCap(), {sphere(0.11f), {0, 0.2f, -0.31f}}, {capsule(0.085f, 0.42f), {0, -0.04f, -0.41f}, {20, 0, 0}}})};
    case Headwear::PartyHat: {
      const V at{0.02f, 0.5f, 0}, euler{0, 0, -10};
      return {layer("Hat", Paint::Accent, {{cone(0.19f, 0.48f), at, euler}}),
              layer("Pompom", Paint::Gear, {{sphere(0.08f), turned(at, euler, {0, 0.25f, 0})}})};
    }
    case Headwear::WitchHat:
      return {layer(
          "Hat", Paint::Accent,
          {{cylinder(0.46f, 0.035f, 24), {0, 0.26f, 0}}, {cone(0.26f, 0.64f, 20), {0, 0.58f, -0.05f}, {-12, 0, 0}}})};
    case Headwear::ChefHat:
      return {layer("Hat", Paint::White,
                    {{cylinder(0.225f, 0.24f, 20), {0, 0.37f, 0}},
                     {sphere(0.29f, 20), {0, 0.58f, 0}, {0, 0, 0}, {1.0f, 0.72f, 1.0f}}})};
    case Headwear::Beanie:
      return {layer("Hat", Paint::Accent, {dome(0.33f, 0.1f, 0.75f), {ring(0.305f, 0.05f), {0, 0.1f, -0.01f}}}),
              layer("Pompom", Paint::White, {{sphere(0.11f), {0, 0.45f, -0.01f}}})};
    case Headwear::Halo:
      return {layer("Halo", Paint::Gold, {{ring(0.24f, 0.055f), {0, 0.56f, 0}, {-12, 0, 0}}}, 0.35f)};
    case Headwear::Horns: {
      Pieces p;
      mirrored(p, {cone(0.08f, 0.24f), {0.15f, 0.35f, 0.03f}, {0, 0, -18}});
      return {layer("Horns", Paint::Accent, p)};
    }
    case Headwear::Viking: {
      Pieces horns;
      mirrored(horns, {cone(0.1f, 0.44f), {0.38f, 0.3f, 0}, {0, 0, -52}});
      return {layer("Helmet", Paint::Accent, {dome(0.335f, 0.07f, 0.82f), {ring(0.32f, 0.04f), {0, 0.06f, -0.01f}}}),
              layer("Horns", Paint::Ivory, horns)};
    }
    case Headwear::Propeller:
      // The post runs from y 0.31 to 0.45, where the blade's middle sits on its end.
      return {layer("Cap", Paint::Accent, {dome(0.325f, 0.11f, 0.68f), {cylinder(0.025f, 0.14f, 8), {0, 0.38f, 0}}}),
              layer("Blade", Paint::Gear, {{box({0.7f, 0.03f, 0.11f}, 0.014f), {0, 0.45f, 0}, {0, 30, 0}}})};
    case Headwear::Cowboy:
      return {layer("Hat", Paint::Accent,
                    {{cylinder(0.52f, 0.035f, 24), {0, 0.24f, 0}, {0, 0, 0}, {1.0f, 1.0f, 0.85f}},
                     {sphere(0.25f, 20), {0, 0.34f, 0}, {0, 0, 0}, {1.0f, 0.95f, 0.85f}}})};
    case Headwear::Sprout: {
      // A tall stalk with two broad leaves: a seedling, well above the head.
      Pieces p{{cylinder(0.03f, 0.36f, 8), {0, 0.46f, 0}}};
      mirrored(p, {sphere(0.17f), {0.16f, 0.66f, 0}, {0, 0, 24}, {1.15f, 0.32f, 0.65f}});
      return {layer("Sprout", Paint::Accent, p)};
    }
    case Headwear::Mushroom: {
      const V centre{0, 0.23f, -0.02f}, radii{0.47f, 0.27f, 0.47f};
      Pieces spots{{sphere(0.07f, 10), centre + V(0, radii.y, 0), {0, 0, 0}, {1.0f, 0.45f, 1.0f}}};
      for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * kTau / 5.0f + 0.3f;
        const float up = 0.78f;  // radians above the rim
        // d has length 1, so scaling it by the cap's radii puts the spot's centre on the cap's
        // surface. With up at 0.78, about 45 degrees, the spots sit some 0.19 above the cap's
        // centre and 0.33 out from it.
        const V d{std::cos(up) * std::sin(a), std::sin(up), std::cos(up) * std::cos(a)};
        spots.push_back({sphere(0.065f, 10), centre + d * radii, {0, 0, 0}, {1.0f, 0.6f, 1.0f}});
      }
      // A unit sphere scaled by radii, so the cap and the spots take their size from the same
      // numbers.
      return {layer("Cap", Paint::Accent, {{sphere(1.0f, 24), centre, {0, 0, 0}, radii}}),
              layer("Spots", Paint::White, spots)};
    }
    case Headwear::Flower: {
      const V centre{0.2f, 0.22f, 0.1f}, euler{0, 45, -30};
      Pieces petals;
      for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * kTau / 5.0f;
        // The petal's place is worked out in the flower's flat plane and then tilted with it. The
        // petal takes the same turn, so that its thin side faces the way the flower does. The
        // round heart, 0.065 in radius, shows past petals only 0.04 thick to each side.
        petals.push_back({sphere(0.08f, 10),
                          turned(centre, euler, {0.1f * std::sin(a), 0.1f * std::cos(a), 0}),
                          euler,
                          {1.0f, 1.0f, 0.5f}});
      }
      return {layer("Petals", Paint::Accent, petals), layer("FlowerHeart", Paint::Sun, {{sphere(0.065f, 10), centre}})};
    }
    case Headwear::Unicorn:
      return {layer("Horn", Paint::Gold, {{cone(0.075f, 0.36f), {0, 0.37f, 0.12f}, {24, 0, 0}}}),
              layer("Mane", Paint::Accent,
                    {{capsule(0.075f, 0.5f), {0, 0.12f, -0.27f}, {18, 0, 0}}, {sphere(0.09f), {0, 0.31f, -0.12f}}})};
    case Headwear::Feelers: {
      Pieces p;
      const V euler{0, 0, -20};
      mirrored(p, {cylinder(0.02f, 0.32f, 8), {0.1f, 0.43f, 0.04f}, euler});
      // The stalk reaches 0.16 from its middle, so 0.17 along the same tilt sets the knob on its
      // end. Only the +x knob is worked out, and mirroring gives the other.
      mirrored(p, {sphere(0.07f), turned({0.1f, 0.43f, 0.04f}, euler, {0, 0.17f, 0})});
      return {layer("Feelers", Paint::Accent, p)};
    }
    case Headwear::Bandana: {
      // A sweatband high on the brow; the knot is at the back left, and its
      // ends stand out past the head, so they show from the front.
      const V knot{-0.19f, 0.19f, -0.19f};
      return {layer("Bandana", Paint::Accent,
                    {{Primitives::torus(0.285f, 0.055f, 16, 6), {0, 0.19f, 0}, {-6, 0, 0}, {1.0f, 1.3f, 1.0f}},
                     {sphere(0.07f, 8), knot},
                     {Primitives::box({0.3f, 0.1f, 0.03f}), knot + V(-0.16f, 0.05f, -0.03f), {0, 30, 24}},
                     {Primitives::box({0.27f, 0.09f, 0.03f}), knot + V(-0.15f, -0.07f, -0.03f), {0, 30, -18}}})};
    }
    case Headwear::Crest: {
      // Three rounded plates standing along the head's middle line, tallest on the crown.
      Pieces p;
      const float along[] = {0.55f, 1.25f, 2.0f};  // radians from the brow over the crown
      const float tall[] = {0.22f, 0.3f, 0.23f};
      for (int i = 0; i < 3; ++i) {
        const float a = along[i];
        // A point on the head's circle of radius 0.3, with the angle measured from +z. Turning the
        // cone by 90 degrees less that angle points it straight out from the head: 0.55 radians is
        // about 32 degrees, so the front plate tips forward by 58, and the last, at 115, tips back
        // by 25.
        const V at{0, 0.3f * std::sin(a), 0.3f * std::cos(a)};
        p.push_back({cone(0.14f, tall[i], 8), at, {90.0f - glm::degrees(a), 0, 0}, {0.4f, 1.0f, 1.0f}});
      }
      return {layer("Crest", Paint::Accent, p)};
    }
  }
  // Reached only by a value that is not one of the enumerators, since the switch covers them all.
  return {};
}

// [SECTION] bodies

BodyFrame makeBody(BodyShape shape) {
  BodyFrame f;
  f.shape = shape;
  switch (shape) {
    case BodyShape::Round:
      // The round body changes nothing but the mesh and keeps the BodyFrame defaults for the rest.
      f.mesh = Primitives::capsule(0.34f, 0.72f);
      break;
    case BodyShape::Tall:
      f.mesh = Primitives::capsule(0.26f, 0.92f);
      // Half the mesh's height, which puts its bottom at the hips. The block, short and dress
      // cases follow the same rule, so the two numbers must change together.
      f.meshY = 0.46f;
      f.legLength = 0.44f;
      f.legSpread = 0.1f;
      f.height = 0.92f;
      f.armY = 0.72f;
      f.armLength = 1.15f;
      f.headGap = 0.2f;
      f.shadowRadius = 0.36f;
      break;
    case BodyShape::Block:
      f.mesh = Primitives::roundedBox({0.72f, 0.66f, 0.5f}, 0.16f);
      f.meshY = 0.33f;
      f.legLength = 0.32f;
      f.legSpread = 0.15f;
      f.height = 0.66f;
      f.armY = 0.52f;
      f.headGap = 0.24f;
      f.shadowRadius = 0.46f;
      break;
    case BodyShape::Short:
      f.mesh = Primitives::capsule(0.3f, 0.52f);
      f.meshY = 0.26f;
      f.legLength = 0.22f;
      f.legSpread = 0.11f;
      f.height = 0.52f;
      f.armY = 0.4f;
      f.armLength = 0.85f;
      f.headGap = 0.2f;
      f.shadowRadius = 0.38f;
      break;
    case BodyShape::Dress:
      f.mesh = Primitives::cone(0.44f, 0.95f);
      f.meshY = 0.475f;
      f.legLength = 0.28f;
      f.legSpread = 0.12f;
      // Less than the cone's 0.95, because gear is placed by height and the cone's tip is too thin
      // to wear it: at 0.72 the cone is still about 0.11 wide to each side.
      f.height = 0.72f;
      f.armY = 0.56f;
      f.armTilt = 22.0f;
      f.shadowRadius = 0.46f;
      break;
  }
  return f;
}

// Half width of a capsule of radius r and height h at y above its bottom.
float capsuleHalfWidth(float r, float h, float y) {
  y = std::clamp(y, 0.0f, h);
  // d is how far y lies into a rounded end, and 0 on the straight part, where the result is r. For
  // r 0.26, h 0.92 and y 0.1, d is 0.16 and the half width is about 0.2. The max keeps a rounding
  // error from reaching the root as a negative number.
  const float d = y < r ? r - y : (y > h - r ? y - (h - r) : 0.0f);
  return std::sqrt(std::max(0.0f, r * r - d * d));
}

}  // namespace

// Tells gear where the body's surface is at height y above the hips. The sizes repeat those given
// to the meshes in makeBody, so a body changed there must be changed here too, or its gear will
// float or sink in.
float BodyFrame::halfWidthAt(float y) const {
  switch (shape) {
    case BodyShape::Round:
      return capsuleHalfWidth(0.34f, 0.72f, y);
    case BodyShape::Tall:
      return capsuleHalfWidth(0.26f, 0.92f, y);
    case BodyShape::Block:
      return 0.36f;
    case BodyShape::Short:
      return capsuleHalfWidth(0.3f, 0.52f, y);
    case BodyShape::Dress:
      // A straight taper from 0.44 at the hem to the tip at 0.95. The floor of 0.04 takes over
      // above about y 0.86.
      return std::max(0.04f, 0.44f * (1.0f - y / 0.95f));
  }
  return 0.3f;
}

float BodyFrame::halfDepthAt(float y) const {
  // The other bodies are round in plan, so depth equals width. The block is 0.5 deep, hence 0.25.
  return shape == BodyShape::Block ? 0.25f : halfWidthAt(y);
}

// Goes from the shoulder along an arm of 0.34 times armLength, leaning outwards by armTilt, and
// gives the point on the +x side in the body's space. The held gear starts here.
glm::vec3 BodyFrame::hand() const {
  const float length = 0.34f * armLength;
  const float tilt = glm::radians(armTilt);
  return {shoulderX() + length * std::sin(tilt), armY - length * std::cos(tilt), 0.0f};
}

namespace {

// Builds gear to fit one body. Heights are mostly fractions of h, and distances to the front or
// back come from the body's half depth at that height, so a new body needs correct measurements
// but no new gear code.
std::vector<Layer> makeGear(Gear g, const BodyFrame& f) {
  const float h = f.height;
  const V hand = f.hand();
  // Uses the unscaled head radius of 0.3, because gear is stored by body and knows nothing of the
  // head's shape.
  const float headTop = f.headY() + 0.3f;
  switch (g) {
    case Gear::None:
      return {};
    case Gear::Backpack: {
      // The pack rides high, its top showing over the shoulders, and its two
      // straps run down the chest, so it reads from the front too.
      const float y = h * 0.6f;
      // Takes 85 percent of the body's width, but at most 0.46: the tall body gives 0.52 * 0.85 =
      // 0.442, while the block's 0.612 is cut to 0.46.
      const float w = std::min(0.46f, f.halfWidthAt(y) * 2.0f * 0.85f);
      Pieces p{{box({w, 0.56f, 0.24f}, 0.08f), {0, y, -f.halfDepthAt(y) - 0.08f}},
               {box({w * 0.8f, 0.16f, 0.08f}, 0.03f), {0, y - 0.12f, -f.halfDepthAt(y) - 0.22f}}};
      const float top = h * 0.9f, low = h * 0.32f;
      const float x = std::min(0.13f, f.halfWidthAt(top) * 0.6f);
      mirrored(p, {Primitives::box({0.06f, top - low, 0.03f}),
                   {x, (top + low) * 0.5f, f.halfDepthAt((top + low) * 0.5f) + 0.01f},
                   {-4, 0, 0}});
      return {layer("Backpack", Paint::Gear, p)};
    }
    case Gear::Scarf: {
      const float y = h - 0.03f;
      // The floor of 0.2 matters where the body rounds off towards the neck. The tall body is only
      // about 0.12 wide to each side at this height, so the scarf's radius becomes 0.27 instead of
      // 0.19.
      const float r = std::max(f.halfWidthAt(y), 0.2f) + 0.07f;
      return {layer(
          "Scarf", Paint::Gear,
          {{cylinder(1.0f, 0.13f, 20), {0, y, 0}, {0, 0, 0}, {r, 1.0f, std::max(f.halfDepthAt(y), 0.2f) + 0.07f}},
           {box({0.12f, 0.34f, 0.06f}, 0.025f), {0.13f, y - 0.2f, f.halfDepthAt(y - 0.2f) + 0.05f}, {-8, 0, 6}}})};
    }
    case Gear::Cape: {
      const float top = h * 0.9f, bottom = h * 0.02f;
      const V a{0, top, -f.halfDepthAt(top) - 0.05f};
      const V b{0, bottom, -f.halfDepthAt(bottom) - 0.12f};
      const float width = 2.0f * std::max(f.shoulderX(), 0.3f) + 0.12f;
      // The angle that lays the flat box along the line from b up to a. On the dress, a is at z
      // -0.19 and b at -0.55 with 0.63 of height between them, so the cape slopes out by about 30
      // degrees.
      const float tilt = glm::degrees(std::atan2(a.z - b.z, a.y - b.y));
      return {layer("Cape", Paint::Gear,
                    {{box({width, glm::length(a - b), 0.05f}, 0.022f), (a + b) * 0.5f, {tilt, 0, 0}},
                     {cylinder(0.06f, width * 0.7f, 10), a + V(0, 0.02f, 0.02f), {0, 0, 90}}})};
    }
    case Gear::Tail: {
      // From the back it swings out past the character's right side and curls
      // up to the shoulder, where it shows from the front.
      const V base{0.1f, 0.16f, -f.halfDepthAt(0.16f) + 0.03f};
      const V low{0.0f, 0.0f, -60.0f}, high{0.0f, 0.0f, 10.0f};
      // The end of the lower piece, where the upper one starts. Leaning by 60 degrees takes it
      // from (0.1, 0.16) to about (0.41, 0.34), and the upper piece then brings the tip to about
      // (0.35, 0.67). Both capsules run slightly past the joint, which hides it.
      const V bend = turned(base, low, {0, 0.36f, 0});
      return {layer("Tail", Paint::Gear,
                    {{capsule(0.06f, 0.4f), turned(base, low, {0, 0.18f, 0}), low},
                     {capsule(0.06f, 0.36f), turned(bend, high, {0, 0.16f, 0}), high},
                     {sphere(0.085f), turned(bend, high, {0, 0.34f, 0})}})};
    }
    case Gear::PuffTail:
      return {layer("Tail", Paint::Gear, {{sphere(0.13f), {0, 0.16f, -f.halfDepthAt(0.16f) - 0.03f}}})};
    case Gear::DinoTail: {
      const V base{0, 0.22f, -f.halfDepthAt(0.22f) + 0.06f};
      // Turns the cone's tip backwards and 10 degrees below level. The tail's own z axis then
      // points almost straight up, which is why the last spike's offset of 0.1 in z sets it on the
      // upper side.
      const V euler{-100, 0, 0};
      Pieces spikes;
      for (float t : {0.3f, 0.55f, 0.8f}) {
        const float y = h * t;
        spikes.push_back({cone(0.08f, 0.18f, 8), {0, y, -f.halfDepthAt(y) - 0.04f}, {-90, 0, 0}, {0.5f, 1.0f, 1.0f}});
      }
      spikes.push_back({cone(0.07f, 0.15f, 8), turned(base, euler, {0, 0.3f, 0.1f}), {-20, 0, 0}, {0.5f, 1.0f, 1.0f}});
      return {layer("Tail", Paint::Gear, {{cone(0.23f, 0.72f), turned(base, euler, {0, 0.34f, 0}), euler}}),
              layer("Spikes", Paint::Sun, spikes)};
    }
    case Gear::Balloon: {
      const V centre{f.shoulderX() + 0.26f, headTop + 0.55f, 0.0f};
      // Just under the balloon, whose stretched lower half is 0.23 * 1.15, about 0.26, tall. The
      // string ends here, and the small cone is turned over to point down.
      const V knot = centre - V(0, 0.27f, 0);
      return {layer("String", Paint::Ink, {stick(hand, knot, 0.01f)}),
              layer("Balloon", Paint::Gear,
                    {{sphere(0.23f), centre, {0, 0, 0}, {1.0f, 1.15f, 1.0f}},
                     {cone(0.045f, 0.07f, 8), knot, {180, 0, 0}}})};
    }
    case Gear::Umbrella: {
      const V canopy{0.1f, headTop + 0.32f, 0.0f};
      // The canopy cone is 0.24 tall and centred on this point, so its tip is 0.12 above, and the
      // ball at 0.14 caps it.
      return {layer("Stick", Paint::Ink,
                    {stick(hand - V(0, 0.08f, 0), canopy, 0.022f), {sphere(0.035f, 8), canopy + V(0, 0.14f, 0)}}),
              layer("Canopy", Paint::Gear, {{cone(0.6f, 0.24f, 20), canopy}})};
    }
    case Gear::Wings: {
      const float y = h * 0.66f;
      Pieces p;
      // Wide enough to stand out past the body on both sides.
      mirrored(p, {sphere(0.36f), {0.32f, y, -f.halfDepthAt(y) - 0.08f}, {0, -20, -35}, {0.9f, 0.6f, 0.12f}});
      return {layer("Wings", Paint::Gear, p)};
    }
    case Gear::Flag: {
      const V top = hand + V(0.0f, 1.15f, 0.04f);
      // Subtracting -0.04 in z moves the pole's foot forward by the same 0.04 as its top, so the
      // pole stands upright just in front of the hand. The flag begins 0.01 from the pole's axis,
      // inside its radius of 0.022, so no gap shows.
      return {layer("Pole", Paint::Steel, {stick(hand - V(0, 0.12f, -0.04f), top, 0.022f), {sphere(0.04f, 8), top}}),
              layer("Flag", Paint::Gear, {{box({0.46f, 0.3f, 0.03f}, 0.012f), top + V(0.24f, -0.17f, 0)}})};
    }
    case Gear::Shell: {
      const float y = h * 0.5f;
      const float w = std::max(f.halfWidthAt(y), 0.28f) * 1.4f;  // its rim shows on both sides
      return {layer("Shell", Paint::Gear,
                    {{sphere(1.0f, 20), {0, y, -f.halfDepthAt(y) + 0.04f}, {0, 0, 0}, {w, h * 0.62f, 0.24f}},
                     {ring(1.0f, 0.06f), {0, y, -f.halfDepthAt(y) + 0.02f}, {90, 0, 0}, {w, 1.0f, h * 0.62f}}})};
    }
    case Gear::Tutu: {
      // The ring's tube is 0.1 thick to each side, so its inner edge lies 0.04 inside the body and
      // leaves no gap at the waist.
      const float r = std::max(f.halfWidthAt(0.14f), f.halfDepthAt(0.14f)) + 0.06f;
      return {layer("Tutu", Paint::Gear, {{ring(r, 0.1f), {0, 0.14f, 0}, {0, 0, 0}, {1.0f, 0.55f, 1.0f}}})};
    }
    case Gear::Lollipop: {
      const V top = hand + V(0.0f, 0.55f, 0.06f);
      return {layer("Stick", Paint::White, {stick(hand - V(0, 0.06f, -0.06f), top, 0.016f)}),
              layer("Candy", Paint::Gear,
                    {{cylinder(0.18f, 0.05f, 20), top + V(0, 0.14f, 0), {90, 0, 0}},
                     {ring(0.12f, 0.022f), top + V(0, 0.14f, 0.03f), {90, 0, 0}}})};
    }
  }
  return {};
}

// Gives the head's mesh, its top and separate scales for mesh, hat and face. The wide and egg
// heads stretch the sphere and use one scale for all three, so hats and eyes keep their place on
// it.
HeadFrame makeHead(HeadShape shape) {
  HeadFrame f;
  f.mesh = Primitives::sphere(0.3f, 24, 16);
  switch (shape) {
    case HeadShape::Round:
      break;
    case HeadShape::Wide:
      f.meshScale = f.hatScale = f.faceScale = {1.2f, 0.88f, 1.04f};
      break;
    case HeadShape::Egg:
      f.meshScale = f.hatScale = f.faceScale = {0.88f, 1.16f, 0.94f};
      break;
    case HeadShape::Box:
      f.mesh = Primitives::roundedBox({0.58f, 0.52f, 0.52f}, 0.13f);
      // Fits hats made for radius 0.3 to the box's half sizes: 0.29 / 0.3 is about 0.97, and 0.26
      // / 0.3 about 0.87. The face has a larger z of its own, which puts the eyes' centres at
      // 0.28, in front of the flat face at 0.26.
      f.hatScale = {0.97f, 0.87f, 0.87f};
      f.faceScale = {0.97f, 0.9f, 1.08f};
      break;
  }
  // The box is not scaled, so its top is half of 0.52. The sphere's top follows the scale: 0.264
  // for the wide head and 0.348 for the egg.
  f.top = shape == HeadShape::Box ? 0.26f : 0.3f * f.meshScale.y;
  return f;
}

}  // namespace

const BodyFrame& bodyFrame(BodyShape shape) {
  static std::map<BodyShape, BodyFrame> frames;
  auto it = frames.find(shape);
  // The lookup comes first because the arguments of emplace are worked out even when the key
  // exists, which would build the mesh again. Adding to a std::map does not move its other
  // entries, so references returned earlier stay good.
  if (it == frames.end()) it = frames.emplace(shape, makeBody(shape)).first;
  return it->second;
}

const HeadFrame& headFrame(HeadShape shape) {
  static std::map<HeadShape, HeadFrame> frames;
  auto it = frames.find(shape);
  if (it == frames.end()) it = frames.emplace(shape, makeHead(shape)).first;
  return it->second;
}

const Layer& eyesLayer() {
  static const Layer eyes = [] {
    Pieces p;
    // The centres lie about 0.28 from the middle of the head, so these balls of radius 0.05 stand
    // some 0.03 out of it.
    mirrored(p, {sphere(0.05f, 10), {0.1f, 0.03f, 0.26f}});
    return layer("Eyes", Paint::Ink, p);
  }();
  return eyes;
}

const Layer& cheeksLayer() {
  static const Layer cheeks = [] {
    Pieces p;
    mirrored(p, {sphere(0.045f, 10), {0.18f, -0.06f, 0.22f}, {0, 0, 0}, {1.2f, 0.7f, 0.6f}});
    return layer("Cheeks", Paint::Blush, p);
  }();
  return cheeks;
}

const std::shared_ptr<Mesh>& legMesh() {
  // The height of 0.34 is also the divisor with which CharacterModel::build stretches a leg to its
  // length. Change both together, or feet will miss the ground.
  static const std::shared_ptr<Mesh> leg = Primitives::capsule(0.1f, 0.34f, 12, 4);
  return leg;
}

const std::shared_ptr<Mesh>& armMesh() {
  static const std::shared_ptr<Mesh> arm = Primitives::capsule(0.085f, 0.36f, 12, 4);
  return arm;
}

// Stored by headwear alone, since the fit to a head is a scale applied later. An empty result for
// None is stored as well.
const std::vector<Layer>& headwearLayers(Headwear headwear) {
  static std::map<Headwear, std::vector<Layer>> made;
  auto it = made.find(headwear);
  if (it == made.end()) it = made.emplace(headwear, makeHeadwear(headwear)).first;
  return it->second;
}

const std::vector<Layer>& gearLayers(Gear gear, BodyShape shape) {
  // Both values are needed in the key because makeGear measures the body: a cape for the dress has
  // another slope and length than one for the tall body.
  static std::map<std::pair<Gear, BodyShape>, std::vector<Layer>> made;
  const auto key = std::make_pair(gear, shape);
  auto it = made.find(key);
  if (it == made.end()) it = made.emplace(key, makeGear(gear, bodyFrame(shape))).first;
  return it->second;
}

}  // namespace tp
