/*
 * Decodes a picture with SDL_image and repacks it as RGBA bytes without row padding, turning a
 * failed load or conversion into an exception.
 */
#include "engine/gfx/picture_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <stdexcept>

namespace tp {

PicturePixels readPictureFile(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) throw std::runtime_error("cannot load picture " + path + ": " + IMG_GetError());
  // The format names a packed 32-bit value; on little-endian machines its bytes lie in memory as
  // R, G, B, A.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) throw std::runtime_error("cannot convert picture " + path + ": " + SDL_GetError());
  PicturePixels out;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y) {
    // The source steps by pitch, which may exceed width * 4.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::copy(row, row + rgba->w * 4, out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace tp
