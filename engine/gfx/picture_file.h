#pragma once
// Reading a picture file (PNG) into plain pixels, without GL: textures, UI
// sprites and pictures composed at run time all start here.

#include <cstdint>
#include <string>
#include <vector>

namespace tp {

struct PicturePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom
};

// Throws std::runtime_error naming the file and the reason.
PicturePixels readPictureFile(const std::string& path);

}  // namespace tp
