#pragma once
// UiBatch: draws the UI as textured, coloured triangles in as few draw calls
// as the textures and clip rectangles allow. Positions are screen pixels
// (origin bottom left); colours are premultiplied by alpha, and so are the
// textures the UI makes and loads, so edges blend without dark fringes.
// Needs a current GL context.
//
// A pass gathers the whole UI's triangles and draws them at its end from one
// vertex buffer. A frame whose triangles are those of the frame before draws
// from the buffer as it is; one that changed writes into the other of two
// buffers, so the upload never waits for the last frame's draws and the GL
// driver allocates nothing.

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
  // Draws the pass and puts back the GL state the 3D pass left.
  void end();

  void setTexture(const Texture2D* texture);
  void setClip(const std::optional<UiClip>& clip);
  // Corners in order lower left, lower right, upper right, upper left.
  void quad(const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], std::uint32_t color);
  void triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
  // Draws what is queued now, before a texture it uses is replaced (the glyph atlas starting over).
  void flush();

  // Made in a GL context that has since been lost.
  bool stale() const { return program_.stale(); }
  int drawCalls() const { return drawCalls_; }
  int triangles() const { return triangles_; }
  // Vertex uploads since the batch was made: one for every pass that changed.
  int uploads() const { return uploads_; }

 private:
  // A run of triangles with one texture and clip.
  struct Run {
    const Texture2D* texture = nullptr;
    std::optional<UiClip> clip;
    GLint first = 0;
    GLsizei count = 0;
  };
  struct Buffer {
    GLuint vao = 0;
    GLuint vbo = 0;
    size_t capacity = 0;  // vertices
  };
  // The run new triangles join: the last one, or a new one when the texture or clip changed.
  Run& openRun();
  // Uploads the queued vertices (unless the buffer drawn last holds them already) and draws every run.
  void drawQueued();

  ShaderProgram program_;
  Buffer buffers_[2];
  int current_ = 0;        // the buffer drawn from last
  bool currentValid_ = false;  // it holds `drawn_`
  GLint screenLoc_ = -1;
  std::vector<UiVertex> vertices_;
  std::vector<UiVertex> drawn_;  // what the current buffer holds
  std::vector<Run> runs_;
  const Texture2D* texture_ = nullptr;
  std::optional<UiClip> clip_;
  glm::ivec2 screen_{1, 1};
  int drawCalls_ = 0;
  int triangles_ = 0;
  int uploads_ = 0;
};

}  // namespace tp
