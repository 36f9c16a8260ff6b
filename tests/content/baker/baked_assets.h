/*
 * Reads the baked asset folder back from disk so that tests can compare it with the catalogue. The
 * manifest supplies file names and claimed properties, and the decoders supply what the files
 * really hold. A missing manifest or a file that is not PCM WAVE throws, while a picture that
 * fails to decode is reported through a flag, so the caller must check it.
 */
#pragma once

// Helpers for the tests of the baked asset folder: the manifest, decoded PNG sizes and
// WAV clips read back from disk.

#include "content/asset_catalog.h"

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace tp::content::testing {

inline std::filesystem::path bakedDir() {
  return assetDir();
}

// The ordered JSON type keeps keys as they stand in the file, which the test of the manifest's
// section order depends on.
inline nlohmann::ordered_json readManifest(const std::filesystem::path& dir = bakedDir()) {
  std::ifstream in(dir / std::string(kManifestPath));
  if (!in) throw std::runtime_error("no manifest in " + dir.string());
  return nlohmann::ordered_json::parse(in);
}

struct PictureSize {
  int width = 0;
  int height = 0;
  bool decoded = false;
};

inline PictureSize decodePng(const std::filesystem::path& file) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  PictureSize size;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    size = {cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), true};
  }
  // Cairo returns a surface object even when loading fails, with the error as its status, so it is
  // destroyed on both paths.
  cairo_surface_destroy(s);
  return size;
}

struct Wave {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<std::int16_t> samples;  // interleaved

  // A frame holds one sample per channel: 88200 stereo samples are 44100 frames, or one second at
  // 44100 Hz. An unread format gives 0 instead of dividing by zero.
  std::size_t frames() const { return channels ? samples.size() / channels : 0; }
  double seconds() const { return sampleRate ? static_cast<double>(frames()) / sampleRate : 0; }
  // There is no bounds check: frame must be below frames() and channel below channels.
  std::int16_t at(std::size_t frame, int channel) const {
    return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
  }
};

// A file that cannot be opened yields an empty vector, not an exception.
inline std::vector<unsigned char> readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a RIFF/WAVE file with a PCM "fmt " chunk and a "data" chunk.
inline Wave readWav(const std::filesystem::path& file) {
  const std::vector<unsigned char> b = readBytes(file);
  // WAVE numbers are little-endian, so the lowest byte comes first. The checked access throws if a
  // field runs past the end of the file.
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) |
                                      (static_cast<std::uint32_t>(b.at(at + 3)) << 24));
  };
  auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8)); };
  auto tag = [&](std::size_t at) {
    return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
  };
  // 44 bytes is the smallest usual PCM file: 12 for the RIFF header, 24 for the format chunk and 8
  // for the data chunk's header.
  if (b.size() < 44 || tag(0) != "RIFF" || tag(8) != "WAVE") {
    throw std::runtime_error(file.string() + " is not a WAVE file");
  }
  Wave w;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id = tag(at);
    const std::uint32_t size = u32(at + 4);
    if (id == "fmt ") {
      // A chunk's content starts 8 bytes in, after its id and size, so the format tag is at 8,
      // channels at 10, rate at 12 and bits at 22. Tag 1 is plain PCM.
      if (u16(at + 8) != 1) throw std::runtime_error(file.string() + " is not PCM");
      w.channels = u16(at + 10);
      w.sampleRate = static_cast<int>(u32(at + 12));
      w.bitsPerSample = u16(at + 22);
    } else if (id == "data") {
      const std::size_t count = size / 2;
      w.samples.resize(count);
      for (std::size_t i = 0; i < count; ++i) {
        w.samples[i] = static_cast<std::int16_t>(u16(at + 8 + 2 * i));
      }
    }
    // Chunks are padded to an even length and the size leaves the pad byte out: a chunk of size 5
    // takes 8 + 5 + 1 = 14 bytes. Unknown chunks are stepped over the same way.
    at += 8 + size + (size & 1);
  }
  return w;
}

}  // namespace tp::content::testing
