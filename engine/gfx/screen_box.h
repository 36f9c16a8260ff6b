#pragma once
// What a camera shows of a 3D object: the screen box around its renderers,
// its own and its children's. Every vertex of every part is projected, so the
// box is the silhouette's own (a hat, a balloon count; the empty corners of a
// round head's bounding box do not). A looser box from the corners of each
// part's bounds costs eight points a part, for a first sort of many objects.
//
// Presses near a character aim at the centre of its box (the touch
// tolerance), and the object tree reports the box, so a script can press
// where a finger would.

#include <optional>

#include <glm/glm.hpp>

namespace tp {

class Camera;
class GameObject;

struct ScreenBox {
  glm::vec2 min{0.0f};  // surface pixels, origin bottom left, y up
  glm::vec2 max{0.0f};
  float nearest = 0.0f;  // the least view depth of the projected points

  glm::vec2 centre() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
  // Distance from a screen point to the box, 0 inside it.
  float distanceTo(glm::vec2 point) const;
};

enum class BoxFit {
  Silhouette,   // every vertex
  PartCorners,  // the corners of each part's mesh bounds: never smaller than the silhouette's box
};

// Empty when the object shows no enabled renderer with a mesh, or when every
// one of them reaches behind the camera's near plane.
std::optional<ScreenBox> screenBoxOf(const GameObject& object, const Camera& camera,
                                     BoxFit fit = BoxFit::Silhouette);

// For the touch tolerance (PhysicsWorld::NearPressView): the centre of the
// object's silhouette (x, y) and the depth of its nearest point (z), or empty
// when it does not show or its loose box already lies farther than `radius`
// from `press`, so most of a crowd costs eight points a part.
std::optional<glm::vec3> silhouetteCentreNear(const GameObject& object, const Camera& camera, glm::vec2 press,
                                              float radius);

// The reach of a finger in surface pixels: `millimetres` at `dpi` (drawn
// pixels per inch) when the display's is known, else `shareOfWidth` of the
// camera's picture width.
float touchRadiusPixels(float dpi, const Camera& camera, float millimetres, float shareOfWidth);

}  // namespace tp
