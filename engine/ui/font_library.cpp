/*
 * Picks a font face for each character and caches the opened fonts, metrics and choices. The
 * constructor fills faces_ and builds one search chain per weight; faceFor walks that chain, then
 * asks the platform for another font, then settles for the primary face. A face is an index into
 * faces_, which only grows, so indices kept in the chains and caches stay valid. Everything that
 * needs a real font goes through font(), which opens each face and size on first use.
 */
#include "engine/ui/font_library.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>

#include "engine/platform/platform.h"
#include "engine/runtime/log.h"

namespace tp {

namespace {
// The size takes the low 16 bits, which is enough because callers clamp it to kMaxPixelSize first.
// Face 2 at 24 pixels gives 2 * 65536 + 24 = 131096.
std::uint64_t fontKey(int face, int px) {
  return (static_cast<std::uint64_t>(face) << 16) | static_cast<unsigned>(px);
}
// The code point fills the low 32 bits, the size the next 16 and the face the rest, so no two
// glyphs share a key.
std::uint64_t glyphKey(int face, int px, char32_t cp) {
  return (static_cast<std::uint64_t>(face) << 48) | (static_cast<std::uint64_t>(px) << 32) | cp;
}
// Ignores case and spaces, so "Nanum Gothic" counts as "NanumGothic" and brings no substitution
// warning.
bool sameFamily(const std::string& a, const std::string& b) {
  auto norm = [](const std::string& s) {
    std::string o;
    for (char c : s) {
      if (c != ' ') o += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return o;
  };
  return norm(a) == norm(b);
}
}  // namespace

FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) {
    Debug::logError(std::string("Cannot start the font renderer: ") + TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  if (!platform::startFontFinder()) {
    Debug::logError("Cannot start the font finder; the UI has no fonts");
    return;
  }
  struct Wanted {
    const char* family;
    bool bold;
  };
  // Latin first, then Hangul.
  const Wanted wanted[] = {
      {"DejaVu Sans", false}, {"DejaVu Sans", true}, {"NanumGothic", false}, {"NanumGothic", true}};
  // Slots follow the order of wanted: Latin regular, Latin bold, Hangul regular, Hangul bold. -1
  // marks one that was not found or would not open.
  int found[4] = {-1, -1, -1, -1};
  for (int i = 0; i < 4; ++i) {
    const std::optional<platform::FontFile> match = platform::findFont(wanted[i].family, wanted[i].bold);
    if (!match) continue;
    if (!sameFamily(match->family, wanted[i].family)) {
      Debug::logWarning(std::string("Font ") + wanted[i].family + " is not installed; using " + match->family + " (" +
                        match->file + ")");
    }
    found[i] = addFace(match->file, wanted[i].bold);
  }
  if (faces_.empty()) {
    Debug::logError("No font found for the UI (install fonts-dejavu-core and fonts-nanum)");
    return;
  }
  // Index 0 exists here because faces_ is not empty; it serves when only a Hangul font was found.
  const int anyFace = 0;
  regularFace_ = found[0] >= 0 ? found[0] : (found[1] >= 0 ? found[1] : anyFace);
  boldFace_ = found[1] >= 0 ? found[1] : regularFace_;
  regularChain_ = {regularFace_};
  boldChain_ = {boldFace_};
  // Each Hangul weight stands in for the other, so bold text still shows Hangul when only the
  // regular file is installed.
  const int hangul = found[2] >= 0 ? found[2] : found[3];
  const int hangulBold = found[3] >= 0 ? found[3] : found[2];
  if (hangul >= 0) regularChain_.push_back(hangul);
  if (hangulBold >= 0) boldChain_.push_back(hangulBold);
}

FontLibrary::~FontLibrary() {
  for (auto& [key, f] : fonts_) {
    // Failed opens are cached as null and skipped. The fonts must be closed before TTF_Quit shuts
    // the library down.
    if (f) TTF_CloseFont(f);
  }
  if (ttfStarted_) TTF_Quit();
}

int FontLibrary::addFace(const std::string& file, bool bold) {
  for (size_t i = 0; i < faces_.size(); ++i) {
    // Two families that resolve to the same file share one face, which keeps the weight it was
    // first added with.
    if (faces_[i].file == file) return static_cast<int>(i);
  }
  // A font that SDL_ttf cannot open is no face at all.
  TTF_Font* probe = TTF_OpenFont(file.c_str(), 16);
  if (!probe) {
    Debug::logWarning("Cannot open the font " + file + ": " + TTF_GetError());
    return -1;
  }
  TTF_CloseFont(probe);
  faces_.push_back({file, bold});
  return static_cast<int>(faces_.size() - 1);
}

int FontLibrary::fallbackFor(char32_t cp, bool bold) {
  const std::string file = platform::fontFileCovering(cp, bold);
  return file.empty() ? -1 : addFace(file, bold);
}

int FontLibrary::faceFor(char32_t cp, bool bold) {
  if (faces_.empty()) return 0;
  // The weight sits in bit 32, above any code point, so regular and bold choices are cached apart.
  const std::uint64_t key = (static_cast<std::uint64_t>(bold) << 32) | cp;
  if (auto it = faceOf_.find(key); it != faceOf_.end()) return it->second;
  int face = -1;
  if (cp < 0x20 || cp == 0x7F) {
    face = primaryFace(bold);  // controls have no glyph anywhere; keep them with the main font
  } else {
    for (int f : bold ? boldChain_ : regularChain_) {
      // Any size would do for this test, since coverage belongs to the font file; 16 reuses one
      // cached font per face.
      TTF_Font* font = this->font(f, 16);
      if (font && TTF_GlyphIsProvided32(font, cp)) {
        face = f;
        break;
      }
    }
    if (face < 0) {
      face = fallbackFor(cp, bold);
      // The platform's suggestion is checked against the font itself before it is accepted.
      if (face >= 0 && !TTF_GlyphIsProvided32(font(face, 16), cp)) face = -1;
    }
    if (face < 0) face = primaryFace(bold);  // draws the missing-glyph box
  }
  faceOf_.emplace(key, face);
  return face;
}

TTF_Font* FontLibrary::font(int face, int pixelSize) {
  if (face < 0 || face >= static_cast<int>(faces_.size())) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const std::uint64_t key = fontKey(face, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(faces_[static_cast<size_t>(face)].file.c_str(), pixelSize);
  if (!f) {
    Debug::logError("Cannot open the font " + faces_[static_cast<size_t>(face)].file + ": " + TTF_GetError());
  } else {
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(f, 1);
  }
  // A null result is stored too, so a font that fails is neither reopened nor logged again at that
  // size.
  fonts_.emplace(key, f);
  return f;
}

const FontLibrary::GlyphMetrics& FontLibrary::metrics(int face, int pixelSize, char32_t cp) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const std::uint64_t key = glyphKey(face, pixelSize, cp);
  if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
  GlyphMetrics m;
  if (TTF_Font* f = font(face, pixelSize)) {
    // A failed query resets all fields, so the glyph measures as zero and takes no width.
    if (TTF_GlyphMetrics32(f, cp, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance) != 0) m = {};
  }
  // References to unordered_map elements survive later insertions, so the returned one stays valid
  // as more glyphs are measured.
  return metrics_.emplace(key, m).first->second;
}

int FontLibrary::kerning(int face, int pixelSize, char32_t left, char32_t right) {
  TTF_Font* f = font(face, pixelSize);
  return f ? TTF_GetFontKerningSizeGlyphs32(f, left, right) : 0;
}

FontLibrary::LineMetrics FontLibrary::lineMetrics(int face, int pixelSize) {
  LineMetrics m;
  if (TTF_Font* f = font(face, pixelSize)) {
    m.ascent = TTF_FontAscent(f);
    // SDL_ttf reports the descent as negative, so -4 becomes 4.
    m.descent = -TTF_FontDescent(f);
    m.lineSkip = TTF_FontLineSkip(f);
  }
  return m;
}

}  // namespace tp
