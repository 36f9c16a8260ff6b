#pragma once

// Drawing helpers over Cairo shared by every picture the baker makes: colours of the house
// palette, rounded shapes, gradients, soft shadows and centred text.

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "content/house_palette.h"

namespace tp::baker {

struct Rgba {
  double r = 1, g = 1, b = 1, a = 1;
};

// 0xRRGGBB with an alpha.
constexpr Rgba hex(std::uint32_t rgb, double a = 1.0) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}
Rgba mix(Rgba a, Rgba b, double t);
Rgba withAlpha(Rgba c, double a);
Rgba lighter(Rgba c, double t);  // towards white
Rgba darker(Rgba c, double t);   // towards black

// The house palette (content/house_palette.h) as Cairo colours.
namespace palette {
inline constexpr Rgba kInk = hex(house::kInk);
inline constexpr Rgba kInkSoft = hex(house::kInkSoft);
inline constexpr Rgba kWhite = hex(house::kWhite);
inline constexpr Rgba kCream = hex(house::kCream);
inline constexpr Rgba kAccent = hex(house::kAccent);
inline constexpr Rgba kAccentDeep = hex(house::kAccentDeep);
inline constexpr Rgba kBlush = hex(house::kBlush);
inline constexpr Rgba kPeach = hex(house::kPeach);
inline constexpr Rgba kButter = hex(house::kButter);
inline constexpr Rgba kMint = hex(house::kMint);
inline constexpr Rgba kSky = hex(house::kSky);
inline constexpr Rgba kLavender = hex(house::kLavender);
inline constexpr Rgba kAqua = hex(house::kAqua);
inline constexpr Rgba kGold = hex(house::kGold);
inline constexpr Rgba kLeaf = hex(house::kLeaf);
inline constexpr Rgba kShadow = hex(house::kInk, 0.18);
}  // namespace palette

// An ARGB32 picture with its Cairo context.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Writes the picture as PNG; throws on failure.
  void writePng(const std::filesystem::path& file) const;

 private:
  int width_ = 0;
  int height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

using PathFn = std::function<void(cairo_t*)>;

void setColour(cairo_t* cr, Rgba c);
// Fills the current path with one colour.
void fill(cairo_t* cr, Rgba c);
// Strokes the current path with round caps and joins.
void stroke(cairo_t* cr, Rgba c, double width);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Heart centred on (cx, cy), `size` wide.
void heartPath(cairo_t* cr, double cx, double cy, double size);
// Star with `points` tips; inner radius as a fraction of the outer one.
void starPath(cairo_t* cr, double cx, double cy, double outer, double innerRatio, int points,
              double rotation = 0.0);
// Four-pointed twinkle.
void sparklePath(cairo_t* cr, double cx, double cy, double r);
// Puffy cloud whose base runs from x to x + w at y.
void cloudPath(cairo_t* cr, double x, double y, double w);

void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Rgba a, Rgba b);
void setRadial(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer);

// Fills `path` with `fill` over a soft, blurred shadow of it.
void fillWithShadow(cairo_t* cr, const PathFn& path, const PathFn& setFill, double blur,
                    double offsetY, Rgba shadow = palette::kShadow);
void fillWithShadow(cairo_t* cr, const PathFn& path, Rgba fill, double blur, double offsetY,
                    Rgba shadow = palette::kShadow);
// Paints a soft glow or shadow of `path` only.
void softShadow(cairo_t* cr, const PathFn& path, double blur, double offsetX, double offsetY,
                Rgba colour);

// Draws `art` into its own width x height layer and paints it with a grown outline of colour
// `outline` (`grow` pixels) over a soft shadow: the die-cut sticker look.
void paintOutlined(cairo_t* cr, int width, int height, const PathFn& art, Rgba outline, double grow,
                   Rgba shadow, double shadowOffset, double shadowBlur);

// Box-blurs an ARGB32 surface in place (three passes approximate a Gaussian).
void blurSurface(cairo_surface_t* surface, int radius);

enum class Align { Left, Centre, Right };
// Text in DejaVu Sans with its baseline-centred box placed at (x, y): y is the vertical
// middle of the capital letters.
void drawText(cairo_t* cr, std::string_view text, double x, double y, double size, Rgba colour,
              Align align = Align::Centre, bool bold = true);
double textWidth(cairo_t* cr, std::string_view text, double size, bool bold = true);

}  // namespace tp::baker
