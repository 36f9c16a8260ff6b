#pragma once
// GlyphAtlas: every glyph the UI has shown, rendered once by SDL_ttf into one
// texture (white, with coverage as alpha, premultiplied). Labels whose text
// does not change cost no rendering at all. When the texture is full it grows
// once (1024 to 2048 pixels), then starts over; either way the queued quads are
// drawn first. Needs a current GL context.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace tp {

class FontLibrary;
class Texture2D;

class GlyphAtlas {
 public:
  struct Glyph {
    glm::vec4 uv{0.0f};    // u0, v0 (top), u1, v1 (bottom)
    glm::ivec2 size{0};    // pixels; 0 for glyphs without ink
    glm::ivec2 offset{0};  // upper left corner of the ink from the pen on the baseline, y down
  };

  explicit GlyphAtlas(FontLibrary& fonts, int size = 1024);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph, rendered on first use. `beforeReset` runs before the texture is
  // replaced, so quads queued with the old one can still be drawn.
  const Glyph& get(int face, int pixelSize, char32_t cp, const std::function<void()>& beforeReset);
  const Texture2D& texture() const { return *texture_; }
  int size() const { return size_; }
  // Glyphs rendered since the atlas was made (they stay cached).
  int rendered() const { return rendered_; }
  int resets() const { return resets_; }

  static constexpr int kMaxSize = 2048;

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int x = 0;
  };
  bool reserve(int w, int h, glm::ivec2& at);
  void startOver(int size);

  FontLibrary& fonts_;
  std::unique_ptr<Texture2D> texture_;
  int size_ = 0;
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  int rendered_ = 0;
  int resets_ = 0;
};

}  // namespace tp
