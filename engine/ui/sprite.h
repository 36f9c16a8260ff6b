#pragma once
// Sprite: a picture for UI images. It is a PNG file or pixels made by code;
// either way the texture is made on the first draw or when a scene loads
// (textures need GL), so sprites can be handed around in runs and tests that
// never open a window.
// Images share a sprite through std::shared_ptr; SpriteCache loads each file once.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace tp {

class Texture2D;

class Sprite {
 public:
  // A PNG file, read on its first draw.
  static std::shared_ptr<Sprite> fromFile(std::string path);
  // Straight-alpha RGBA pixels, rows top to bottom, uploaded on the first draw.
  static std::shared_ptr<Sprite> fromPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // Pixels made on the first draw that asks for them, width x height straight
  // alpha RGBA. The maker may put its work off (nothing): the sprite then draws
  // as a plain rectangle and asks again on the next draw. A maker that throws,
  // or gives the wrong number of bytes, fails the sprite (logged once).
  using PixelMaker = std::function<std::optional<std::vector<std::uint8_t>>()>;
  static std::shared_ptr<Sprite> fromMaker(int width, int height, PixelMaker maker);

  // The edges a sliced image keeps unstretched: left, bottom, right, top, in texture pixels.
  glm::vec4 border{0.0f};
  // Texture pixels per reference pixel, for drawing the border.
  float pixelsPerUnit = 1.0f;

  const std::string& path() const { return path_; }
  bool hasBorder() const { return border != glm::vec4(0.0f); }
  // In texture pixels; known from the start for made pixels, after the first draw for files.
  glm::ivec2 size() const { return size_; }
  // Makes the texture on first use; needs a current GL context. Null when the
  // file cannot be read (logged once).
  Texture2D* texture();
  bool failed() const { return failed_; }
  // Whether the texture has been made.
  bool uploaded() const { return texture_ != nullptr; }
  // A sprite of a maker gives its texture back; its next draw makes it again.
  // Sprites of files and of pixels keep theirs.
  void release();
  // The render (UiSystem's count of renders) that last drew this sprite.
  std::uint64_t lastDrawn() const { return lastDrawn_; }
  // Counted up by every UI render.
  static std::uint64_t renderCount;

 private:
  std::string path_;
  std::vector<std::uint8_t> pixels_;  // made pixels until uploaded (kept where the GL context can be lost)
  PixelMaker maker_;
  std::uint64_t lastDrawn_ = 0;
  std::shared_ptr<Texture2D> texture_;
  glm::ivec2 size_{0};
  bool failed_ = false;
};

}  // namespace tp
