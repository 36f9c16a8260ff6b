/*
 * Opens an SDL window with an OpenGL ES context, presents its frames and reads drawn pixels back
 * into a PNG. open() takes the video system, the window and the context in that order, and close()
 * gives them back in reverse; a failure past the first step goes through close(), so nothing stays
 * held. beginFrame() and saveScreenshot() work on whichever context is current, so they need a
 * successful open() first.
 */
#include "engine/app/gl_window.h"

#include <SDL2/SDL_image.h>
#include "engine/platform/gl.h"
#include "engine/platform/platform.h"
#include "engine/runtime/files.h"

#include <cstring>
#include <vector>

namespace tp {

std::optional<std::string> GlWindow::open(const GlWindowDef& def) {
  headless_ = def.headless;
  if (def.headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // A driver named in the environment outranks a hint of normal priority, so the variable is
    // overwritten too. Both must be set before the video system starts, which is when SDL picks
    // its driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return std::string("cannot open the video system: ") + SDL_GetError();
  }
  // Set only after a successful start: SDL counts the starts of a subsystem, and close() must give
  // back just the one taken here.
  ownsVideo_ = true;
  if (def.needsDisplay) {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
      close();
      return "no display to show a window on (SDL could only start its '" + driver +
             "' video driver, which shows nothing)";
    }
  }
  // SDL chooses the window's pixel format when it creates the window, so these attributes have to
  // come before that.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.resizable && !def.headless) flags |= SDL_WINDOW_RESIZABLE;
  if (def.headless) flags |= SDL_WINDOW_HIDDEN;
  window_ =
      SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
  if (!window_) {
    // The reason is copied before close(), whose own SDL calls could replace the error text.
    std::string why = std::string("cannot create the window: ") + SDL_GetError();
    close();
    return why;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    std::string why = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
    close();
    return why;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // The interval applies to the current context, hence after SDL_GL_MakeCurrent. An offscreen
  // surface has no blank to wait for.
  SDL_GL_SetSwapInterval(def.headless ? 0 : 1);
  return std::nullopt;
}

int GlWindow::refreshRate() const {
  if (!window_) return 0;
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
  return mode.refresh_rate;
}

float GlWindow::drawnDpi() const {
  if (!window_ || headless_) return 0.0f;
  const int display = SDL_GetWindowDisplayIndex(window_);
  float horizontal = 0.0f;
  if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &horizontal, nullptr) != 0) return 0.0f;
  constexpr float kLeast = 50.0f, kMost = 1200.0f;  // beyond these SDL has guessed
  return horizontal >= kLeast && horizontal <= kMost ? horizontal : 0.0f;
}

// The context goes before the window it draws to. Cleared handles make a repeated call do nothing,
// as when the destructor follows a failed open().
void GlWindow::close() {
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ownsVideo_ = false;
}

void GlWindow::drawableSize(int& w, int& h) const {
  if (platform::surfacePixels(w, h)) return;
  // Counted in pixels, where windowSize() counts in screen units: on a display scaled by 2, a
  // 540x960 window can have a 1080x1920 surface.
  SDL_GL_GetDrawableSize(window_, &w, &h);
}

void GlWindow::windowSize(int& w, int& h) const {
  SDL_GetWindowSize(window_, &w, &h);
}

void GlWindow::swap() {
  if (headless_) {
    // No swap paces an offscreen surface: wait for the frame, so frames never
    // queue up in the driver (a late stall, memory climbing) and each frame's
    // time is its own.
    glFinish();
    return;
  }
  SDL_GL_SwapWindow(window_);
}

void beginFrame(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // A scissor box left on by earlier drawing would confine clears as well as draws.
  glDisable(GL_SCISSOR_TEST);
}

std::optional<std::string> saveScreenshot(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) return std::string("nothing has been drawn");
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
  // Rows arrive without padding, so row n starts at n * width * 4, as the copy below assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return std::string("out of memory for the screenshot");
  // GL rows run bottom to top; the picture runs top to bottom.
  for (int y = 0; y < height; ++y) {
    // With a height of 960, picture row 0 takes GL row 959. The surface may pad its rows, so its
    // side steps by pitch.
    std::memcpy(static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                pixels.data() + static_cast<size_t>(height - 1 - y) * width * 4, static_cast<size_t>(width) * 4);
  }
  // Screenshots are opaque: the drawn alpha is not a picture's transparency.
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    for (int x = 0; x < width; ++x) row[x * 4 + 3] = 255;
  }
  // Never opened where it stands: a pipe there would hold the game for ever.
  std::optional<std::string> why = Files::writeWhole(path, [&](const std::string& temp) -> std::optional<std::string> {
    if (IMG_SavePNG(surface, temp.c_str()) != 0) return "cannot write " + path + ": " + IMG_GetError();
    return std::nullopt;
  });
  SDL_FreeSurface(surface);
  return why;
}

}  // namespace tp
