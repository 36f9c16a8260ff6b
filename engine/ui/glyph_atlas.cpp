/*
 * Renders glyphs on demand into one shared texture and remembers where each one lies. get() draws
 * a glyph with SDL_ttf, trims it to its inked box, finds room on a shelf and uploads it; later
 * calls return the stored entry. When the texture is full, everything is dropped and a larger one
 * begins, so references and texture coordinates from earlier get() calls do not outlast a reset.
 */
#include "engine/ui/glyph_atlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/gfx/gl_util.h"
#include "engine/ui/font_library.h"

namespace tp {

namespace {
constexpr int kGap = 1;  // empty texels between glyphs, so filtering never bleeds
}

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, int size) : fonts_(fonts) {
  startOver(size);
}

GlyphAtlas::~GlyphAtlas() = default;

// Texture, shelves and glyphs are replaced together, because stored coordinates only make sense
// for the texture they were computed from.
void GlyphAtlas::startOver(int size) {
  size_ = size;
  std::vector<std::uint8_t> clear(static_cast<size_t>(size) * size * 4, 0);
  texture_ = std::make_unique<Texture2D>(size, size, clear.data(), true, false);
  shelves_.clear();
  nextShelfY_ = kGap;
  glyphs_.clear();
}

bool GlyphAtlas::reserve(int w, int h, glm::ivec2& at) {
  for (Shelf& s : shelves_) {
    // A shelf takes glyphs up to its height, but not much smaller ones.
    if (h <= s.height && h * 3 >= s.height * 2 && s.x + w + kGap <= size_) {
      at = {s.x, s.y};
      s.x += w + kGap;
      return true;
    }
  }
  // A new shelf needs the gap below it and on both sides; on failure nothing has changed and at is
  // not set.
  if (nextShelfY_ + h + kGap > size_ || w + 2 * kGap > size_) return false;
  shelves_.push_back({nextShelfY_, h, kGap + w + kGap});
  at = {kGap, nextShelfY_};
  nextShelfY_ += h + kGap;
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::get(int face, int pixelSize, char32_t cp,
                                         const std::function<void()>& beforeReset) {
  const std::uint64_t key =
      (static_cast<std::uint64_t>(face) << 48) | (static_cast<std::uint64_t>(pixelSize) << 32) | cp;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  Glyph g;
  TTF_Font* font = fonts_.font(face, pixelSize);
  SDL_Surface* surface = font ? TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
  std::vector<std::uint8_t> pixels;
  if (surface) {
    SDL_LockSurface(surface);
    // The pen sits at x = max(0, -minX) of the picture and the baseline at the font's ascent.
    const FontLibrary::GlyphMetrics& m = fonts_.metrics(face, pixelSize, cp);
    const int penX = std::max(0, -m.minX);
    const int baseline = TTF_FontAscent(font);
    // The box starts inside out, so the first inked pixel sets all four edges. A blank glyph such
    // as a space leaves x1 at -1 and keeps size zero.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    const auto alphaAt = [&](int x, int y) {
      // Rows are stepped by pitch, which may be wider than the pixels they hold.
      const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
      const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
      return static_cast<std::uint8_t>((p & surface->format->Amask) >> surface->format->Ashift);
    };
    for (int y = 0; y < surface->h; ++y) {
      for (int x = 0; x < surface->w; ++x) {
        if (alphaAt(x, y) == 0) continue;
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    }
    if (x1 >= x0) {
      g.size = {x1 - x0 + 1, y1 - y0 + 1};
      // Offsets run y down from the baseline: with the baseline at 20 and the first ink in row 6,
      // y is -14.
      g.offset = {x0 - penX, y0 - baseline};
      pixels.resize(static_cast<size_t>(g.size.x) * g.size.y * 4);
      for (int y = 0; y < g.size.y; ++y) {
        for (int x = 0; x < g.size.x; ++x) {
          const std::uint8_t a = alphaAt(x0 + x, y0 + y);
          std::uint8_t* px = &pixels[(static_cast<size_t>(y) * g.size.x + x) * 4];
          px[0] = px[1] = px[2] = px[3] = a;  // white, premultiplied
        }
      }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
  }
  if (g.size.x > 0) {
    glm::ivec2 at;
    if (!reserve(g.size.x, g.size.y, at)) {
      // Runs while the old texture still exists, the last moment the caller can use coordinates
      // into it.
      if (beforeReset) beforeReset();
      ++resets_;
      // At kMaxSize the atlas stops growing and is only emptied.
      startOver(std::min(size_ * 2, kMaxSize));
      if (!reserve(g.size.x, g.size.y, at)) g.size = {0, 0};  // larger than the whole atlas: not drawn
    }
    if (g.size.x > 0) {
      texture_->update(at.x, at.y, g.size.x, g.size.y, pixels.data());
      // Read after any reset, since the size may have doubled.
      const float s = static_cast<float>(size_);
      g.uv = {at.x / s, at.y / s, (at.x + g.size.x) / s, (at.y + g.size.y) / s};
    }
  }
  ++rendered_;
  // Blank and failed glyphs are stored too, so they are not rendered again before the next reset.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace tp
