#pragma once
// The window and its OpenGL ES 3.0 context. Headless runs use SDL's offscreen
// video driver: real GL rendering into a hidden surface, no display needed.

#include <optional>
#include <string>

#include <SDL2/SDL.h>

namespace tp {

struct GlWindowDef {
  std::string title;
  int width = 540;
  int height = 960;
  bool headless = false;
  bool resizable = true;
  // Refuse a video driver that shows no window (SDL falls back to its
  // offscreen one on a machine without a display).
  bool needsDisplay = false;
};

class GlWindow {
 public:
  // Returns the reason on failure (no display, no GL ES 3.0 ...).
  std::optional<std::string> open(const GlWindowDef& def);
  void close();
  ~GlWindow() { close(); }

  bool isOpen() const { return context_ != nullptr; }
  SDL_Window* window() const { return window_; }
  void drawableSize(int& w, int& h) const;
  void windowSize(int& w, int& h) const;
  // Presents the frame; a headless present waits until GL has finished it.
  void swap();
  // The refresh rate of the window's display in Hz; 0 when unknown.
  int refreshRate() const;
  // Drawn pixels per inch on the window's display, as SDL reports it; 0 when
  // it reports none (the offscreen driver, most browsers) or a figure no
  // screen has.
  float drawnDpi() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool ownsVideo_ = false;
  bool headless_ = false;
};

// Readies the window's own framebuffer for a frame of width x height pixels:
// bound, the whole of it in the viewport. What every frame starts with,
// before the runtime draws; the renderer, the frame's first pass, clears what
// its scene does not cover (engine/gfx/renderer.h).
void beginFrame(int width, int height);

// Reads the current framebuffer and writes it as a PNG with rows top to bottom.
// Returns the reason on failure.
std::optional<std::string> saveScreenshot(const std::string& path, int width, int height);

}  // namespace tp
