#include "engine/ui/sprite.h"

#include "engine/gfx/picture_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <stdexcept>

#include "engine/gfx/gl_util.h"
#include "engine/runtime/log.h"

namespace tp {

namespace {
void premultiply(std::vector<std::uint8_t>& rgba) {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    for (size_t k = 0; k < 3; ++k) rgba[i + k] = static_cast<std::uint8_t>((rgba[i + k] * a + 127) / 255);
  }
}

// Reads a picture file as straight-alpha RGBA rows, top to bottom.
bool readPicture(const std::string& path, std::vector<std::uint8_t>& out, glm::ivec2& size, std::string& why) {
  try {
    PicturePixels picture = readPictureFile(path);
    size = {picture.width, picture.height};
    out = std::move(picture.rgba);
    return true;
  } catch (const std::exception& e) {
    why = e.what();
    return false;
  }
}
}  // namespace

std::shared_ptr<Sprite> Sprite::fromFile(std::string path) {
  auto s = std::make_shared<Sprite>();
  s->path_ = std::move(path);
  return s;
}

std::shared_ptr<Sprite> Sprite::fromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  auto s = std::make_shared<Sprite>();
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Debug::logError("Sprite::fromPixels: " + std::to_string(rgba.size()) + " bytes do not make a " +
                    std::to_string(width) + " x " + std::to_string(height) + " RGBA picture");
    s->failed_ = true;
    return s;
  }
  s->size_ = {width, height};
  s->pixels_ = std::move(rgba);
  return s;
}

Texture2D* Sprite::texture() {
  if (texture_ || failed_) return texture_.get();
  std::vector<std::uint8_t> pixels;
  if (!path_.empty()) {
    std::string why;
    if (!readPicture(path_, pixels, size_, why)) {
      Debug::logError("Cannot load the picture " + path_ + ": " + why);
      failed_ = true;
      return nullptr;
    }
  } else {
    pixels = std::move(pixels_);
    pixels_.clear();
  }
  premultiply(pixels);
  // No mipmaps: the canvas draws sprites near their own size, and making the
  // levels costs more than the upload itself on a software rasteriser.
  try {
    texture_ = std::make_shared<Texture2D>(size_.x, size_.y, pixels.data(), true, false);
  } catch (const std::exception& e) {
    Debug::logError(std::string("Cannot make a texture for a sprite: ") + e.what());
    failed_ = true;
  }
  return texture_.get();
}

}  // namespace tp
