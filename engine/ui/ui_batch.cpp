/*
 * Queues triangles in memory between begin and end, split into runs by texture and clip, and draws
 * the runs in the order they were queued. setTexture and setClip touch no GL state: they only
 * record what the next quad or triangle is filed under. Textures are kept as plain pointers, so
 * each must stay alive and unchanged until end, or until a flush has drawn what uses it.
 */
#include "engine/ui/ui_batch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace tp {

namespace {
// Maps pixels to clip space: on a surface 800 wide, x = 0 becomes -1, 400 becomes 0 and 800
// becomes 1.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texture and vertex colour are both premultiplied, so their plain product is premultiplied as
// well.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
  outColor = texture(uTexture, vUv) * vColor;
}
)";
}  // namespace

std::uint32_t packPremultiplied(const glm::vec4& color) {
  const glm::vec4 c = glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f));
  // Adding 0.5 rounds to the nearest byte, and the clamp above keeps the result within 255. White
  // at alpha 0.5 gives 128 in all four bytes.
  const auto byte = [](float v) { return static_cast<std::uint32_t>(v * 255.0f + 0.5f); };
  return byte(c.r * c.a) | (byte(c.g * c.a) << 8) | (byte(c.b * c.a) << 16) | (byte(c.a) << 24);
}

UiBatch::UiBatch() : program_(kVertex, kFragment) {
  screenLoc_ = program_.uniform("uScreen");
  program_.use();
  // A sampler uniform keeps its value in the program, so setting it once is enough; unit 0 is also
  // the one drawQueued binds to.
  glUniform1i(program_.uniform("uTexture"), 0);
  glUseProgram(0);
  for (Buffer& b : buffers_) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so the vbo must be bound first.
    // Drawing then needs only the vao.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE makes the shader see the bytes as 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  vertices_.reserve(4096);
  drawn_.reserve(4096);
  runs_.reserve(64);
}

UiBatch::~UiBatch() {
  // The names belong to the lost context; in a new one the same numbers could be other objects.
  if (stale()) return;
  for (Buffer& b : buffers_) {
    if (b.vbo) glDeleteBuffers(1, &b.vbo);
    if (b.vao) glDeleteVertexArrays(1, &b.vao);
  }
}

void UiBatch::begin(int screenWidth, int screenHeight) {
  // At least 1 each way, as the vertex shader divides by this size.
  screen_ = {std::max(screenWidth, 1), std::max(screenHeight, 1)};
  drawCalls_ = 0;
  triangles_ = 0;
  texture_ = nullptr;
  clip_.reset();
  vertices_.clear();
  runs_.clear();
  glViewport(0, 0, screen_.x, screen_.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // The source factor is ONE because alpha is already multiplied into the colour.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  glUniform2f(screenLoc_, static_cast<float>(screen_.x), static_cast<float>(screen_.y));
  glActiveTexture(GL_TEXTURE0);
}

void UiBatch::end() {
  // The queue and the counters are left as they are; the next begin clears them.
  drawQueued();
  glDisable(GL_SCISSOR_TEST);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
}

void UiBatch::setTexture(const Texture2D* texture) {
  texture_ = texture;
}

void UiBatch::setClip(const std::optional<UiClip>& clip) {
  clip_ = clip;
}

UiBatch::Run& UiBatch::openRun() {
  // Only the last run is compared, which preserves the drawing order: textures A, B, A make three
  // runs, not two.
  if (runs_.empty() || runs_.back().texture != texture_ || runs_.back().clip != clip_) {
    runs_.push_back({texture_, clip_, static_cast<GLint>(vertices_.size()), 0});
  }
  return runs_.back();
}

void UiBatch::quad(const glm::vec2 (&p)[4], const glm::vec2 (&uv)[4], std::uint32_t color) {
  const UiVertex v[4] = {{p[0], uv[0], color}, {p[1], uv[1], color}, {p[2], uv[2], color}, {p[3], uv[3], color}};
  // openRun has to come before the insert, because a new run takes its first vertex from the
  // current queue size.
  openRun().count += 6;
  vertices_.insert(vertices_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void UiBatch::triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  openRun().count += 3;
  vertices_.insert(vertices_.end(), {a, b, c});
}

void UiBatch::flush() {
  // The current texture and clip are kept, so the caller can go on queueing without setting them
  // again.
  drawQueued();
  vertices_.clear();
  runs_.clear();
}

void UiBatch::drawQueued() {
  if (vertices_.empty()) return;
  // The bytes can be compared directly because a vertex is four floats and a 32-bit colour with no
  // padding. Runs are left out of the comparison: a changed clip or texture needs new draw calls
  // but no upload.
  const bool same = currentValid_ && vertices_.size() == drawn_.size() &&
                    std::memcmp(vertices_.data(), drawn_.data(), vertices_.size() * sizeof(UiVertex)) == 0;
  if (!same) {
    current_ = 1 - current_;
    Buffer& b = buffers_[current_];
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    if (vertices_.size() > b.capacity) {
      // At least doubles, so a slowly growing UI seldom reallocates: from 600 vertices, a need for
      // 700 makes room for 1200.
      b.capacity = std::max(vertices_.size(), b.capacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.capacity * sizeof(UiVertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
                    vertices_.data());
    drawn_.assign(vertices_.begin(), vertices_.end());
    currentValid_ = true;
    ++uploads_;
  }
  glBindVertexArray(buffers_[current_].vao);
  // Starts as "no clip" with the scissor test off, so the comparison in the loop matches the real
  // GL state.
  std::optional<UiClip> clip;
  glDisable(GL_SCISSOR_TEST);
  for (const Run& run : runs_) {
    // Triangles queued without a texture are uploaded but not drawn.
    if (!run.texture || run.count == 0) continue;
    if (run.clip != clip) {
      clip = run.clip;
      if (clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip->x, clip->y, std::max(clip->width, 0), std::max(clip->height, 0));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
    }
    run.texture->bind(0);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
    ++drawCalls_;
    triangles_ += static_cast<int>(run.count / 3);
  }
}

}  // namespace tp
