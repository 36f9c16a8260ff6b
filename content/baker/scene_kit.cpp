/*
 * Paints the building blocks of illustrated scenes on a square canvas of side S, with the origin
 * at the top left. The functions share no state beyond the Cairo context, and each paints over
 * what is already there, so a scene is composed from back to front: sky first, then lights, land,
 * plants and details. Scattered items take their positions from a generator seeded by the caller,
 * so a given seed repeats its layout.
 */
#include "content/baker/scene_kit.h"

#include "content/baker/bake.h"
#include "content/baker/synth.h"

#include <array>

namespace tp::baker::kit {

using namespace palette;

namespace {
constexpr double S = kSceneSize;
}  // namespace

// Paints the whole clip area, not a shape, so it has to come before anything it should not cover.
void sky(cairo_t* cr, Rgba top, Rgba bottom, double y1) {
  setLinear(cr, 0, 0, 0, y1, top, bottom);
  cairo_paint(cr);
}

void glow(cairo_t* cr, double x, double y, double r, Rgba c) {
  circle(cr, x, y, r);
  // Fades to the same colour at zero alpha, so the hue stays constant up to the rim.
  setRadial(cr, x, y, r, c, withAlpha(c, 0));
  cairo_fill(cr);
}

void sun(cairo_t* cr, double x, double y, double r, Rgba c) {
  glow(cr, x, y, r * 2.2, withAlpha(lighter(c, 0.4), 0.55));
  circle(cr, x, y, r);
  fill(cr, c);
}

void cloud(cairo_t* cr, double x, double y, double w, double alpha) {
  cloudPath(cr, x, y, w);
  fill(cr, withAlpha(kWhite, alpha));
}

void stars(cairo_t* cr, std::uint64_t seed, int count, double maxY, double maxSize) {
  synth::Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rng.uniform() * S, y = rng.uniform() * maxY;
    const double r = 2 + rng.uniform() * maxSize;
    // Larger stars become sparkles. With maxSize = 6, a draw of 0.6 gives r = 5.6 and a sparkle,
    // while 0.4 gives 4.4 and a dot of radius 1.98. A maxSize below 3 gives dots.
    if (r > 5) {
      sparklePath(cr, x, y, r);
    } else {
      circle(cr, x, y, r * 0.45);
    }
    fill(cr, withAlpha(kWhite, 0.55 + rng.uniform() * 0.45));
  }
}

void hill(cairo_t* cr, double yLeft, double yRight, double bump, double peakX, Rgba c) {
  cairo_move_to(cr, 0, yLeft);
  // The curve rises by three quarters of bump: with both ends at 600 and bump = 100 the crest is
  // at 525. peakX pulls the crest sideways without fixing it there; for level ends, S / 4 puts it
  // near 0.41 S.
  cairo_curve_to(cr, peakX * 0.5, yLeft - bump, peakX + (S - peakX) * 0.5, yRight - bump, S,
                 yRight);
  cairo_line_to(cr, S, S);
  cairo_line_to(cr, 0, S);
  cairo_close_path(cr);
  fill(cr, c);
}

void waves(cairo_t* cr, double y, double amp, double period, Rgba c) {
  cairo_move_to(cr, 0, y);
  // period must be positive or the loop never ends. The last wave may run past S, which keeps the
  // slanted closing edge off the canvas.
  for (double x = 0; x < S; x += period) {
    cairo_curve_to(cr, x + period * 0.25, y - amp, x + period * 0.75, y - amp, x + period, y);
  }
  cairo_line_to(cr, S, S);
  cairo_line_to(cr, 0, S);
  cairo_close_path(cr);
  fill(cr, c);
}

void pine(cairo_t* cr, double x, double base, double h, Rgba c) {
  roundedRect(cr, x - h * 0.05, base - h * 0.2, h * 0.1, h * 0.22, 3);
  fill(cr, hex(0xB98A6A));
  // Tiers go from top to bottom, each overlapping the one above. For h = 100 they span 100 to 55,
  // 78 to 35 and 56 to 15 above base.
  for (int tier = 0; tier < 3; ++tier) {
    const double top = base - h + tier * h * 0.22;
    const double bottom = base - h * 0.15 - (2 - tier) * h * 0.2;
    const double half = h * (0.2 + tier * 0.08);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + half, bottom);
    cairo_line_to(cr, x - half, bottom);
    cairo_close_path(cr);
    fill(cr, tier % 2 ? c : lighter(c, 0.12));
  }
}

void roundTree(cairo_t* cr, double x, double base, double h, Rgba leaves) {
  roundedRect(cr, x - h * 0.06, base - h * 0.45, h * 0.12, h * 0.45, h * 0.04);
  fill(cr, hex(0xB98A6A));
  // The crown's top is at 0.66 h + 0.34 h, exactly h above base.
  circle(cr, x, base - h * 0.66, h * 0.34);
  fill(cr, leaves);
  circle(cr, x - h * 0.14, base - h * 0.76, h * 0.14);
  fill(cr, lighter(leaves, 0.25));
}

void palm(cairo_t* cr, double x, double base, double h, double lean) {
  cairo_move_to(cr, x, base);
  cairo_curve_to(cr, x + lean * 0.2, base - h * 0.4, x + lean * 0.7, base - h * 0.8, x + lean,
                 base - h);
  stroke(cr, hex(0xC99A6E), h * 0.07);
  const double tx = x + lean, ty = base - h;
  for (int i = 0; i < 6; ++i) {
    // The extra 0.3 parts the fronds into two groups of three with a gap at the top, and lets the
    // outermost ones droop about 17 degrees below horizontal.
    const double a = -kPi + i * kPi / 5 + (i > 2 ? 0.3 : -0.3);
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, a);
    ellipse(cr, h * 0.22, 0, h * 0.24, h * 0.06);
    fill(cr, i % 2 ? hex(0x5FBF7E) : hex(0x7ACF8F));
    cairo_restore(cr);
  }
  for (double dx : {-8.0, 8.0}) {
    circle(cr, tx + dx, ty + 8, 7);
    fill(cr, hex(0x9A6B4E));
  }
}

void confetti(cairo_t* cr, std::uint64_t seed, int count) {
  synth::Rng rng(seed);
  const std::array<Rgba, 5> kColours = {hex(0xFF8FB1), hex(0xFFD45E), hex(0x8ED3FF), hex(0xB9A6F7),
                                        hex(0x8FE0B8)};
  for (int i = 0; i < count; ++i) {
    cairo_save(cr);
    cairo_translate(cr, rng.uniform() * S, rng.uniform() * S);
    cairo_rotate(cr, rng.uniform() * kPi);
    // Centred on the origin so that each piece turns about its own middle.
    roundedRect(cr, -8, -3.5, 16, 7, 3.5);
    fill(cr, kColours[static_cast<std::size_t>(i % 5)]);
    cairo_restore(cr);
  }
}

void sticker(cairo_t* cr, int index, double cx, double cy, double size, double degrees) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, degrees * kPi / 180);
  // Cairo applies the latest transform first, so this shift centres the size x size box on the
  // origin before it is turned and moved to (cx, cy).
  cairo_translate(cr, -size / 2, -size / 2);
  drawPostSticker(cr, index, size);
  cairo_restore(cr);
}

// s is half the distance between the eyes and scales everything else; the cheeks reach 1.75 s to
// each side of cx.
void face(cairo_t* cr, double cx, double cy, double s, bool sleepy) {
  for (double side : {-1.0, 1.0}) {
    if (sleepy) {
      // cairo_arc() draws a line from any current point, so the caller must not leave an open path
      // behind.
      cairo_arc(cr, cx + side * s, cy, s * 0.3, 0.15 * kPi, 0.85 * kPi);
      stroke(cr, kInk, s * 0.14);
    } else {
      ellipse(cr, cx + side * s, cy, s * 0.22, s * 0.28);
      fill(cr, kInk);
      circle(cr, cx + side * s + s * 0.07, cy - s * 0.1, s * 0.08);
      fill(cr, kWhite);
    }
    ellipse(cr, cx + side * s * 1.45, cy + s * 0.5, s * 0.3, s * 0.18);
    fill(cr, hex(0xFF7A9C, 0.5));
  }
  cairo_arc(cr, cx, cy + s * 0.2, s * 0.3, kPi * 0.15, kPi * 0.85);
  stroke(cr, kInk, s * 0.12);
}

}  // namespace tp::baker::kit
