// Post pictures: thirty small illustrated scenes, one per post, in the soft flat style of
// the stickers. Every scene is drawn in a 512 box; randomness comes from fixed seeds.
//
// [SECTION] Scenes          one function per post picture (their parts: scene_kit.h)
// [SECTION] Catalogue

#include "content/asset_catalog.h"
#include "content/baker/bake.h"
#include "content/baker/scene_kit.h"
#include "content/baker/synth.h"

#include <array>
#include <cmath>

namespace tp::baker {

namespace {

using namespace palette;
using namespace kit;
// Short name for the side of the scene box. Many scenes also write that size as plain numbers (a
// band from 320 that is 192 high ends at 512), so changing kSceneSize alone would leave those
// pieces at their old places.
constexpr double S = kSceneSize;

// [SECTION] Scenes

void sunsetBeach(cairo_t* cr) {
  sky(cr, hex(0xB9A8F0), hex(0xFFC2B0), 300);
  sun(cr, 300, 300, 70, hex(0xFFE08A));
  cloud(cr, 40, 150, 140, 0.7);
  cloud(cr, 320, 110, 120, 0.6);
  cairo_rectangle(cr, 0, 300, S, 120);
  setLinear(cr, 0, 300, 0, 420, hex(0xF7A8C0), hex(0x9FD0F0));
  cairo_fill(cr);
  // The sun's reflection on the water: strips get shorter and fainter as they go down, and odd
  // ones shift 20 to the left. Strip 0 is 120 wide from x 240, so it is centred on the sun's x of
  // 300. Strip 5 starts at 240 and y 394, 70 wide with alpha 0.3.
  for (int i = 0; i < 6; ++i) {
    roundedRect(cr, 300 - 60 + i * 4 - (i % 2) * 20, 314 + i * 16, 120 - i * 10, 5, 2.5);
    fill(cr, withAlpha(hex(0xFFF1C0), 0.8 - i * 0.1));
  }
  hill(cr, 430, 400, 30, 320, hex(0xFFE3B8));
  palm(cr, 110, 440, 230, 40);
  starPath(cr, 380, 460, 22, 0.45, 5, 0.3);
  fill(cr, hex(0xFF9B8A));
}

// Paint order carries this scene: far range, near range, water, then the reflection of the far
// range. The water rectangle starts at the ranges' base line, 320, and would paint over the
// reflection if it came later.
void mountainLake(cairo_t* cr) {
  sky(cr, hex(0xBFE3FA), hex(0xFDE7F0), 300);
  sun(cr, 380, 110, 36, hex(0xFFF1C0));
  // Draws one mountain outline. Peak heights are fractions of scale above base, and between two
  // peaks the line drops to a quarter of scale. With base 320 and scale 200, the peak at x 120
  // reaches y 120, and the valley after it lies at x 185, y 270.
  auto range = [&](double base, double scale, Rgba c, bool snow, bool mirror) {
    const std::array<std::array<double, 2>, 5> kPeaks = {
        {{-20, 0.4}, {120, 1.0}, {250, 0.62}, {380, 0.9}, {540, 0.5}}};
    cairo_save(cr);
    // These two calls together turn y into 2 * base - y, so the base line stays where it is and
    // the peaks point down. For base 320 a peak at y 120 lands at 520. The translate has to come
    // first; after the flip it would move the picture the other way.
    if (mirror) {
      cairo_translate(cr, 0, 2 * base);
      cairo_scale(cr, 1, -1);
    }
    cairo_move_to(cr, -40, base);
    for (std::size_t i = 0; i < kPeaks.size(); ++i) {
      const double px = kPeaks[i][0], py = base - kPeaks[i][1] * scale;
      cairo_line_to(cr, px, py);
      if (i + 1 < kPeaks.size()) {
        cairo_line_to(cr, (px + kPeaks[i + 1][0]) / 2, base - scale * 0.25);
      }
    }
    cairo_line_to(cr, 560, base);
    cairo_close_path(cr);
    fill(cr, mirror ? withAlpha(c, 0.35) : c);
    if (snow && !mirror) {
      // Steps over peaks 1 and 3, the two tallest at 1.0 and 0.9 of scale. The cap has a fixed
      // size, 60 wide and 44 deep, and doesn't follow scale, so a much lower range would look
      // mostly white.
      for (std::size_t i = 1; i < 4; i += 2) {
        const double px = kPeaks[i][0], py = base - kPeaks[i][1] * scale;
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px + 30, py + 40);
        cairo_line_to(cr, px + 12, py + 34);
        cairo_line_to(cr, px, py + 44);
        cairo_line_to(cr, px - 14, py + 34);
        cairo_line_to(cr, px - 30, py + 40);
        cairo_close_path(cr);
        fill(cr, kWhite);
      }
    }
    cairo_restore(cr);
  };
  range(320, 200, hex(0xB4A6E8), true, false);
  range(320, 110, hex(0x8FB7E8), false, false);
  cairo_rectangle(cr, 0, 320, S, 192);
  setLinear(cr, 0, 320, 0, S, hex(0xA9DDF5), hex(0x86C6EC));
  cairo_fill(cr);
  range(320, 200, hex(0xB4A6E8), false, true);
  for (int i = 0; i < 4; ++i) {
    roundedRect(cr, 60 + i * 110, 360 + (i % 2) * 40, 60, 4, 2);
    fill(cr, withAlpha(kWhite, 0.6));
  }
  // The two remainders run out of step, which keeps the row of trees uneven: the size argument
  // goes 90, 108, 126, 90, 108 while the foot switches between 340 and 346.
  for (int i = 0; i < 5; ++i)
    pine(cr, 20 + i * 28, 340 + (i % 2) * 6, 90 + (i % 3) * 18, hex(0x5FB98A));
  hill(cr, 470, 500, 20, 200, hex(0x8FD6A8));
}

// The back row of houses is painted before the front row, so the lighter front walls cover it
// wherever they overlap. Windows belong to the front row alone.
void nightCity(cairo_t* cr) {
  sky(cr, hex(0x5A5AA6), hex(0xC8A6E6));
  stars(cr, 11, 40, 260);
  // A crescent made from two discs. The second is moved 20 right and 12 up and hides most of the
  // first. It also spills over onto the sky, so its gradient has to stay close to the sky colours
  // at that height, or a dark or light disc would show.
  circle(cr, 400, 100, 44);
  fill(cr, hex(0xFFF3C4));
  circle(cr, 420, 88, 40);
  setLinear(cr, 0, 0, 0, 200, hex(0x5E5CA8), hex(0x7C6CB8));
  cairo_fill(cr);
  // One house: left edge, width, and height measured up from the bottom of the picture. Drawing
  // starts at S - h and goes 10 past the bottom edge, which pushes the lower rounded corners
  // (radius 6 or 8) out of sight.
  struct B {
    double x, w, h;
  };
  const std::array<B, 9> kBack = {{{0, 60, 230},
                                   {55, 50, 300},
                                   {100, 70, 200},
                                   {165, 55, 340},
                                   {215, 75, 250},
                                   {285, 60, 310},
                                   {340, 70, 210},
                                   {405, 55, 280},
                                   {455, 70, 240}}};
  // One generator serves the windows of the whole front row. A window takes one draw, and a lit
  // one takes a second for its colour, so a change to a house's size or to the 0.55 threshold also
  // changes the windows drawn after it.
  synth::Rng rng(5);
  for (const B& b : kBack) {
    roundedRect(cr, b.x, S - b.h, b.w - 4, b.h + 10, 6);
    fill(cr, hex(0x7B70C0));
  }
  const std::array<B, 7> kFront = {{{-10, 90, 150},
                                    {70, 70, 210},
                                    {135, 90, 120},
                                    {220, 80, 180},
                                    {295, 90, 140},
                                    {380, 70, 200},
                                    {445, 80, 130}}};
  for (const B& b : kFront) {
    roundedRect(cr, b.x, S - b.h, b.w - 6, b.h + 10, 8);
    fill(cr, hex(0x9A86D6));
    // For the first house (x -10, width 90, height 150) rows start at 380 and the last is 484, and
    // columns are 2, 22 and 42: fifteen possible windows. The column limit leaves at least 4 units
    // of wall to the right of a window, since windows are 10 wide and the wall ends at width - 6.
    for (double y = S - b.h + 18; y < S - 20; y += 26) {
      for (double x = b.x + 12; x < b.x + b.w - 20; x += 20) {
        if (rng.uniform() < 0.55) {
          roundedRect(cr, x, y, 10, 14, 2);
          fill(cr, rng.uniform() < 0.7 ? hex(0xFFE39A) : hex(0xFFB3C9));
        }
      }
    }
  }
}

// Pieces go from back to front: cushion, tail, body, stripes, ears, head, face. Tail, body, ears
// and head share one fur colour, so where they overlap no joint shows.
void kittyNap(cairo_t* cr) {
  sky(cr, hex(0xFFE3EC), hex(0xFFCCD9));
  confetti(cr, 3, 0);
  for (int i = 0; i < 6; ++i) {
    heartPath(cr, 60 + i * 80, 70 + (i % 2) * 40, 22);
    fill(cr, withAlpha(kWhite, 0.7));
  }
  ellipse(cr, 256, 400, 200, 70);
  fill(cr, hex(0x9FE3C6));
  ellipse(cr, 256, 380, 190, 60);
  fill(cr, hex(0xB6EDD4));
  // The curled cat.
  const Rgba fur = hex(0xFFB46E);
  // The tail is a thick stroke laid down before the body, whose ellipse then covers part of its
  // lower end. Drawn after the body, its blunt end would sit on top of the back.
  cairo_move_to(cr, 380, 350);
  cairo_curve_to(cr, 440, 360, 420, 250, 360, 290);
  stroke(cr, fur, 26);
  ellipse(cr, 270, 320, 120, 64);
  fill(cr, fur);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 250 + i * 34, 264);
    cairo_curve_to(cr, 256 + i * 34, 284, 256 + i * 34, 294, 250 + i * 34, 310);
    stroke(cr, hex(0xF0924F), 10);
  }
  // The sign s mirrors one ear about x 180: for +1 the corners are at x 210, 232 and 242, for -1
  // at 150, 128 and 118. The head disc comes afterwards and hides the lower parts of both
  // triangles.
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, 180 + s * 30, 258);
    cairo_line_to(cr, 180 + s * 52, 212);
    cairo_line_to(cr, 180 + s * 62, 268);
    cairo_close_path(cr);
    fill(cr, fur);
  }
  circle(cr, 182, 300, 62);
  fill(cr, fur);
  face(cr, 182, 306, 22, true);
  drawText(cr, "z", 270, 190, 36, kInkSoft);
  drawText(cr, "z", 305, 150, 46, kInkSoft);
  drawText(cr, "Z", 350, 100, 58, kInkSoft);
}

void latteCroissant(cairo_t* cr) {
  sky(cr, hex(0xFFE2C6), hex(0xF6CFA8));
  // Lines between table boards, 64 apart, from y 62 to y 510. The last is 3 high and is therefore
  // cut by the bottom edge.
  for (int i = 0; i < 8; ++i) {
    cairo_rectangle(cr, 0, i * 64 + 62, S, 3);
    fill(cr, withAlpha(hex(0xE9B88E), 0.6));
  }
  // The shadow gets its shape from a function that captures nothing, so the saucer's numbers are
  // written twice. Move or resize the circle here and on the line after this call together, or the
  // shadow will no longer fit the saucer.
  softShadow(
      cr, [](cairo_t* c) { circle(c, 200, 220, 150); }, 24, 0, 14, hex(0x8A5A3A, 0.25));
  circle(cr, 200, 220, 150);
  fill(cr, kWhite);
  // Moves the origin to the cup's centre and turns the axes, so the handle can be placed as a
  // plain bar along x from 96 to 156. The cup drawn next has radius 118 and covers the inner 22
  // units, which makes the handle look attached. The restore returns the axes to normal for the
  // cup itself.
  cairo_save(cr);
  cairo_translate(cr, 200, 220);
  cairo_rotate(cr, -0.55);
  roundedRect(cr, 96, -18, 60, 36, 18);
  fill(cr, hex(0xFF9DB8));
  cairo_restore(cr);
  circle(cr, 200, 220, 118);
  fill(cr, hex(0xFFB3C9));
  circle(cr, 200, 220, 100);
  setRadial(cr, 200, 220, 100, hex(0xE8C29C), hex(0xB9845A));
  cairo_fill(cr);
  heartPath(cr, 200, 222, 110);
  fill(cr, hex(0xFFF4E6));
  heartPath(cr, 200, 226, 60);
  fill(cr, hex(0xE8C29C));
  // Croissant: five segments along an arc, the middle one on top.
  for (int k : {-2, 2, -1, 1, 0}) {
    const double theta = k * 0.42;
    const double w = 50 - std::abs(k) * 9;
    cairo_save(cr);
    cairo_translate(cr, 372 + 78 * std::sin(theta), 470 - 78 * std::cos(theta));
    cairo_rotate(cr, theta);
    ellipse(cr, 0, 0, w * 0.62, w);
    fill(cr, std::abs(k) % 2 ? hex(0xF2B46A) : hex(0xE89E4F));
    ellipse(cr, -w * 0.15, -w * 0.3, w * 0.18, w * 0.4);
    fill(cr, withAlpha(kWhite, 0.25));
    cairo_restore(cr);
  }
  // Rows hold x, y and a turn in radians for one coffee bean. The crease runs from -10 to 10 in
  // the bean's own axes, inside its half width of 14, and so turns with it.
  for (const auto& p : std::array<std::array<double, 3>, 4>{
           {{90, 430, 0.5}, {140, 470, -0.4}, {60, 380, 1.2}, {460, 250, 0.2}}}) {
    cairo_save(cr);
    cairo_translate(cr, p[0], p[1]);
    cairo_rotate(cr, p[2]);
    ellipse(cr, 0, 0, 14, 10);
    fill(cr, hex(0x8A5A3A));
    cairo_move_to(cr, -10, 0);
    cairo_curve_to(cr, -3, -4, 3, 4, 10, 0);
    stroke(cr, hex(0x5E3A26), 2.5);
    cairo_restore(cr);
  }
}

void birthdayCake(cairo_t* cr) {
  sky(cr, hex(0xFFF4CC), hex(0xFFE2A8));
  cairo_move_to(cr, -10, 40);
  cairo_curve_to(cr, 150, 110, 360, 110, 522, 40);
  stroke(cr, hex(0xB9A6F7), 3);
  const std::array<Rgba, 4> kFlags = {hex(0xFF8FB1), hex(0x8ED3FF), hex(0x8FE0B8),
                                      hex(house::kGold)};
  for (int i = 0; i < 9; ++i) {
    // The added half puts the flags in the middle of nine equal shares of the width, so none hangs
    // at the very ends. Flag 0 is at x of about 20, flag 4 at exactly 256 and flag 8 at about 492.
    const double t = (i + 0.5) / 9.0;
    const double x = -10 + t * 532;
    const double y = 40 + 70 * 4 * t * (1 - t) * 0.95;
    cairo_move_to(cr, x - 18, y);
    cairo_line_to(cr, x + 18, y);
    cairo_line_to(cr, x, y + 36);
    cairo_close_path(cr);
    fill(cr, kFlags[static_cast<std::size_t>(i % 4)]);
  }
  confetti(cr, 9, 30);
  ellipse(cr, 256, 450, 190, 30);
  fill(cr, hex(0xFFFFFF));
  roundedRect(cr, 100, 320, 312, 130, 24);
  fill(cr, hex(0xFFB3C9));
  roundedRect(cr, 150, 230, 212, 100, 22);
  fill(cr, hex(0xFFF6FA));
  // Builds the icing edge from repeated pairs of curves, one deep drip and one shallow, then
  // closes the shape 16 above y. Steps are whole and 36 wide, so the wavy edge ends at or beyond
  // x1: from 100 towards 412 it takes nine steps and reaches 424.
  auto drips = [&](double x0, double x1, double y, Rgba c) {
    cairo_move_to(cr, x0, y);
    for (double x = x0; x < x1; x += 36) {
      cairo_curve_to(cr, x + 4, y + 30, x + 22, y + 30, x + 26, y + 6);
      cairo_curve_to(cr, x + 30, y + 14, x + 34, y + 14, x + 36, y);
    }
    cairo_line_to(cr, x1, y - 16);
    cairo_line_to(cr, x0, y - 16);
    cairo_close_path(cr);
    fill(cr, c);
  };
  drips(100, 412, 338, hex(0xFF8FB1));
  drips(150, 362, 246, hex(0xFFD6E3));
  // Candles stand at x 180, 218, 256, 294 and 332, even on both sides of the cake's middle. They
  // are painted after the icing and run down to y 234, 4 below the top of the upper tier at 230,
  // so no gap opens under them.
  for (int i = 0; i < 5; ++i) {
    const double x = 180 + i * 38;
    roundedRect(cr, x - 7, 170, 14, 64, 6);
    fill(cr, i % 2 ? hex(0x8ED3FF) : hex(0xB9A6F7));
    glow(cr, x, 150, 30, withAlpha(hex(0xFFE08A), 0.7));
    ellipse(cr, x, 152, 9, 16);
    fill(cr, hex(0xFFB347));
    ellipse(cr, x, 156, 4.5, 8);
    fill(cr, hex(0xFFF1C0));
  }
  for (int i = 0; i < 6; ++i) {
    circle(cr, 130 + i * 50, 400, 8);
    fill(cr, kWhite);
  }
}

// Stems and leaves come first, flowers over their upper ends, and the vase last over the feet of
// the stems.
void bouquet(cairo_t* cr) {
  sky(cr, hex(0xD9F5E6), hex(0xB8EAD0));
  for (int i = 0; i < 5; ++i) {
    circle(cr, 60 + i * 100, 60 + (i % 2) * 30, 30);
    fill(cr, withAlpha(kWhite, 0.35));
  }
  // Rows hold x, y and a lean. The stems share a foot at (256, 380), below the vase's upper edge,
  // and end 60 above the row's y, pulled back towards the middle by 40 times the sine of the lean.
  // The row {190, 250, -0.35} ends near (204, 190).
  for (const auto& st : std::array<std::array<double, 3>, 5>{{{256, 250, 0},
                                                              {190, 250, -0.35},
                                                              {320, 250, 0.35},
                                                              {150, 290, -0.6},
                                                              {360, 290, 0.6}}}) {
    cairo_move_to(cr, 256, 380);
    cairo_line_to(cr, st[0] + std::sin(st[2]) * -40, st[1] - 60);
    stroke(cr, hex(0x6CCB8A), 8);
  }
  for (double s : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, 256 + s * 70, 300);
    cairo_rotate(cr, s * 0.9);
    ellipse(cr, 0, 0, 22, 56);
    fill(cr, hex(0x7DD69A));
    cairo_restore(cr);
  }
  // Traces the cup from the left rim down to the base at y + 30 and up to the right rim, then back
  // across the top as a zigzag: two notches at y - 12 with a middle point at y - 36.
  auto tulip = [&](double x, double y, Rgba c) {
    cairo_move_to(cr, x - 30, y - 30);
    cairo_curve_to(cr, x - 34, y + 10, x - 20, y + 30, x, y + 30);
    cairo_curve_to(cr, x + 20, y + 30, x + 34, y + 10, x + 30, y - 30);
    cairo_line_to(cr, x + 15, y - 12);
    cairo_line_to(cr, x, y - 36);
    cairo_line_to(cr, x - 15, y - 12);
    cairo_close_path(cr);
    fill(cr, c);
  };
  // Eight petal circles are gathered into one path and filled together, with the flower's heart on
  // top. Petal centres lie 0.7 r out with radius 0.45 r, so the flower reaches 1.15 r: about 64
  // units for r = 56. Allow for that when placing one near an edge.
  auto roundFlower = [&](double x, double y, double r, Rgba c) {
    for (int i = 0; i < 8; ++i) {
      circle(cr, x + r * 0.7 * std::cos(i * kPi / 4), y + r * 0.7 * std::sin(i * kPi / 4),
             r * 0.45);
    }
    fill(cr, c);
    circle(cr, x, y, r * 0.42);
    fill(cr, hex(0xFFD45E));
  };
  tulip(176, 170, hex(0xFF8FB1));
  tulip(336, 170, hex(0xFFB36B));
  roundFlower(256, 150, 56, hex(0xB9A6F7));
  roundFlower(140, 240, 40, hex(0xFFB3C9));
  roundFlower(372, 240, 40, hex(0x8ED3FF));
  tulip(256, 250, hex(0xFF6F91));
  cairo_move_to(cr, 180, 360);
  cairo_line_to(cr, 332, 360);
  cairo_curve_to(cr, 350, 420, 340, 480, 300, 490);
  cairo_line_to(cr, 212, 490);
  cairo_curve_to(cr, 172, 480, 162, 420, 180, 360);
  cairo_close_path(cr);
  fill(cr, hex(0x9ED8FF));
  roundedRect(cr, 170, 350, 172, 26, 13);
  fill(cr, hex(0x7CC6F0));
  face(cr, 256, 430, 18);
}

void hotAirBalloons(cairo_t* cr) {
  sky(cr, hex(0xA9DDF7), hex(0xFFE6F0));
  cloud(cr, 30, 200, 150);
  cloud(cr, 360, 120, 130);
  cloud(cr, 300, 330, 120, 0.8);
  hill(cr, 430, 410, 50, 150, hex(0xA6E3BC));
  hill(cr, 470, 460, 30, 360, hex(0x8FD6A8));
  // Everything is scaled by r around the envelope's centre (x, y); a is the main colour and b the
  // stripes. The ropes end at y + 1.5 r and the basket's top is at y + 1.45 r, so the basket,
  // painted after them, covers the rope ends.
  auto balloon = [&](double x, double y, double r, Rgba a, Rgba b) {
    cairo_move_to(cr, x - r * 0.5, y + r * 1.05);
    cairo_line_to(cr, x - r * 0.22, y + r * 1.5);
    cairo_move_to(cr, x + r * 0.5, y + r * 1.05);
    cairo_line_to(cr, x + r * 0.22, y + r * 1.5);
    stroke(cr, hex(house::kInkSoft), 2);
    roundedRect(cr, x - r * 0.26, y + r * 1.45, r * 0.52, r * 0.38, r * 0.08);
    fill(cr, hex(0xC99A6E));
    cairo_save(cr);
    cairo_move_to(cr, x, y + r * 1.15);
    cairo_curve_to(cr, x - r * 1.4, y + r * 0.3, x - r * 1.1, y - r, x, y - r);
    cairo_curve_to(cr, x + r * 1.1, y - r, x + r * 1.4, y + r * 0.3, x, y + r * 1.15);
    cairo_close_path(cr);
    // The preserving form of clip keeps the path, so the next line can still fill the envelope
    // with it; a plain clip would use the path up. The clip then trims the stripes, which at 1.3 r
    // are taller than the envelope.
    cairo_clip_preserve(cr);
    fill(cr, a);
    for (int i = -1; i <= 1; i += 2) {
      ellipse(cr, x + i * r * 0.55, y, r * 0.22, r * 1.3);
      fill(cr, b);
    }
    ellipse(cr, x - r * 0.45, y - r * 0.45, r * 0.16, r * 0.3);
    fill(cr, withAlpha(kWhite, 0.4));
    // Also drops the clip. Without this the next balloon would be visible only where it overlapped
    // this one, because cairo clips can only shrink until they are restored.
    cairo_restore(cr);
  };
  balloon(160, 170, 80, hex(0xFF8FB1), hex(0xFFE08A));
  balloon(370, 250, 56, hex(0x8ED3FF), hex(0xFFFFFF));
  balloon(300, 90, 34, hex(0xB9A6F7), hex(0xFFB36B));
}

void iceCreamTrio(cairo_t* cr) {
  sky(cr, hex(0xFFD3E0), hex(0xFFB9CE));
  // Odd rows shift by half a step, 32, for a staggered pattern. The dots are gathered into one
  // path and filled once after the loops.
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) circle(cr, x * 64 + (y % 2) * 32, y * 64 + 20, 6);
  }
  fill(cr, withAlpha(kWhite, 0.5));
  // The two outer stickers sit 126 to the left and right of the middle with opposite turns. The
  // larger middle one is drawn last and so lies in front of both.
  sticker(cr, 6, 130, 290, 250, -12);
  sticker(cr, 6, 382, 290, 250, 12);
  sticker(cr, 6, 256, 250, 300, 0);
  sparklePath(cr, 70, 90, 20);
  fill(cr, kWhite);
  sparklePath(cr, 440, 120, 26);
  fill(cr, kWhite);
}

void snowman(cairo_t* cr) {
  sky(cr, hex(0x6D7CC8), hex(0xC5C8F2));
  stars(cr, 23, 25, 220, 5);
  // The falling snow is painted before the hills, trees and snowman, so it stays behind them. Its
  // generator is separate from the stars' seed, and the flakes can be changed without moving the
  // stars.
  synth::Rng rng(24);
  for (int i = 0; i < 50; ++i) {
    circle(cr, rng.uniform() * S, rng.uniform() * S, 2 + rng.uniform() * 4);
    fill(cr, withAlpha(kWhite, 0.8));
  }
  hill(cr, 400, 380, 40, 250, hex(0xEEF3FF));
  hill(cr, 450, 440, 20, 150, kWhite);
  pine(cr, 80, 420, 200, hex(0x5FB98A));
  pine(cr, 440, 400, 150, hex(0x4FA87A));
  circle(cr, 270, 380, 86);
  fill(cr, kWhite);
  circle(cr, 270, 260, 60);
  fill(cr, kWhite);
  // Scarf, hat and nose follow the two snowballs and cover them. The scarf band spans y 300 to
  // 324, across the place where the head (down to 320) overlaps the body (up from 294), and hides
  // that joint.
  roundedRect(cr, 205, 300, 130, 24, 12);
  fill(cr, hex(0xFF6F91));
  roundedRect(cr, 290, 310, 24, 70, 10);
  fill(cr, hex(0xFF6F91));
  roundedRect(cr, 220, 176, 100, 18, 6);
  fill(cr, hex(0x4A4362));
  roundedRect(cr, 238, 120, 64, 64, 8);
  fill(cr, hex(0x4A4362));
  roundedRect(cr, 238, 160, 64, 10, 0);
  fill(cr, hex(0xFF6F91));
  face(cr, 270, 258, 18);
  cairo_move_to(cr, 270, 270);
  cairo_line_to(cr, 306, 278);
  cairo_line_to(cr, 270, 282);
  cairo_close_path(cr);
  fill(cr, hex(0xFFA04A));
  // Buttons at y 350, 380 and 410, below the scarf band. Their right side ends at x 277, clear of
  // the hanging scarf end that starts at 290.
  for (int i = 0; i < 3; ++i) {
    circle(cr, 270, 350 + i * 30, 7);
    fill(cr, hex(0x4A4362));
  }
}

void sailing(cairo_t* cr) {
  sky(cr, hex(0x9FD5F5), hex(0xE6F4FF), 320);
  sun(cr, 110, 100, 44, hex(0xFFE08A));
  cloud(cr, 260, 110, 150);
  cloud(cr, 40, 250, 110, 0.8);
  cairo_rectangle(cr, 0, 320, S, 192);
  fill(cr, hex(0x7FC3EC));
  // Boat.
  cairo_move_to(cr, 270, 90);
  cairo_line_to(cr, 270, 320);
  cairo_line_to(cr, 150, 320);
  cairo_close_path(cr);
  fill(cr, kWhite);
  cairo_move_to(cr, 282, 130);
  cairo_line_to(cr, 380, 320);
  cairo_line_to(cr, 282, 320);
  cairo_close_path(cr);
  fill(cr, hex(house::kBlush));
  // The mast comes after the sails and covers the straight edge of the left sail at x 270. It runs
  // down to y 330; the hull starts at 334.
  roundedRect(cr, 268, 80, 6, 250, 3);
  fill(cr, hex(0xB98A6A));
  cairo_move_to(cr, 130, 334);
  cairo_line_to(cr, 400, 334);
  cairo_line_to(cr, 360, 380);
  cairo_line_to(cr, 170, 380);
  cairo_close_path(cr);
  fill(cr, hex(0xFF7A8E));
  // The stripe's ends follow the slanted hull. At y 346 the hull's sides are at about x 140 and
  // 390, so moving the stripe up or down means working out new ends.
  cairo_move_to(cr, 140, 346);
  cairo_line_to(cr, 392, 346);
  stroke(cr, withAlpha(kWhite, 0.7), 5);
  // The waves are painted after the hull, whose flat bottom is at the same y of 380 as the first
  // row. Painted earlier, they would be behind the boat instead of in front of it.
  waves(cr, 380, 12, 64, hex(0x8ECDF0));
  waves(cr, 430, 14, 80, hex(0x6FB8E6));
  waves(cr, 480, 12, 64, hex(0x5AA8DC));
  // Rows hold the middle of a gull. Two small arcs meet there, for a wingspan of 24.
  for (const auto& g : std::array<std::array<double, 2>, 3>{{{380, 200}, {420, 170}, {340, 160}}}) {
    cairo_move_to(cr, g[0] - 12, g[1]);
    cairo_curve_to(cr, g[0] - 6, g[1] - 8, g[0] - 2, g[1] - 8, g[0], g[1]);
    cairo_curve_to(cr, g[0] + 2, g[1] - 8, g[0] + 6, g[1] - 8, g[0] + 12, g[1]);
    stroke(cr, hex(0x5E5577), 3);
  }
}

void mushroomForest(cairo_t* cr) {
  sky(cr, hex(0xDDF3D8), hex(0xBCE6C4));
  // Two rows of trees, paler behind and stronger in front, with the nearer row's foot 50 lower.
  // The spacings of 80 and 96 differ, so the rows don't line up tree for tree.
  for (int i = 0; i < 7; ++i) pine(cr, i * 80 + 10, 330, 220 + (i % 3) * 30, hex(0x8FCFA0));
  for (int i = 0; i < 6; ++i) pine(cr, i * 96 + 50, 380, 200 + (i % 2) * 40, hex(0x6CBF88));
  hill(cr, 400, 390, 30, 250, hex(0x9FDDB0));
  // Sizes are fractions of r, measured up from base. The cap's lower edge is at 0.8 r and the stem
  // reaches 0.9 r, so the two overlap. For r = 90 and base 470 the edge is at y 398 and the top of
  // the curve near 310, lower than its control points at 2.1 r.
  auto mushroom = [&](double x, double base, double r, Rgba cap) {
    roundedRect(cr, x - r * 0.3, base - r * 0.9, r * 0.6, r * 0.9, r * 0.2);
    fill(cr, hex(0xFFF4E6));
    cairo_move_to(cr, x - r, base - r * 0.8);
    cairo_curve_to(cr, x - r, base - r * 2.1, x + r, base - r * 2.1, x + r, base - r * 0.8);
    cairo_close_path(cr);
    fill(cr, cap);
    // Spot offsets and radii are in units of r too. The lowest spot ends 0.9 r above the base and
    // so stays on the cap, whose edge is at 0.8 r.
    for (const auto& d : std::array<std::array<double, 3>, 4>{
             {{-0.5, -1.1, 0.16}, {0.1, -1.4, 0.2}, {0.55, -1.05, 0.14}, {-0.1, -1.0, 0.1}}}) {
      circle(cr, x + d[0] * r, base + d[1] * r, d[2] * r);
      fill(cr, kWhite);
    }
  };
  mushroom(190, 470, 90, hex(0xFF6F86));
  mushroom(340, 470, 60, hex(0xFF9B6B));
  mushroom(430, 480, 36, hex(0xFF6F86));
  face(cr, 190, 430, 16);
  synth::Rng rng(44);
  for (int i = 0; i < 14; ++i) {
    // Position is kept in two variables because the glow and the bright dot must share it. A
    // separate pair of draws for the dot would put it somewhere else.
    const double x = rng.uniform() * S, y = 150 + rng.uniform() * 250;
    glow(cr, x, y, 14, withAlpha(hex(0xFFF3A0), 0.8));
    circle(cr, x, y, 3);
    fill(cr, hex(0xFFFBE0));
  }
}

void tropicalIsland(cairo_t* cr) {
  sky(cr, hex(0x9BDDF2), hex(0xE8FAFF), 300);
  sun(cr, 410, 90, 40, hex(0xFFE08A));
  cloud(cr, 40, 130, 140);
  cairo_rectangle(cr, 0, 300, S, 212);
  setLinear(cr, 0, 300, 0, S, hex(0x7FDDE0), hex(0x4FC0CF));
  cairo_fill(cr);
  // The pale ellipse is larger than the sand by 30 at the sides and shows around it as shallow
  // water. Both palms are placed after the sand, with their foot at its middle height of 360.
  ellipse(cr, 256, 370, 190, 44);
  fill(cr, hex(0xBDEFF0));
  ellipse(cr, 256, 360, 160, 34);
  fill(cr, hex(0xFFE3B0));
  palm(cr, 210, 360, 230, -40);
  palm(cr, 300, 360, 180, 50);
  for (int i = 0; i < 5; ++i) {
    roundedRect(cr, 40 + i * 95, 430 + (i % 2) * 30, 50, 5, 2.5);
    fill(cr, withAlpha(kWhite, 0.6));
  }
  cairo_move_to(cr, 400, 460);
  cairo_curve_to(cr, 410, 430, 450, 430, 460, 460);
  cairo_close_path(cr);
  fill(cr, hex(house::kInkSoft));
}

void donutCollage(cairo_t* cr) {
  sky(cr, hex(0xE6DDFF), hex(0xD2C5FA));
  // The four numbers of a row go to sticker in the same order. Row order is paint order, so a
  // later donut lies over an earlier one where they meet.
  const std::array<std::array<double, 4>, 7> kPlaces = {{{110, 110, 170, -15},
                                                         {380, 100, 150, 20},
                                                         {256, 260, 220, 0},
                                                         {90, 400, 160, 25},
                                                         {410, 400, 170, -20},
                                                         {250, 470, 110, 10},
                                                         {260, 60, 90, 0}}};
  for (const auto& p : kPlaces) sticker(cr, 7, p[0], p[1], p[2], p[3]);
  sparklePath(cr, 470, 250, 18);
  fill(cr, kWhite);
  sparklePath(cr, 40, 250, 14);
  fill(cr, kWhite);
}

void pizzaNight(cairo_t* cr) {
  setColour(cr, kWhite);
  cairo_paint(cr);
  // The white paint underneath serves as the other half of the checks: squares with an even x + y
  // are gathered here and filled pink together, and the odd ones are simply left out.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if ((x + y) % 2 == 0) cairo_rectangle(cr, x * 64, y * 64, 64, 64);
    }
  }
  fill(cr, hex(0xFFB3C0));
  // Stripes 16 wide sit in the middle of the 64 wide checks (24 + 16 + 24). Both directions go
  // into one path, so the half-clear white is laid down once; filling them separately would make
  // the crossings brighter.
  for (int i = 0; i < 8; ++i) {
    cairo_rectangle(cr, i * 64 + 24, 0, 16, S);
    cairo_rectangle(cr, 0, i * 64 + 24, S, 16);
  }
  fill(cr, withAlpha(kWhite, 0.35));
  softShadow(
      cr, [](cairo_t* c) { circle(c, 256, 256, 200); }, 30, 0, 12, hex(house::kInk, 0.3));
  circle(cr, 256, 256, 200);
  fill(cr, hex(0xE9A25A));
  circle(cr, 256, 256, 178);
  fill(cr, hex(0xFF8A5C));
  cairo_new_sub_path(cr);
  // Walks once around the cheese in 64 steps. The radius dips from 168 to about 160 and back, ten
  // times a turn, because the absolute value folds five full sine waves into ten bumps. Step 64
  // returns to the start point, and since the sauce has radius 178, at least 10 units of it stay
  // visible.
  for (int i = 0; i <= 64; ++i) {
    const double a = i * 2 * kPi / 64;
    const double r = 168 - 8 * std::fabs(std::sin(a * 5));
    if (i == 0)
      cairo_move_to(cr, 256 + r * std::cos(a), 256 + r * std::sin(a));
    else
      cairo_line_to(cr, 256 + r * std::cos(a), 256 + r * std::sin(a));
  }
  cairo_close_path(cr);
  fill(cr, hex(0xFFD86E));
  // Both kinds of topping take their numbers from this one generator. Changing how many of the
  // first kind there are, or how many draws they use, therefore moves the second kind as well.
  synth::Rng rng(55);
  for (int i = 0; i < 14; ++i) {
    const double a = rng.uniform() * 2 * kPi, r = 20 + rng.uniform() * 130;
    circle(cr, 256 + r * std::cos(a), 256 + r * std::sin(a), 18);
    fill(cr, hex(0xF2576E));
  }
  for (int i = 0; i < 12; ++i) {
    const double a = rng.uniform() * 2 * kPi, r = 20 + rng.uniform() * 140;
    ellipse(cr, 256 + r * std::cos(a), 256 + r * std::sin(a), 9, 5);
    fill(cr, hex(0x5FBF7E));
  }
  // Four turns give eight slices, since two opposite spokes are added per turn, 45 degrees from
  // the next pair. The 0.2 tilts the cuts off the axes. One stroke for the whole set keeps the
  // half-clear colour even where the spokes meet in the middle.
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, 256, 256);
    cairo_line_to(cr, 256 + 178 * std::cos(i * kPi / 4 + 0.2),
                  256 + 178 * std::sin(i * kPi / 4 + 0.2));
    cairo_move_to(cr, 256, 256);
    cairo_line_to(cr, 256 - 178 * std::cos(i * kPi / 4 + 0.2),
                  256 - 178 * std::sin(i * kPi / 4 + 0.2));
  }
  stroke(cr, withAlpha(hex(0xE98A4A), 0.5), 3);
}

void rainbowClouds(cairo_t* cr) {
  sky(cr, hex(0x9FD8F7), hex(0xE3F4FF));
  const std::array<Rgba, 6> kBands = {hex(0xFF9BB5), hex(0xFFBE8A), hex(0xFFE88A),
                                      hex(0xA6E8B8), hex(0x9ED8FF), hex(0xB9A6F7)};
  // Radii run 220, 194, 168 down to 90. The line width of 27 is one more than the step of 26, so
  // neighbouring bands overlap slightly and no sky shows between them.
  for (std::size_t i = 0; i < kBands.size(); ++i) {
    // Angles grow clockwise on screen because y points down, so pi to 2 pi is the upper half.
    // cairo_arc adds a line from a current point if there is one; the stroke at the end of the
    // loop body clears the path, so the next band starts fresh.
    cairo_arc(cr, 256, 400, 220 - i * 26.0, kPi, 2 * kPi);
    cairo_set_line_width(cr, 27);
    setColour(cr, kBands[i]);
    cairo_stroke(cr);
  }
  cloud(cr, -10, 430, 200, 1);
  cloud(cr, 322, 430, 200, 1);
  cloud(cr, 150, 520, 220, 1);
  face(cr, 100, 400, 14);
  face(cr, 420, 400, 14);
  for (const auto& p : std::array<std::array<double, 3>, 5>{
           {{60, 80, 16}, {450, 60, 22}, {400, 160, 12}, {120, 190, 12}, {256, 110, 18}}}) {
    sparklePath(cr, p[0], p[1], p[2]);
    fill(cr, kWhite);
  }
}

void camping(cairo_t* cr) {
  sky(cr, hex(0x4E5D9C), hex(0xA7A0DA));
  stars(cr, 66, 50, 300);
  circle(cr, 410, 90, 30);
  fill(cr, hex(0xFFF3C4));
  for (int i = 0; i < 6; ++i) pine(cr, i * 100 - 10, 380, 170 + (i % 2) * 40, hex(0x4F7FA0));
  hill(cr, 400, 390, 20, 256, hex(0x6FA58E));
  cairo_rectangle(cr, 0, 420, S, 92);
  fill(cr, hex(0x5E9A80));
  // The tent and its opening share the peak at (180, 190) and the ground line at 420, where the
  // ground rectangle begins. Moving the tent means changing both triangles.
  cairo_move_to(cr, 180, 190);
  cairo_line_to(cr, 300, 420);
  cairo_line_to(cr, 60, 420);
  cairo_close_path(cr);
  fill(cr, hex(0xFF8A7A));
  cairo_move_to(cr, 180, 190);
  cairo_line_to(cr, 220, 420);
  cairo_line_to(cr, 140, 420);
  cairo_close_path(cr);
  fill(cr, hex(0xFFE0B0));
  glow(cr, 380, 400, 120, withAlpha(hex(0xFFC46B), 0.6));
  // Two crossed logs. For i = -1 the line goes from y 436 to 424, for i = 1 from 444 to 416; both
  // pass through (380, 430), just under the foot of the flames.
  for (int i = -1; i <= 1; i += 2) {
    cairo_move_to(cr, 340, 440 + i * 4);
    cairo_line_to(cr, 420, 420 - i * 4);
    stroke(cr, hex(0x9A6B4E), 12);
  }
  // Outer and inner flame both start and end at (380, 420), so their paths close by themselves and
  // the smaller one sits inside the larger at its foot. The glow and logs are already down and
  // stay behind the fire.
  cairo_move_to(cr, 380, 420);
  cairo_curve_to(cr, 340, 400, 370, 370, 372, 340);
  cairo_curve_to(cr, 392, 370, 420, 396, 380, 420);
  fill(cr, hex(0xFFA04A));
  cairo_move_to(cr, 380, 420);
  cairo_curve_to(cr, 362, 408, 376, 390, 380, 372);
  cairo_curve_to(cr, 390, 392, 400, 408, 380, 420);
  fill(cr, hex(0xFFE08A));
}

void succulentShelf(cairo_t* cr) {
  sky(cr, hex(0xFFF1E4), hex(0xFFE2CC));
  cairo_rectangle(cr, 0, 0, S, 300);
  fill(cr, hex(0xD9F0FF));
  for (int i = 0; i < 9; ++i) {
    cairo_rectangle(cr, i * 64, 0, 32, 300);
  }
  fill(cr, withAlpha(kWhite, 0.4));
  // The chest of drawers below the shelf.
  roundedRect(cr, 36, 346, 440, 190, 22);
  fill(cr, hex(0xFFD0B0));
  // Two drawers, each 190 wide. Starting at 56 and 266 leaves 20 at both sides of the chest and 20
  // between them. The handle is centred: 65 + 60 + 65 makes 190.
  for (double x : {56.0, 266.0}) {
    roundedRect(cr, x, 366, 190, 110, 16);
    fill(cr, hex(0xFFE6D3));
    roundedRect(cr, x + 65, 410, 60, 14, 7);
    fill(cr, hex(0xF2A987));
  }
  roundedRect(cr, 20, 296, 472, 26, 10);
  fill(cr, hex(0xE2A878));
  // A pot standing on the shelf, whose top is the fixed 296 used here. The foot is 0.76 of the
  // width, and the darker rim sticks out 4 at each side. With w 100 and h 76 at x 105, the body
  // narrows from 55..155 to 67..143. Call it after the plant, so that the rim covers the plant's
  // lower end.
  auto pot = [&](double x, double w, double h, Rgba c) {
    cairo_move_to(cr, x - w / 2, 296 - h);
    cairo_line_to(cr, x + w / 2, 296 - h);
    cairo_line_to(cr, x + w * 0.38, 296);
    cairo_line_to(cr, x - w * 0.38, 296);
    cairo_close_path(cr);
    fill(cr, c);
    roundedRect(cr, x - w / 2 - 4, 296 - h - 8, w + 8, 18, 8);
    fill(cr, darker(c, 0.06));
  };
  // Cactus.
  roundedRect(cr, 82, 120, 46, 110, 23);
  fill(cr, hex(0x7ACF8F));
  roundedRect(cr, 54, 150, 26, 50, 13);
  fill(cr, hex(0x7ACF8F));
  roundedRect(cr, 60, 186, 30, 16, 8);
  fill(cr, hex(0x7ACF8F));
  circle(cr, 105, 118, 10);
  fill(cr, hex(0xFF8FB1));
  pot(105, 100, 76, hex(0xFFB3C9));
  // Rosette succulent.
  for (int ring = 0; ring < 3; ++ring) {
    for (int i = 0; i < 7; ++i) {
      cairo_save(cr);
      cairo_translate(cr, 256, 206);
      cairo_rotate(cr, i * 2 * kPi / 7 + ring * 0.4);
      ellipse(cr, 0, -(34 - ring * 10), 14 - ring * 2, 30 - ring * 7);
      fill(cr, ring == 2 ? hex(0xB8EBC8) : ring ? hex(0x9FE0B4) : hex(0x7FCFA0));
      cairo_restore(cr);
    }
  }
  pot(256, 110, 70, hex(0x9ED8FF));
  pot(400, 100, 80, hex(0xFFE08A));
  // A trailing plant spilling over the shelf's edge.
  const std::array<std::array<double, 2>, 9> kVine = {{{436, 216},
                                                       {452, 238},
                                                       {462, 264},
                                                       {468, 292},
                                                       {470, 320},
                                                       {466, 348},
                                                       {458, 376},
                                                       {450, 404},
                                                       {446, 432}}};
  // Drawn after shelf, drawers and pots, so the plant hangs in front of them. It starts at y 216,
  // within the rim of the pot at x 400, which spans 208 to 226.
  cairo_move_to(cr, kVine[0][0], kVine[0][1]);
  for (std::size_t i = 1; i < kVine.size(); ++i) cairo_line_to(cr, kVine[i][0], kVine[i][1]);
  stroke(cr, hex(0x5FB57C), 4);
  // Starts at 1, which leaves the point in the pot without a leaf. Odd points carry theirs on the
  // right and even ones on the left, with offset and turn sharing the sign; points 3 and 6 get the
  // paler green.
  for (std::size_t i = 1; i < kVine.size(); ++i) {
    const double side = i % 2 ? 1.0 : -1.0;
    cairo_save(cr);
    cairo_translate(cr, kVine[i][0] + side * 12, kVine[i][1]);
    cairo_rotate(cr, side * 0.6);
    ellipse(cr, 0, 0, 13, 8);
    fill(cr, i % 3 ? hex(0x6CCB8A) : hex(0x8FDCA5));
    cairo_restore(cr);
  }
  face(cr, 256, 262, 12);
  face(cr, 105, 262, 12);
  face(cr, 400, 262, 12);
}

void selfie(cairo_t* cr) {
  sky(cr, hex(0xFFD9E4), hex(house::kLavender));
  for (const auto& p : std::array<std::array<double, 3>, 6>{{{60, 90, 40},
                                                             {450, 120, 50},
                                                             {80, 420, 34},
                                                             {440, 430, 44},
                                                             {400, 40, 26},
                                                             {120, 260, 24}}}) {
    heartPath(cr, p[0], p[1], p[2]);
    fill(cr, withAlpha(kAccent, 0.75));
  }
  // The phone's outline is repeated in the shadow function, which captures nothing. Keep it the
  // same as the rounded rectangle right below.
  softShadow(
      cr, [](cairo_t* c) { roundedRect(c, 146, 50, 220, 412, 36); }, 26, 0, 12,
      hex(house::kInk, 0.25));
  roundedRect(cr, 146, 50, 220, 412, 36);
  fill(cr, hex(0x4A4362));
  // The screen is inset by 12 on the four sides: 146 + 12 is 158 and 220 - 24 is 196. Its gradient
  // spans the same 62 to 450, so a change to the phone's size touches these numbers too.
  roundedRect(cr, 158, 62, 196, 388, 26);
  setLinear(cr, 0, 62, 0, 450, hex(0xFFF4CC), hex(house::kBlush));
  cairo_fill(cr);
  // The portrait goes on after the screen and before the camera bar, button and message strip,
  // which therefore stay readable on top of it.
  drawAvatar(cr, 5, 256, 230, 84);
  roundedRect(cr, 226, 72, 60, 12, 6);
  fill(cr, hex(0x4A4362));
  circle(cr, 256, 410, 22);
  fill(cr, kWhite);
  circle(cr, 256, 410, 16);
  fill(cr, kAccent);
  roundedRect(cr, 186, 340, 140, 24, 12);
  fill(cr, withAlpha(kWhite, 0.85));
  heartPath(cr, 206, 352, 16);
  fill(cr, kAccent);
  roundedRect(cr, 222, 348, 86, 8, 4);
  fill(cr, withAlpha(kInkSoft, 0.6));
}

void dogPark(cairo_t* cr) {
  sky(cr, hex(0xBFE6FA), hex(0xEFF9FF), 300);
  cloud(cr, 300, 100, 150);
  roundTree(cr, 90, 340, 240, hex(0x7ACF8F));
  roundTree(cr, 450, 330, 180, hex(0x8FD6A0));
  hill(cr, 330, 310, 30, 256, hex(0xA6E3BC));
  cairo_rectangle(cr, 0, 360, S, 152);
  fill(cr, hex(0x92D9A8));
  for (int i = 0; i < 6; ++i) {
    circle(cr, 40 + i * 88, 470 - (i % 2) * 40, 6);
    fill(cr, i % 2 ? hex(0xFFE08A) : kWhite);
  }
  // The dog, body and all, as one die-cut sticker.
  paintOutlined(
      cr, 512, 512,
      [](cairo_t* d) {
        // This function receives its own context d and captures nothing, so the dog's colours are
        // declared inside. Everything meant to belong to the sticker has to be drawn on d here.
        const Rgba fur = hex(0xF5D2A4);
        cairo_move_to(d, 330, 380);
        cairo_curve_to(d, 370, 370, 380, 330, 368, 310);
        stroke(d, fur, 18);
        // The legs start at the body's middle height, 380, and the body ellipse is painted over
        // them, which leaves their lower ends in view. The slightly darker fur separates them from
        // the belly.
        for (double x : {180.0, 214.0, 288.0, 322.0}) {
          roundedRect(d, x - 14, 380, 28, 70, 14);
          fill(d, darker(fur, 0.04));
        }
        ellipse(d, 252, 380, 100, 56);
        fill(d, fur);
        ellipse(d, 290, 372, 34, 26);
        fill(d, hex(0xE7B27E));
        cairo_save(d);
        // Since the translate precedes the scale, 96 and 196 are in picture units and aren't
        // shrunk. A point at (200, 200) in the sticker art lands at (252, 352).
        cairo_translate(d, 96, 196);
        cairo_scale(d, 0.78, 0.78);
        drawPostStickerArt(d, 1);
        cairo_restore(d);
      },
      kWhite, 9, hex(house::kInk, 0.22), 6, 8);
  // Ball.
  circle(cr, 418, 440, 32);
  fill(cr, hex(0xFF8FB1));
  // The ball's seams are the inner sides of two larger circles placed 48 to the left and right.
  // Clipping to the ball keeps the arcs that cross it, at x 404 and 432 at mid height. The ball's
  // circle is built again here because the clip needs a path of its own, and the clip uses that
  // path up.
  cairo_save(cr);
  circle(cr, 418, 440, 32);
  cairo_clip(cr);
  circle(cr, 370, 440, 34);
  circle(cr, 466, 440, 34);
  stroke(cr, kWhite, 5);
  cairo_restore(cr);
}

void berryBowl(cairo_t* cr) {
  sky(cr, hex(0xD3F2E2), hex(0xB8E8CF));
  // Scatters sparkles by remainders instead of a generator. For i = 5 the x is 30 + 485 % 480 = 35
  // and the y is 40 + 305 = 345.
  for (int i = 0; i < 10; ++i) {
    sparklePath(cr, 30 + (i * 97) % 480, 40 + (i * 61) % 460, 8);
    fill(cr, withAlpha(kWhite, 0.7));
  }
  softShadow(
      cr, [](cairo_t* c) { circle(c, 256, 270, 190); }, 26, 0, 14, hex(house::kInk, 0.25));
  circle(cr, 256, 270, 190);
  fill(cr, kWhite);
  circle(cr, 256, 270, 166);
  fill(cr, hex(0xFFF2F6));
  circle(cr, 256, 270, 150);
  fill(cr, hex(0xFFF9EE));
  synth::Rng rng(88);
  for (int i = 0; i < 16; ++i) {
    // Angle and distance are stored because the berry and its highlight both use them. The
    // highlight is the same position moved 4 left and 4 up, which is why it has 252 and 266 in
    // place of 256 and 270.
    const double a = rng.uniform() * 2 * kPi, r = rng.uniform() * 110;
    circle(cr, 256 + r * std::cos(a), 270 + r * std::sin(a), 14);
    fill(cr, hex(0x7C86D8));
    circle(cr, 252 + r * std::cos(a), 266 + r * std::sin(a), 4);
    fill(cr, withAlpha(kWhite, 0.5));
  }
  sticker(cr, 14, 200, 230, 130, -20);
  sticker(cr, 14, 320, 250, 120, 25);
  sticker(cr, 14, 260, 330, 120, 5);
  for (double s : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, 256 + s * 60, 170);
    cairo_rotate(cr, s * 0.6);
    ellipse(cr, 0, 0, 12, 26);
    fill(cr, hex(0x6CCB8A));
    cairo_restore(cr);
  }
}

void fireworks(cairo_t* cr) {
  sky(cr, hex(0x44477F), hex(0x9A7CC8));
  stars(cr, 99, 30, 300, 4);
  // Sixteen rays, 22.5 degrees apart, start away from the centre at 0.3 r and end at r, with a dot
  // just beyond. For r = 90 a ray runs from 27 to 90 and its dot sits at about 101. The faint glow
  // goes first, behind the rays.
  auto burst = [&](double x, double y, double r, Rgba c) {
    glow(cr, x, y, r * 1.1, withAlpha(c, 0.25));
    for (int i = 0; i < 16; ++i) {
      const double a = i * kPi / 8;
      cairo_move_to(cr, x + r * 0.3 * std::cos(a), y + r * 0.3 * std::sin(a));
      cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
      stroke(cr, c, 5);
      circle(cr, x + r * 1.12 * std::cos(a), y + r * 1.12 * std::sin(a), 4);
      fill(cr, c);
    }
  };
  burst(150, 150, 90, hex(0xFF9BB5));
  burst(370, 120, 70, hex(0xFFE08A));
  burst(300, 270, 60, hex(0x8ED3FF));
  burst(100, 320, 40, hex(0xA6E8B8));
  // Remainders vary the skyline without a generator. House 1 gets w 77 and h 113, so it is 97 wide
  // from x 64 with its top at y 399. The extra 10 in height hides the lower corners below the
  // picture.
  for (int i = 0; i < 8; ++i) {
    const double w = 40 + (i * 37) % 50, h = 60 + (i * 53) % 90;
    roundedRect(cr, i * 64, S - h, w + 20, h + 10, 6);
    fill(cr, hex(0x38365E));
  }
  hill(cr, 480, 470, 10, 256, hex(0x2F2D52));
}

// Contents are drawn between a clip and its restore, so water, sand, plants and fish are cut to
// the bowl's curve. Bubbles, rim and shine follow outside the clip.
void fishBowl(cairo_t* cr) {
  sky(cr, hex(0xFFF1DA), hex(0xFFE0C2));
  roundedRect(cr, 0, 420, S, 92, 0);
  fill(cr, hex(0xFFC9A6));
  ellipse(cr, 256, 430, 150, 20);
  fill(cr, withAlpha(hex(house::kInk), 0.12));
  circle(cr, 256, 270, 170);
  fill(cr, withAlpha(hex(0xDFF6FF), 0.9));
  // The clip radius of 160 is 10 less than the glass, which leaves a ring of bare glass around the
  // water. The water rectangle and the sand are larger than the bowl and depend on this clip for
  // their shape.
  cairo_save(cr);
  circle(cr, 256, 270, 160);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 190, S, 300);
  setLinear(cr, 0, 190, 0, 430, hex(0x9EDCF5), hex(0x6EC2EC));
  cairo_fill(cr);
  ellipse(cr, 256, 430, 160, 40);
  fill(cr, hex(0xFFE3B0));
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 160 + i * 90, 420);
    cairo_curve_to(cr, 140 + i * 90, 370, 190 + i * 90, 340, 165 + i * 90, 290);
    stroke(cr, hex(0x6CCB8A), 12);
  }
  // In its own axes the fish has its tail towards +x and its eye towards -x. Setting left flips x,
  // so the tail ends up on the left and the fish looks right. The move comes before the flip, so x
  // and y still mean picture positions. The tail starts at 0.8 s, inside the body, which covers
  // the joint.
  auto fish = [&](double x, double y, double s, Rgba c, bool left) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (left) cairo_scale(cr, -1, 1);
    cairo_move_to(cr, s * 0.8, 0);
    cairo_line_to(cr, s * 1.35, -s * 0.45);
    cairo_line_to(cr, s * 1.35, s * 0.45);
    cairo_close_path(cr);
    fill(cr, darker(c, 0.05));
    ellipse(cr, 0, 0, s, s * 0.65);
    fill(cr, c);
    circle(cr, -s * 0.45, -s * 0.1, s * 0.12);
    fill(cr, kInk);
    cairo_restore(cr);
  };
  fish(220, 280, 44, hex(0xFFA04A), false);
  fish(320, 350, 30, hex(0xFF8FB1), true);
  cairo_restore(cr);
  for (const auto& b : std::array<std::array<double, 3>, 5>{
           {{180, 240, 8}, {190, 210, 5}, {330, 300, 6}, {300, 230, 9}, {310, 200, 5}}}) {
    circle(cr, b[0], b[1], b[2]);
    stroke(cr, withAlpha(kWhite, 0.9), 2.5);
  }
  ellipse(cr, 256, 110, 120, 22);
  stroke(cr, withAlpha(hex(0x9ED8FF), 0.9), 8);
  // A shine on the upper left of the glass: with y pointing down, 1.1 pi to 1.35 pi runs from
  // about 198 to 243 degrees. The radius of 150 keeps it inside the bowl's edge.
  cairo_arc(cr, 256, 270, 150, kPi * 1.1, kPi * 1.35);
  stroke(cr, withAlpha(kWhite, 0.8), 10);
}

void autumnTree(cairo_t* cr) {
  sky(cr, hex(0xFFE9D2), hex(0xFFD2B8));
  hill(cr, 420, 410, 30, 200, hex(0xF2C58E));
  roundedRect(cr, 236, 250, 40, 190, 14);
  fill(cr, hex(0xB07A55));
  // Two branches in one path; the second move_to starts a separate line, so a single stroke draws
  // both without joining them. The leaf circles painted later cover their upper ends.
  cairo_move_to(cr, 256, 300);
  cairo_line_to(cr, 196, 240);
  cairo_move_to(cr, 256, 280);
  cairo_line_to(cr, 320, 220);
  stroke(cr, hex(0xB07A55), 14);
  const std::array<std::array<double, 3>, 7> kCanopy = {{{256, 170, 110},
                                                         {170, 210, 80},
                                                         {342, 206, 84},
                                                         {210, 120, 70},
                                                         {310, 112, 72},
                                                         {256, 240, 70},
                                                         {256, 90, 60}}};
  const std::array<Rgba, 3> kLeaf = {hex(0xFFB36B), hex(0xFF9B6B), hex(0xFFD166)};
  // Counts the circles, because the range loop gives no index. The seven circles get colours 0, 1,
  // 2, 0, 1, 2, 0, and a later circle covers an earlier one.
  int k = 0;
  for (const auto& c : kCanopy) {
    circle(cr, c[0], c[1], c[2]);
    fill(cr, kLeaf[static_cast<std::size_t>(k++ % 3)]);
  }
  synth::Rng rng(12);
  for (int i = 0; i < 18; ++i) {
    cairo_save(cr);
    cairo_translate(cr, rng.uniform() * S, 250 + rng.uniform() * 250);
    // A turn scaled by pi is enough for a leaf, since an ellipse looks the same after half a turn.
    cairo_rotate(cr, rng.uniform() * kPi);
    ellipse(cr, 0, 0, 10, 5);
    fill(cr, kLeaf[static_cast<std::size_t>(i % 3)]);
    cairo_restore(cr);
  }
  roundedRect(cr, 340, 400, 130, 14, 6);
  fill(cr, hex(0xFF8A7A));
  roundedRect(cr, 340, 372, 130, 12, 6);
  fill(cr, hex(0xFF8A7A));
  roundedRect(cr, 352, 410, 10, 40, 4);
  roundedRect(cr, 448, 410, 10, 40, 4);
  fill(cr, hex(0x8A5A3A));
}

void cherryBlossom(cairo_t* cr) {
  sky(cr, hex(0xBDE2FA), hex(0xFFE4EE));
  cloud(cr, 260, 420, 200, 0.9);
  // Main branch and two side twigs are separate curves in one path with one stroke. The blossom
  // positions below are written by hand to follow these curves, with blossoms at or near the three
  // ends (380, 220), (300, 70) and (340, 330), so they have to be moved along with the branches.
  cairo_move_to(cr, -10, 80);
  cairo_curve_to(cr, 120, 100, 220, 200, 380, 220);
  cairo_move_to(cr, 150, 130);
  cairo_curve_to(cr, 200, 90, 250, 80, 300, 70);
  cairo_move_to(cr, 260, 190);
  cairo_curve_to(cr, 280, 260, 300, 300, 340, 330);
  stroke(cr, hex(0x8A5A4A), 14);
  // Five petals 72 degrees apart, the first pointing straight up because the angle starts at -pi /
  // 2. Centres at 0.55 r with radius 0.5 r make the flower reach 1.05 r, and the petals overlap
  // enough to leave no hole around the middle.
  auto blossom = [&](double x, double y, double r) {
    for (int i = 0; i < 5; ++i) {
      const double a = -kPi / 2 + i * 2 * kPi / 5;
      circle(cr, x + r * 0.55 * std::cos(a), y + r * 0.55 * std::sin(a), r * 0.5);
    }
    fill(cr, hex(0xFFC2D6));
    circle(cr, x, y, r * 0.28);
    fill(cr, hex(0xFF8FB1));
  };
  const std::array<std::array<double, 3>, 12> kBlossoms = {{{60, 86, 26},
                                                            {120, 110, 30},
                                                            {180, 150, 28},
                                                            {230, 100, 24},
                                                            {290, 72, 28},
                                                            {250, 190, 30},
                                                            {320, 215, 26},
                                                            {380, 220, 30},
                                                            {290, 280, 24},
                                                            {340, 330, 28},
                                                            {200, 60, 18},
                                                            {150, 170, 20}}};
  for (const auto& b : kBlossoms) blossom(b[0], b[1], b[2]);
  synth::Rng rng(33);
  for (int i = 0; i < 16; ++i) {
    cairo_save(cr);
    cairo_translate(cr, rng.uniform() * S, 200 + rng.uniform() * 300);
    cairo_rotate(cr, rng.uniform() * kPi);
    ellipse(cr, 0, 0, 8, 5);
    fill(cr, hex(0xFFB3C9));
    cairo_restore(cr);
  }
}

void space(cairo_t* cr) {
  sky(cr, hex(0x4B4C8F), hex(0x8F74C4));
  stars(cr, 77, 70, S, 8);
  circle(cr, 180, 230, 100);
  setRadial(cr, 150, 200, 130, hex(0xFFC2D6), hex(0xF08FB5));
  cairo_fill(cr);
  // The ring is a flat ellipse turned by about 20 degrees around the planet's centre. It is
  // stroked here with cairo's own calls at a line width of 14.
  cairo_save(cr);
  cairo_translate(cr, 180, 230);
  cairo_rotate(cr, -0.35);
  ellipse(cr, 0, 0, 170, 36);
  cairo_set_line_width(cr, 14);
  setColour(cr, hex(0xFFE08A));
  cairo_stroke(cr);
  cairo_restore(cr);
  // The ring passes behind the planet's upper half.
  cairo_save(cr);
  cairo_translate(cr, 180, 230);
  cairo_rotate(cr, -0.35);
  cairo_rectangle(cr, -220, -220, 440, 220);
  cairo_identity_matrix(cr);
  cairo_clip(cr);
  circle(cr, 180, 230, 100);
  setRadial(cr, 150, 200, 130, hex(0xFFC2D6), hex(0xF08FB5));
  cairo_fill(cr);
  cairo_restore(cr);
  face(cr, 180, 236, 20);
  circle(cr, 420, 90, 30);
  fill(cr, hex(0x9ED8FF));
  circle(cr, 440, 420, 18);
  fill(cr, hex(0xA6E8B8));
  // Rocket.
  cairo_save(cr);
  cairo_translate(cr, 380, 330);
  // The rocket is drawn upright around its window at (0, 0) and leans right as a whole by about 34
  // degrees. Flame and fins come before the hull, which covers the inner edges of the fins; the
  // flame starts at the hull's flat end, y 110.
  cairo_rotate(cr, 0.6);
  cairo_move_to(cr, 0, 110);
  cairo_curve_to(cr, -30, 130, 0, 170, 0, 190);
  cairo_curve_to(cr, 0, 170, 30, 130, 0, 110);
  fill(cr, hex(0xFFB347));
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, s * 30, 40);
    cairo_line_to(cr, s * 56, 110);
    cairo_line_to(cr, s * 24, 96);
    cairo_close_path(cr);
    fill(cr, hex(0xFF6F86));
  }
  cairo_move_to(cr, 0, -90);
  cairo_curve_to(cr, 50, -50, 44, 60, 30, 110);
  cairo_line_to(cr, -30, 110);
  cairo_curve_to(cr, -44, 60, -50, -50, 0, -90);
  fill(cr, kWhite);
  circle(cr, 0, 0, 20);
  fill(cr, hex(0x7CC6F0));
  // The same circle is built a second time, since the frame around the window needs a path of its
  // own after the fill.
  circle(cr, 0, 0, 20);
  stroke(cr, hex(house::kLavender), 6);
  cairo_restore(cr);
}

void cozyReading(cairo_t* cr) {
  sky(cr, hex(0xE3DBFF), hex(0xF6E9FF));
  roundedRect(cr, 300, 40, 170, 200, 20);
  fill(cr, hex(0xBFE6FA));
  roundedRect(cr, 300, 40, 170, 200, 20);
  stroke(cr, kWhite, 12);
  // The bars cross in the middle of the window: 385 is 300 plus half of 170, and 140 is 40 plus
  // half of 200.
  cairo_move_to(cr, 385, 40);
  cairo_line_to(cr, 385, 240);
  cairo_move_to(cr, 300, 140);
  cairo_line_to(cr, 470, 140);
  stroke(cr, kWhite, 8);
  cloud(cr, 320, 120, 70);
  cairo_rectangle(cr, 0, 400, S, 112);
  fill(cr, hex(0xFFD3B8));
  // Rows hold x, y and a cover number. The stack is painted from the bottom up: the first book
  // ends at 400, where the table begins, and the upper two overlap the book beneath by 4 and 6, so
  // no gap shows.
  const std::array<std::array<double, 3>, 4> kBooks = {
      {{60, 360, 0}, {70, 320, 1}, {56, 284, 2}, {76, 250, 3}}};
  const std::array<Rgba, 4> kCovers = {hex(0xFF8FB1), hex(0x8ED3FF), hex(0xFFE08A), hex(0x8FE0B8)};
  for (const auto& b : kBooks) {
    roundedRect(cr, b[0], b[1], 220, 40, 8);
    // The cover number is stored as a double to fit in the row, so it is cast back before use as
    // an index. It must stay between 0 and 3, the size of kCovers, because the index isn't
    // checked.
    fill(cr, kCovers[static_cast<std::size_t>(b[2])]);
    roundedRect(cr, b[0] + 190, b[1] + 6, 24, 28, 4);
    fill(cr, kWhite);
    roundedRect(cr, b[0] + 20, b[1] + 16, 90, 8, 4);
    fill(cr, withAlpha(kWhite, 0.6));
  }
  roundedRect(cr, 54, 400, 232, 10, 5);
  fill(cr, withAlpha(hex(house::kInk), 0.1));
  // Mug with steam.
  roundedRect(cr, 330, 300, 100, 110, 22);
  fill(cr, hex(0xFF8FB1));
  // The right half of a circle centred on the mug's right side at x 430, which makes the handle.
  // Its ends are at y 324 and 376, both against the straight part of the mug.
  cairo_arc(cr, 430, 350, 26, -kPi / 2, kPi / 2);
  stroke(cr, hex(0xFF8FB1), 14);
  heartPath(cr, 380, 350, 36);
  fill(cr, kWhite);
  for (int i = 0; i < 2; ++i) {
    cairo_move_to(cr, 364 + i * 32, 286);
    cairo_curve_to(cr, 350 + i * 32, 266, 380 + i * 32, 256, 366 + i * 32, 230);
    stroke(cr, withAlpha(kWhite, 0.9), 8);
  }
  sticker(cr, 4, 150, 150, 170, 0);
}

void musicTime(cairo_t* cr) {
  sky(cr, hex(0xFFE0EA), hex(0xFFF4CC));
  circle(cr, 256, 280, 170);
  fill(cr, hex(0x4A4362));
  // Grooves at radii 150, 128, 106 and 84, well outside the label's 56. A fifth turn would give 62
  // and almost touch the label.
  for (int i = 0; i < 4; ++i) {
    circle(cr, 256, 280, 150 - i * 22);
    stroke(cr, withAlpha(kWhite, 0.12), 3);
  }
  circle(cr, 256, 280, 56);
  fill(cr, hex(0xFF8FB1));
  circle(cr, 256, 280, 10);
  fill(cr, hex(0xFFE0EA));
  face(cr, 256, 280, 14);
  // Headphones around the record.
  cairo_arc(cr, 256, 260, 200, kPi * 1.08, kPi * 1.92);
  // The band ends near (62, 210) and (450, 210). The ear cups drawn next span y 200 to 320 there
  // and hide both blunt ends.
  stroke(cr, hex(0x9ED8FF), 28);
  for (double s : {-1.0, 1.0}) {
    roundedRect(cr, 256 + s * 200 - 34, 200, 68, 120, 30);
    fill(cr, hex(0x7CC6F0));
    // The added s * 10 moves the pad outward on both sides: 10 to the right on the right cup, 10
    // to the left on the left one.
    roundedRect(cr, 256 + s * 200 - 22 + s * 10, 214, 44, 92, 20);
    fill(cr, hex(0xB9A6F7));
  }
  // A note scaled by s around its head at (x, y). The stem's right side is at 0.5 s, level with
  // the head's right side. The flag starts on the stem's centre line, 0.43 s, and has the stem's
  // width of 0.14 s, so the two run together.
  auto note = [&](double x, double y, double s, Rgba c) {
    ellipse(cr, x, y, s * 0.5, s * 0.38);
    fill(cr, c);
    roundedRect(cr, x + s * 0.36, y - s * 1.6, s * 0.14, s * 1.6, s * 0.07);
    fill(cr, c);
    cairo_move_to(cr, x + s * 0.43, y - s * 1.55);
    cairo_curve_to(cr, x + s * 0.9, y - s * 1.3, x + s * 0.9, y - s * 1.0, x + s * 0.7,
                   y - s * 0.8);
    stroke(cr, c, s * 0.14);
  };
  note(90, 100, 50, kAccent);
  note(400, 80, 40, hex(0xB9A6F7));
  note(440, 470, 36, hex(0x7CC6F0));
  note(70, 470, 44, hex(0xFFB347));
}

void bunnyGarden(cairo_t* cr) {
  sky(cr, hex(0xC9EAFF), hex(0xF2FAFF), 300);
  sun(cr, 420, 80, 34, hex(0xFFE08A));
  cloud(cr, 40, 120, 120);
  hill(cr, 320, 300, 40, 256, hex(0xB5EBC4));
  cairo_rectangle(cr, 0, 380, S, 132);
  fill(cr, hex(0x9BDDB0));
  for (int i = 0; i < 4; ++i) {
    const double x = 60 + i * 120;
    cairo_move_to(cr, x - 16, 440);
    cairo_line_to(cr, x + 16, 440);
    cairo_line_to(cr, x, 500);
    cairo_close_path(cr);
    fill(cr, hex(0xFFA04A));
    // Three leaf ellipses, 8 apart, go into one path and one fill. They reach down to y 442, 2
    // below the carrot's flat top, and being painted later they overlap it.
    for (int k = -1; k <= 1; ++k) {
      ellipse(cr, x + k * 8, 428, 5, 14);
    }
    fill(cr, hex(0x6CCB8A));
  }
  // The bunny.
  const Rgba fur = kWhite;
  // Both ears are drawn around their own middle and tilted outward, with s flipping position and
  // turn together. They reach down to about y 214 and the head starts at 180, so the head, painted
  // afterwards, covers their lower ends.
  for (double s : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, 256 + s * 28, 150);
    cairo_rotate(cr, s * 0.15);
    ellipse(cr, 0, 0, 22, 64);
    fill(cr, fur);
    ellipse(cr, 0, 6, 10, 46);
    fill(cr, hex(0xFFC2D1));
    cairo_restore(cr);
  }
  ellipse(cr, 256, 340, 90, 74);
  fill(cr, fur);
  circle(cr, 256, 250, 70);
  fill(cr, fur);
  circle(cr, 340, 370, 22);
  fill(cr, fur);
  face(cr, 256, 254, 24);
  // Rows hold x, y and a petal colour number, kept as a double and cast back when used. It must
  // stay between 0 and 2, since kPetals has three colours and the index isn't checked.
  for (const auto& f : std::array<std::array<double, 3>, 6>{{{70, 360, 0},
                                                             {130, 400, 1},
                                                             {390, 350, 2},
                                                             {450, 400, 0},
                                                             {190, 470, 2},
                                                             {330, 480, 1}}}) {
    const std::array<Rgba, 3> kPetals = {hex(0xFF8FB1), hex(0xFFE08A), hex(0xB9A6F7)};
    for (int i = 0; i < 5; ++i) {
      const double a = i * 2 * kPi / 5;
      circle(cr, f[0] + 10 * std::cos(a), f[1] + 10 * std::sin(a), 8);
    }
    fill(cr, kPetals[static_cast<std::size_t>(f[2])]);
    circle(cr, f[0], f[1], 5);
    fill(cr, kWhite);
  }
}

void desertSunset(cairo_t* cr) {
  sky(cr, hex(0xFFB3C0), hex(0xFFE2A8), 340);
  sun(cr, 256, 300, 90, hex(0xFFF1C0));
  // Bars at y 280, 304 and 328 cross the sun in the same pink as the sky's first colour, so they
  // look like gaps in it. They run from x 150 to 362, 16 beyond the sun's disc at both sides;
  // change this colour along with the sky's.
  for (int i = 0; i < 3; ++i) {
    roundedRect(cr, 150, 280 + i * 24, 212, 8, 4);
    fill(cr, withAlpha(hex(0xFFB3C0), 0.8));
  }
  hill(cr, 360, 330, 40, 150, hex(0xF7B48A));
  hill(cr, 420, 380, 50, 380, hex(0xF29E72));
  hill(cr, 470, 450, 30, 200, hex(0xE98A5E));
  // Everything scales with h above base. An arm is an upright bar plus a crossbar that reaches to
  // 0.08 h from the middle, inside the trunk's half width of 0.12 h, so it joins without a gap.
  // The four arm pieces share one fill in the trunk's colour.
  auto cactus = [&](double x, double base, double h) {
    roundedRect(cr, x - h * 0.12, base - h, h * 0.24, h, h * 0.12);
    fill(cr, hex(0x5FBF7E));
    roundedRect(cr, x - h * 0.42, base - h * 0.72, h * 0.16, h * 0.36, h * 0.08);
    roundedRect(cr, x - h * 0.42, base - h * 0.44, h * 0.34, h * 0.14, h * 0.07);
    roundedRect(cr, x + h * 0.26, base - h * 0.86, h * 0.16, h * 0.4, h * 0.08);
    roundedRect(cr, x + h * 0.08, base - h * 0.56, h * 0.34, h * 0.14, h * 0.07);
    fill(cr, hex(0x5FBF7E));
  };
  cactus(110, 440, 170);
  cactus(420, 470, 120);
  // A flower on the tip of the first cactus: base 440 minus h 170 gives y 270. It has to be moved
  // by hand if that cactus changes.
  circle(cr, 110, 270, 10);
  fill(cr, hex(0xFF8FB1));
  for (const auto& g : std::array<std::array<double, 2>, 2>{{{330, 120}, {370, 150}}}) {
    cairo_move_to(cr, g[0] - 12, g[1]);
    cairo_curve_to(cr, g[0] - 6, g[1] - 8, g[0] - 2, g[1] - 8, g[0], g[1]);
    cairo_curve_to(cr, g[0] + 2, g[1] - 8, g[0] + 6, g[1] - 8, g[0] + 12, g[1]);
    stroke(cr, hex(0x8A5A6A), 3);
  }
}

// [SECTION] Catalogue

void (*const kScenes[tp::content::kBakedPostPictureCount])(cairo_t*) = {
    sunsetBeach,    mountainLake,   nightCity,    kittyNap,      latteCroissant, birthdayCake,
    bouquet,        hotAirBalloons, iceCreamTrio, snowman,       sailing,        mushroomForest,
    tropicalIsland, donutCollage,   pizzaNight,   rainbowClouds, camping,        succulentShelf,
    selfie,         dogPark,        berryBowl,    fireworks,     fishBowl,       autumnTree,
    cherryBlossom,  space,          cozyReading,  musicTime,     bunnyGarden,    desertSunset};

}  // namespace

namespace {

// Every baked post scene drawn size pixels a side, to the path pathOf(i) names.
Json bakePostScenes(AssetWriter& out, int size, std::string (*pathOf)(int)) {
  Json list = Json::array();
  for (int i = 0; i < tp::content::kBakedPostPictureCount; ++i) {
    // A new canvas for each scene, so a transform, clip or leftover path from one picture can't
    // reach the next.
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    // Lets the scenes keep their fixed coordinates at another output size. With a size of 256 the
    // factor is 0.5, and a point at (300, 300) lands on pixel (150, 150). S is a double, so the
    // division keeps its fraction.
    cairo_scale(cr, size / S, size / S);
    // The position in kScenes is the post number, and the same i picks the path below, so
    // reordering the table gives posts different pictures. If the count grew without new scenes,
    // the missing entries would be null pointers and this call would be undefined; too many
    // entries would not compile.
    kScenes[i](cr);
    // Appends in index order, so entry i of the returned list belongs to scene i.
    list.push_back(out.writePng(canvas, pathOf(i)));
  }
  return list;
}

}  // namespace

// Full-size pictures and thumbnails go through the same loop and differ in size and path function
// alone. The path function is passed as a plain pointer, so it must take one int and return a
// std::string.
Json bakePostPictures(AssetWriter& out) {
  return bakePostScenes(out, tp::content::kPostPictureSize, tp::content::postPicturePath);
}

// Thumbnails are drawn afresh from the scenes at their own size instead of being shrunk from the
// large pictures, so neither bake needs the other to run first.
Json bakePostThumbnails(AssetWriter& out) {
  return bakePostScenes(out, tp::content::kPostThumbnailSize, tp::content::postThumbnailPath);
}

}  // namespace tp::baker
