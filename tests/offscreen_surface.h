#pragma once
// The render tests' one offscreen surface: real GL with no window (Mesa draws
// without a GPU), a frame drawn the way the app shell draws it, and the
// pixels read back. Declare it before the runtime it serves: the runtime's GL
// objects are freed while the context still exists.
//
//   OffscreenSurface surface;  // first
//   Runtime rt;
//   if (auto why = surface.open(rt, 540, 960)) GTEST_SKIP() << "no offscreen GL: " << *why;
//   surface.draw(rt);
//   EXPECT_GT(surface.count(rect, [](Pixel p) { return p.r > 200; }), 100);

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/app/gl_window.h"
#include "engine/gfx/renderer.h"
#include "engine/platform/gl.h"
#include "engine/runtime/runtime.h"

namespace tp::test {

// One drawn pixel, 0 to 255 a channel.
struct Pixel {
  int r = 0, g = 0, b = 0;
  // The same colour as 0 to 1 a channel.
  glm::vec3 unit() const { return glm::vec3(r, g, b) / 255.0f; }
};
inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
  return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

class OffscreenSurface {
 public:
  // Opens a surface of width x height pixels; the reason when this machine
  // has no offscreen GL.
  std::optional<std::string> open(int width, int height) {
    GlWindowDef def;
    def.headless = true;
    def.width = width;
    def.height = height;
    if (auto why = window_.open(def)) return why;
    window_.drawableSize(width_, height_);
    return std::nullopt;
  }
  // The same, and the runtime's screen takes the surface's size.
  std::optional<std::string> open(Runtime& rt, int width, int height) {
    auto why = open(width, height);
    if (!why) rt.setScreenSize(width_, height_);
    return why;
  }
  int width() const { return width_; }
  int height() const { return height_; }
  // The window under the surface, for tests that make a GL context of their own.
  SDL_Window* window() const { return window_.window(); }

  // One frame as the app shell draws it: the whole surface black, then every
  // pass of the runtime, finished before the pixels are read.
  void draw(Runtime& rt) const {
    beginFrame(width_, height_);
    rt.system<Renderer>();  // clears the surface, as in the app
    rt.render();
    glFinish();
  }

  // The pixel at (x, y), origin at the bottom left.
  Pixel at(int x, int y) const {
    std::uint8_t px[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return {px[0], px[1], px[2]};
  }
  Pixel at(glm::vec2 p) const { return at(static_cast<int>(p.x), static_cast<int>(p.y)); }

  // How many pixels of a screen rectangle (x, y, width, height in pixels) pass `test`.
  template <class Rect, class Test>
  int count(const Rect& r, Test test) const {
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    if (w <= 0 || h <= 0) return 0;
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<int>(r.x), static_cast<int>(r.y), w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int n = 0;
    for (size_t i = 0; i < px.size(); i += 4) n += test(Pixel{px[i], px[i + 1], px[i + 2]}) ? 1 : 0;
    return n;
  }

  // The drawn picture as a PNG file, to look at; the reason when it cannot be written.
  std::optional<std::string> save(const std::string& path) const { return saveScreenshot(path, width_, height_); }

 private:
  GlWindow window_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace tp::test
