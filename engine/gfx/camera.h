#pragma once
// Camera: a perspective view from its object's transform, looking along the
// transform's +z (x right, y up). It draws into a viewport rectangle of the
// surface given in normalised coordinates; screen points everywhere are pixels
// of the whole drawn surface, origin at the bottom left, y up.

#include <cstdint>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/gfx/render_slot.h"
#include "engine/runtime/component.h"
#include "engine/runtime/ray.h"

namespace tp {

enum class CameraClearFlags {
  SolidColour,  // colour and depth inside the viewport
  DepthOnly,    // draws over what earlier cameras left
  Nothing,
};

// Lower left corner and size, each 0..1 of the surface.
struct ViewportRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
  bool operator==(const ViewportRect&) const = default;
};

class Camera final : public Component {
 public:
  Camera() = default;
  Camera(const Camera&) = default;
  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Moves the picture's centre off the middle of the viewport, as a share of
  // its size: (0, 0.25) puts the point the camera looks at a quarter of the
  // height above the middle (a shot framed for the upper part of the screen).
  glm::vec2 lensShift{0.0f};
  ViewportRect rect;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColour;
  glm::vec4 backgroundColour{0.56f, 0.80f, 0.96f, 1.0f};  // sRGB, a soft sky
  float depth = 0.0f;                                     // cameras draw in rising depth
  std::uint32_t cullingMask = 0xffffffffu;                // bit n draws objects on layer n
  bool isMain = false;                                    // same as the tag "MainCamera"
  // Runs every frame before this camera culls, with the whole surface as the
  // GL viewport and no scissor (screen fitting clears the bands here).
  std::function<void(Camera&)> onPreCull;

  void OnEnable() override;
  void OnDisable() override;

  // Clears the whole drawn surface's colour and depth. For onPreCull only,
  // where the GL viewport is the whole surface.
  static void clearScreen(const glm::vec4& colour);

  // The first enabled camera tagged "MainCamera" (or marked isMain) of the current runtime.
  static Camera* main();

  bool isMainCamera() const;
  // Viewport in surface pixels: x, y of the lower left corner, width, height.
  glm::vec4 pixelRect() const;
  // Viewport width / height in pixels.
  float aspect() const;
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;

  // (x, y) in surface pixels, z the distance in front of the camera along its view axis.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const;
  // x, y in surface pixels, z the distance along the view axis (negative behind the camera).
  glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;
  // From the near plane through the screen point; the direction has unit length.
  Ray ScreenPointToRay(glm::vec2 screenPoint) const;

 private:
  // The point at view depth 1 under a screen point, in camera space.
  glm::vec3 viewDirection(glm::vec2 screenPoint) const;

  RenderSlot slot_;
};

// A ray from the current runtime's main camera through a screen point; empty without one.
std::optional<Ray> mainCameraRay(glm::vec2 screenPoint);

}  // namespace tp
