#pragma once
// FontLibrary: the UI's fonts, found by the platform (fontconfig on the
// desktop, files bundled with the page in the browser) and opened with SDL_ttf.
// DejaVu Sans draws Latin text; Nanum Gothic draws the Hangul that DejaVu
// lacks; a character neither has is looked up once (on the desktop, any
// installed font that covers it). Choice is per character, so one label can
// mix scripts. Bold text uses the bold faces. Sizes are whole pixels.
// Works without GL; metrics are what the layout needs, the glyph atlas
// renders the pictures.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace tp {

class FontLibrary {
 public:
  struct GlyphMetrics {
    int advance = 0;
    int minX = 0;  // ink box relative to the pen on the baseline, y up
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
  };
  struct LineMetrics {
    int ascent = 0;
    int descent = 0;  // positive, below the baseline
    int lineSkip = 0;
  };

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when no font could be found or opened (logged once); text then draws nothing.
  bool ready() const { return !faces_.empty(); }
  // The face that draws `cp` in the given weight.
  int faceFor(char32_t cp, bool bold);
  // The face index of the main Latin font.
  int primaryFace(bool bold) const { return bold ? boldFace_ : regularFace_; }
  // The font of a face at a pixel size (opened once); null when it cannot be opened.
  TTF_Font* font(int face, int pixelSize);
  const GlyphMetrics& metrics(int face, int pixelSize, char32_t cp);
  int kerning(int face, int pixelSize, char32_t left, char32_t right);
  LineMetrics lineMetrics(int face, int pixelSize);
  const std::string& faceFile(int face) const { return faces_[static_cast<size_t>(face)].file; }
  size_t faceCount() const { return faces_.size(); }

  static constexpr int kMaxPixelSize = 512;

 private:
  struct Face {
    std::string file;
    bool bold = false;
  };
  int addFace(const std::string& file, bool bold);
  // A face of some other font that covers cp, or -1.
  int fallbackFor(char32_t cp, bool bold);

  std::vector<Face> faces_;
  int regularFace_ = 0;
  int boldFace_ = 0;
  std::vector<int> regularChain_;
  std::vector<int> boldChain_;
  std::unordered_map<std::uint64_t, TTF_Font*> fonts_;
  std::unordered_map<std::uint64_t, GlyphMetrics> metrics_;
  std::unordered_map<std::uint64_t, int> faceOf_;
  bool ttfStarted_ = false;
};

}  // namespace tp
