#pragma once
// UiBatch: draws the UI as textured, coloured triangles in as few draw calls
// as the textures and clip rectangles allow. Positions are screen pixels
// (origin bottom left); colours are premultiplied by alpha, and so are the
// textures the UI makes and loads, so edges blend without dark fringes.
// Needs a current GL context.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx/gl_util.h"

namespace tp {

struct UiVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  std::uint32_t color = 0;  // premultiplied RGBA8, red in the lowest byte
};

// Premultiplied RGBA8 of a straight-alpha colour, clamped to 0..1.
std::uint32_t packPremultiplied(const glm::vec4& color);

// A clip rectangle in whole screen pixels.
struct UiClip {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const UiClip&) const = default;
};

class UiBatch {
 public:
  UiBatch();  // makes the shader and buffers; throws std::runtime_error on failure
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  // Starts a pass over a surface of this size: blending for premultiplied
  // colour, no depth test, whole-surface viewport.
  void begin(int screenWidth, int screenHeight);
  // Draws what is queued and puts back the GL state the 3D pass left.
  void end();

  void setTexture(const Texture2D* texture);
  void setClip(const std::optional<UiClip>& clip);
  // Corners in order lower left, lower right, upper right, upper left.
  void quad(const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], std::uint32_t color);
  void triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
  void flush();

  // Made in a GL context that has since been lost.
  bool stale() const { return program_.stale(); }
  int drawCalls() const { return drawCalls_; }
  int triangles() const { return triangles_; }

 private:
  ShaderProgram program_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLint screenLoc_ = -1;
  std::vector<UiVertex> vertices_;
  const Texture2D* texture_ = nullptr;
  std::optional<UiClip> clip_;
  glm::ivec2 screen_{1, 1};
  int drawCalls_ = 0;
  int triangles_ = 0;
};

}  // namespace tp
