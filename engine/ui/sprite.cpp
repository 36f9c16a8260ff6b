/*
 * Makes the texture of a picture on demand from a maker function, a file or stored pixels. The
 * factories touch no GL; texture() fetches the pixels, premultiplies them and keeps the texture
 * until release() or a lost context drops it. A failure sets failed_, after which texture()
 * returns null without trying or logging again.
 */
#include "engine/ui/sprite.h"

#include "engine/gfx/picture_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <stdexcept>

#include "engine/gfx/gl_util.h"
#include "engine/platform/platform.h"
#include "engine/runtime/log.h"

namespace tp {

namespace {
// Adding 127 before the division rounds to the nearest value: colour 200 at alpha 128 is 25727 /
// 255 = 100.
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

// Bad input still returns a sprite, marked failed and with size 0, so callers need no null check.
// A 2 x 2 picture needs exactly 16 bytes.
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

std::shared_ptr<Sprite> Sprite::fromMaker(int width, int height, PixelMaker maker) {
  auto s = std::make_shared<Sprite>();
  if (width <= 0 || height <= 0 || !maker) {
    Debug::logError("Sprite::fromMaker: no pixels can make a " + std::to_string(width) + " x " +
                    std::to_string(height) + " picture");
    s->failed_ = true;
    return s;
  }
  s->size_ = {width, height};
  s->maker_ = std::move(maker);
  return s;
}

std::uint64_t Sprite::renderCount = 0;

// Limited to makers because stored pixels may have been moved out at the upload and could not be
// made into a texture again.
void Sprite::release() {
  if (maker_) texture_.reset();
}

// The draw is noted before anything can fail, so lastDrawn() also advances when no texture comes
// back.
Texture2D* Sprite::texture() {
  lastDrawn_ = renderCount;
  // A texture of a lost GL context is made again from the file, the maker or the kept pixels.
  if (texture_ && texture_->stale()) texture_.reset();
  if (texture_ || failed_) return texture_.get();
  std::vector<std::uint8_t> pixels;
  if (maker_) {
    std::optional<std::vector<std::uint8_t>> made;
    try {
      made = maker_();
    } catch (const std::exception& e) {
      Debug::logError(std::string("Cannot make the pixels of a sprite: ") + e.what());
      failed_ = true;
      return nullptr;
    }
    // failed_ stays clear here, which is what lets the next draw ask the maker again.
    if (!made) return nullptr;  // put off to a later draw
    // The upload below gets only a pointer and the two sizes, so a wrong length has to be caught
    // here.
    if (made->size() != static_cast<size_t>(size_.x) * size_.y * 4) {
      Debug::logError("Sprite maker gave " + std::to_string(made->size()) + " bytes for a " + std::to_string(size_.x) +
                      " x " + std::to_string(size_.y) + " RGBA picture");
      failed_ = true;
      return nullptr;
    }
    pixels = std::move(*made);
  } else if (!path_.empty()) {
    std::string why;
    if (!readPicture(path_, pixels, size_, why)) {
      Debug::logError("Cannot load the picture " + path_ + ": " + why);
      failed_ = true;
      return nullptr;
    }
  } else if (platform::graphicsCanBeLost()) {
    // Must be a copy: premultiplying pixels_ itself would multiply the colours by alpha a second
    // time on the next upload.
    pixels = pixels_;  // kept for the next context, should this one be lost
  } else {
    pixels = std::move(pixels_);
    pixels_.clear();
  }
  // All the sources arrive here with straight alpha, so this one call serves each of them.
  premultiply(pixels);
  // Mipmapped, so a sprite drawn smaller than its pixels stays smooth.
  try {
    texture_ = std::make_shared<Texture2D>(size_.x, size_.y, pixels.data(), true, true);
  } catch (const std::exception& e) {
    Debug::logError(std::string("Cannot make a texture for a sprite: ") + e.what());
    failed_ = true;
  }
  return texture_.get();
}

}  // namespace tp
