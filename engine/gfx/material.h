#pragma once
// How a surface looks: a colour (sRGB, as a designer picks it), an optional
// picture, glow, and how it blends. Materials are shared: every renderer that
// holds the same material changes with it.

#include <memory>

#include <glm/glm.hpp>

#include "engine/gfx/gl_util.h"

namespace tp {

enum class BlendMode {
  Opaque,    // drawn first, writes depth; alpha is ignored
  Alpha,     // drawn after the opaque pass, back to front, colour alpha blends
  Additive,  // like Alpha but adds light: glows, sparkles
};

struct Material {
  glm::vec4 colour{1.0f};              // sRGB; alpha counts when blended
  std::shared_ptr<Texture2D> texture;  // multiplies the colour; none means white
  glm::vec3 emission{0.0f};            // sRGB glow added on top of the lighting
  bool unlit = false;                  // colour and emission only, no light or shade
  BlendMode blend = BlendMode::Opaque;
  bool doubleSided = false;  // draw back faces too (cards, leaves)
  float specular = 0.18f;    // strength of the soft highlight
  float shininess = 20.0f;   // tightness of the highlight
  float rim = 1.0f;          // scale of the scene's rim light on this surface
  // Darkening where the surface turns away from the eye, 0 to 1: a soft dark
  // rim along a model's outline that sets it off from a pale ground.
  float outline = 0.0f;

  bool blended() const { return blend != BlendMode::Opaque; }

  static std::shared_ptr<Material> lit(glm::vec4 colour) {
    auto m = std::make_shared<Material>();
    m->colour = colour;
    return m;
  }
  static std::shared_ptr<Material> unlitColour(glm::vec4 colour, BlendMode blend = BlendMode::Opaque) {
    auto m = std::make_shared<Material>();
    m->colour = colour;
    m->unlit = true;
    m->blend = blend;
    return m;
  }
  static std::shared_ptr<Material> textured(std::shared_ptr<Texture2D> texture, bool unlit = false) {
    auto m = std::make_shared<Material>();
    m->texture = std::move(texture);
    m->unlit = unlit;
    return m;
  }
};

// An sRGB colour from 0xRRGGBB, for palettes written as designers write them.
inline glm::vec4 rgbHex(unsigned hex, float alpha = 1.0f) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
          static_cast<float>(hex & 0xff) / 255.0f, alpha};
}

}  // namespace tp
