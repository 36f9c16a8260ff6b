// Post layers: the backgrounds, white tintable shapes and full-colour stickers that the game
// stacks into the post pictures past the baked ones (see content/post_picture_rule.h).
// Stickers carry a white die-cut outline and a soft shadow, so they read on any ground.

#include "content/asset_catalog.h"
#include "content/baker/bake.h"
#include "content/baker/scene_kit.h"
#include "content/baker/synth.h"
#include "content/post_picture_rule.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tp::baker {

namespace {

using namespace palette;
using kit::face;
using kit::kPi;
using tp::content::kPostPieceSize;

// Turns a palette entry's 0..255 channels into the 0..1 doubles Cairo takes, fully opaque: 255
// becomes 1.0, 51 becomes 0.2. A negative family would turn into a huge index in the cast.
Rgba tintColour(int family) {
  const tp::content::PostTint t =
      tp::content::kPostTintPalette.at(static_cast<std::size_t>(family));
  return {t.r / 255.0, t.g / 255.0, t.b / 255.0, 1.0};
}

// [SECTION] Sticker art, in a 256 box

void catFace(cairo_t* cr) {
  const Rgba fur = hex(0xFFB46E);
  // The sign s mirrors an ear about x = 128: the outer tip lands at 50 for -1 and at 206 for 1.
  // The ears come before the head ellipse, which covers their lower edges.
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, 128 + s * 30, 78);
    cairo_line_to(cr, 128 + s * 78, 34);
    cairo_line_to(cr, 128 + s * 90, 110);
    cairo_close_path(cr);
    fill(cr, fur);
    cairo_move_to(cr, 128 + s * 44, 80);
    cairo_line_to(cr, 128 + s * 74, 54);
    cairo_line_to(cr, 128 + s * 80, 100);
    cairo_close_path(cr);
    fill(cr, hex(0xFFC6D3));
  }
  ellipse(cr, 128, 140, 92, 76);
  fill(cr, fur);
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, 128 + i * 18, 66);
    cairo_line_to(cr, 128 + i * 14, 90);
    stroke(cr, hex(0xF0894A), 9);
  }
  face(cr, 128, 140, 32.4);
  cairo_move_to(cr, 121, 148);
  cairo_line_to(cr, 135, 148);
  cairo_line_to(cr, 128, 156);
  cairo_close_path(cr);
  fill(cr, hex(0xFF7A9C));
  // The four whiskers gather in one path and are stroked together, so the translucent ink has the
  // same strength where lines meet. They fan out from the cheek: starts 3.6 apart in y, ends 12
  // apart.
  for (double s : {-1.0, 1.0}) {
    for (double dy : {-6.0, 6.0}) {
      cairo_move_to(cr, 128 + s * 58, 158 + dy * 0.3);
      cairo_line_to(cr, 128 + s * 92, 154 + dy);
    }
  }
  stroke(cr, withAlpha(kInk, 0.55), 3.5);
}

void dogFace(cairo_t* cr) {
  const Rgba fur = hex(0xF5D2A4), ear = hex(0xB9835A);
  for (double s : {-1.0, 1.0}) {
    // Save and restore keep the turn to one ear. Rotating by s * 0.45 swings the lower tips
    // inwards, where the head ellipse drawn next hides them, and leaves the upper tips showing.
    cairo_save(cr);
    cairo_translate(cr, 128 + s * 74, 104);
    cairo_rotate(cr, s * 0.45);
    ellipse(cr, 0, 0, 30, 60);
    fill(cr, ear);
    cairo_restore(cr);
  }
  ellipse(cr, 128, 132, 80, 78);
  fill(cr, fur);
  // The patch goes down before face(), so the features drawn there stay on top of it. The muzzle,
  // nose and tongue follow the same back-to-front order.
  circle(cr, 92, 110, 22);
  fill(cr, hex(0xE7B27E));
  ellipse(cr, 128, 168, 42, 32);
  fill(cr, kWhite);
  face(cr, 128, 118, 30.6);
  ellipse(cr, 128, 152, 15, 11);
  fill(cr, kInk);
  roundedRect(cr, 118, 176, 20, 26, 10);
  fill(cr, hex(0xFF8FAB));
}

void coffeeCup(cairo_t* cr) {
  ellipse(cr, 128, 206, 96, 24);
  fill(cr, hex(0xFFFFFF));
  ellipse(cr, 128, 202, 78, 16);
  fill(cr, hex(0xEDE7F6));
  // The handle is stroked before the cup body, which then covers the ends of the arc near x = 196.
  cairo_arc(cr, 196, 134, 30, -kPi / 2, kPi / 2);
  stroke(cr, hex(0xFF9DB5), 16);
  cairo_move_to(cr, 50, 92);
  cairo_line_to(cr, 206, 92);
  cairo_curve_to(cr, 204, 160, 190, 200, 128, 200);
  cairo_curve_to(cr, 66, 200, 52, 160, 50, 92);
  cairo_close_path(cr);
  fill(cr, hex(0xFF9DB5));
  roundedRect(cr, 60, 118, 136, 18, 9);
  fill(cr, withAlpha(kWhite, 0.55));
  // The half width of 78 matches the cup's mouth, which runs from x = 50 to 206, so the rim closes
  // the body without a step. Changing one means changing the other.
  ellipse(cr, 128, 92, 78, 20);
  fill(cr, hex(0xB07A55));
  ellipse(cr, 128, 92, 64, 14);
  fill(cr, hex(0xE9C39B));
  heartPath(cr, 128, 92, 26);
  fill(cr, hex(0xFFF4E6));
  for (int i = 0; i < 3; ++i) {
    const double x = 96 + i * 32;
    cairo_move_to(cr, x, 66);
    cairo_curve_to(cr, x - 14, 52, x + 14, 42, x, 24);
    stroke(cr, hex(0xFFFFFF, 0.9), 8);
  }
}

void cupcake(cairo_t* cr) {
  cairo_move_to(cr, 62, 140);
  cairo_line_to(cr, 194, 140);
  cairo_line_to(cr, 176, 222);
  cairo_line_to(cr, 80, 222);
  cairo_close_path(cr);
  fill(cr, hex(0x8EDCC0));
  for (int i = 0; i < 6; ++i) {
    const double x0 = 74 + i * 22;
    cairo_move_to(cr, x0, 142);
    cairo_line_to(cr, x0 + 8 * (i < 3 ? 0.6 : -0.6) + 4, 220);
  }
  stroke(cr, hex(0x6FC9A8), 5);
  // Each row is centre x, centre y and half width, ordered from the widest tier at the bottom to
  // the narrowest at the top. Each later tier overlaps the one below, so the order makes the
  // stack.
  const std::array<std::array<double, 3>, 4> kSwirl = {
      {{128, 132, 74}, {128, 108, 58}, {128, 84, 42}, {128, 64, 26}}};
  for (const auto& s : kSwirl) {
    ellipse(cr, s[0], s[1], s[2], 22);
    fill(cr, hex(0xFFB3C9));
    ellipse(cr, s[0] - s[2] * 0.3, s[1] - 8, s[2] * 0.4, 6);
    fill(cr, withAlpha(kWhite, 0.5));
  }
  circle(cr, 128, 36, 16);
  fill(cr, hex(0xFF4F6E));
  circle(cr, 122, 31, 5);
  fill(cr, withAlpha(kWhite, 0.7));
  const std::array<std::array<double, 3>, 7> kSprinkles = {{{90, 126, 0.4},
                                                            {150, 118, -0.6},
                                                            {112, 96, 1.0},
                                                            {160, 90, 0.2},
                                                            {100, 138, -1.1},
                                                            {170, 132, 0.9},
                                                            {132, 70, -0.3}}};
  const std::array<Rgba, 4> kColours = {hex(0xFFE27A), hex(0x9ED8FF), hex(0xFFFFFF), hex(0xB9A6F7)};
  int k = 0;
  for (const auto& s : kSprinkles) {
    cairo_move_to(cr, s[0] - 6 * std::cos(s[2]), s[1] - 6 * std::sin(s[2]));
    cairo_line_to(cr, s[0] + 6 * std::cos(s[2]), s[1] + 6 * std::sin(s[2]));
    // Stroking inside the loop gives each sprinkle its own colour. The counter wraps at four, so
    // the seven sprinkles take colours 0, 1, 2, 3, 0, 1, 2.
    stroke(cr, kColours[static_cast<std::size_t>(k++ % 4)], 6);
  }
}

void pottedPlant(cairo_t* cr) {
  const Rgba leaf = hex(0x6CCB8A), leafDeep = hex(0x4FB273);
  // Each row is lean in radians, a width and a length. The upright leaf comes last so that it lies
  // in front of the others.
  const std::array<std::array<double, 3>, 5> kLeaves = {
      {{-0.9, 70, 100}, {-0.35, 60, 118}, {0.3, 62, 120}, {0.85, 68, 100}, {0.0, 54, 124}}};
  for (const auto& l : kLeaves) {
    cairo_save(cr);
    cairo_translate(cr, 128, 140);
    cairo_rotate(cr, l[0]);
    // The centre offset equals the vertical radius, so the leaf's lower tip sits exactly on the
    // pivot at (128, 140) whatever its length. A length of 124 gives a leaf 136.4 tall. The pot
    // rim drawn later covers the point where the leaves meet.
    ellipse(cr, 0, -l[2] * 0.55, l[1] * 0.42, l[2] * 0.55);
    // The exact comparison works because the upright leaf's lean is the literal 0.0 from the
    // table; a computed angle would need a tolerance.
    fill(cr, l[0] == 0.0 ? leafDeep : leaf);
    cairo_move_to(cr, 0, -6);
    cairo_line_to(cr, 0, -l[2] * 0.95);
    stroke(cr, withAlpha(kWhite, 0.45), 4);
    cairo_restore(cr);
  }
  cairo_move_to(cr, 72, 150);
  cairo_line_to(cr, 184, 150);
  cairo_line_to(cr, 170, 226);
  cairo_curve_to(cr, 150, 232, 106, 232, 86, 226);
  cairo_close_path(cr);
  fill(cr, hex(0xFFA47A));
  roundedRect(cr, 64, 140, 128, 28, 10);
  fill(cr, hex(0xF58E62));
  face(cr, 128, 192, 16.2);
}

void sunFace(cairo_t* cr) {
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6;
    cairo_save(cr);
    cairo_translate(cr, 128, 128);
    cairo_rotate(cr, a);
    // In the turned frame the ray covers radius 72 to 112, just outside the disc of radius 70.
    // Twelve turns of 30 degrees complete the ring.
    roundedRect(cr, -11, -112, 22, 40, 11);
    fill(cr, hex(0xFFB547));
    cairo_restore(cr);
  }
  circle(cr, 128, 128, 70);
  setRadial(cr, 110, 106, 90, hex(0xFFE680), hex(0xFFC740));
  cairo_fill(cr);
  face(cr, 128, 130, 27);
}

void iceCream(cairo_t* cr) {
  cairo_move_to(cr, 84, 128);
  cairo_line_to(cr, 172, 128);
  cairo_line_to(cr, 128, 236);
  cairo_close_path(cr);
  fill(cr, hex(0xF2B878));
  cairo_save(cr);
  cairo_move_to(cr, 84, 128);
  cairo_line_to(cr, 172, 128);
  cairo_line_to(cr, 128, 236);
  cairo_close_path(cr);
  // The waffle lines below overrun the cone on purpose, and this clip trims them to it. The
  // restore after the stroke must come before the scoops, which would otherwise be cut to the cone
  // as well.
  cairo_clip(cr);
  for (int i = -4; i <= 4; ++i) {
    cairo_move_to(cr, 60 + i * 22, 120);
    cairo_line_to(cr, 160 + i * 22, 240);
    cairo_move_to(cr, 196 + i * 22, 120);
    cairo_line_to(cr, 96 + i * 22, 240);
  }
  stroke(cr, hex(0xD9964F), 4);
  cairo_restore(cr);
  circle(cr, 128, 80, 46);
  fill(cr, hex(0x9FE3C6));
  circle(cr, 128, 122, 52);
  fill(cr, hex(0xFFB0C6));
  // Drips.
  for (double x : {96.0, 124.0, 154.0}) {
    roundedRect(cr, x, 130, 16, 30 + (static_cast<int>(x) % 3) * 6, 8);
    fill(cr, hex(0xFFB0C6));
  }
  face(cr, 128, 118, 18);
  circle(cr, 128, 30, 12);
  fill(cr, hex(0xFF4F6E));
}

void donut(cairo_t* cr) {
  circle(cr, 128, 128, 98);
  fill(cr, hex(0xE8B074));
  cairo_new_sub_path(cr);
  for (int i = 0; i <= 48; ++i) {
    const double a = i * 2 * kPi / 48;
    // The radius stays between 74 and 94, so the dough of radius 98 shows all round the icing. The
    // multipliers 7 and 13 are whole numbers, so the wave at i = 48 meets its start without a
    // jump.
    const double r = 84 + 7 * std::sin(a * 7) + 3 * std::sin(a * 13);
    const double x = 128 + r * std::cos(a), y = 128 + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  fill(cr, hex(0xFF9EC0));
  circle(cr, 128, 128, 30);
  setColour(cr, hex(0xE8B074));
  cairo_fill(cr);
  // CLEAR erases pixels to transparency, leaving a ring of dough between radius 22 and 30. It
  // erases whatever the target already holds there, so the art belongs on a layer of its own, as
  // paintOutlined gives it. Without the switch back to OVER, the sprinkles would erase too.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  circle(cr, 128, 128, 22);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  synth::Rng rng(77);
  const std::array<Rgba, 4> kColours = {hex(0xFFFFFF), hex(0xFFE27A), hex(0x8ED3FF), hex(0xA6E8B8)};
  for (int i = 0; i < 22; ++i) {
    // The draws happen in a fixed order, angle, radius, direction, from a fixed seed, so the full
    // and half-size stickers get the same sprinkles. Adding a draw here moves the sprinkles that
    // follow.
    const double a = rng.uniform() * 2 * kPi;
    const double r = 44 + rng.uniform() * 34;
    const double x = 128 + r * std::cos(a), y = 128 + r * std::sin(a);
    const double d = rng.uniform() * kPi;
    cairo_move_to(cr, x - 6 * std::cos(d), y - 6 * std::sin(d));
    cairo_line_to(cr, x + 6 * std::cos(d), y + 6 * std::sin(d));
    stroke(cr, kColours[static_cast<std::size_t>(i % 4)], 6);
  }
}

void camera(cairo_t* cr) {
  roundedRect(cr, 90, 52, 60, 30, 10);
  fill(cr, hex(0x5E5577));
  roundedRect(cr, 30, 70, 196, 140, 34);
  fill(cr, hex(0xB9A6F7));
  roundedRect(cr, 30, 70, 196, 46, 34);
  fill(cr, hex(0xCFC2FA));
  // The lens is a stack of discs with radii 56, 44 and 28; each leaves a band of the one beneath
  // it visible, so they must be drawn from large to small.
  circle(cr, 128, 144, 56);
  fill(cr, kWhite);
  circle(cr, 128, 144, 44);
  fill(cr, hex(0x4A4362));
  circle(cr, 128, 144, 28);
  setRadial(cr, 118, 134, 34, hex(0x9ED8FF), hex(0x3F6FB0));
  cairo_fill(cr);
  circle(cr, 116, 132, 9);
  fill(cr, withAlpha(kWhite, 0.8));
  circle(cr, 196, 96, 10);
  fill(cr, hex(house::kAccent));
  roundedRect(cr, 46, 88, 30, 16, 8);
  fill(cr, hex(0xFFF2B0));
}

void balloons(cairo_t* cr) {
  struct B {
    double x, y, r;
    Rgba c;
  };
  const std::array<B, 3> kBalloons = {
      {{84, 88, 46, hex(0x9ED8FF)}, {172, 84, 46, hex(0xFFE27A)}, {128, 70, 52, hex(0xFF8FB1)}}};
  // Strings get a loop of their own before the balloons, so no string crosses a balloon's front.
  // They start at the foot of each balloon and gather at (128, 236).
  for (const B& b : kBalloons) {
    cairo_move_to(cr, b.x, b.y + b.r * 1.15);
    cairo_curve_to(cr, b.x - 10, b.y + b.r * 1.6, 138, 180, 128, 236);
    stroke(cr, hex(house::kInkSoft), 3);
  }
  for (const B& b : kBalloons) {
    ellipse(cr, b.x, b.y, b.r, b.r * 1.15);
    fill(cr, b.c);
    cairo_move_to(cr, b.x - 7, b.y + b.r * 1.22);
    cairo_line_to(cr, b.x + 7, b.y + b.r * 1.22);
    // The knot's tip lies at 1.1 radii, inside the body's lower edge at 1.15, so no gap opens
    // between them. For r = 46 that is 50.6 against 52.9.
    cairo_line_to(cr, b.x, b.y + b.r * 1.1);
    cairo_close_path(cr);
    fill(cr, b.c);
    ellipse(cr, b.x - b.r * 0.38, b.y - b.r * 0.45, b.r * 0.18, b.r * 0.3);
    fill(cr, withAlpha(kWhite, 0.6));
  }
}

void flower(cairo_t* cr) {
  cairo_move_to(cr, 128, 130);
  cairo_curve_to(cr, 120, 170, 136, 200, 128, 236);
  stroke(cr, hex(0x6CCB8A), 10);
  for (double s : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, 128 + s * 26, 200);
    cairo_rotate(cr, s * 0.8);
    ellipse(cr, 0, 0, 14, 30);
    fill(cr, hex(0x7DD69A));
    cairo_restore(cr);
  }
  for (int i = 0; i < 6; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 128, 100);
    cairo_rotate(cr, i * kPi / 3);
    ellipse(cr, 0, -46, 30, 44);
    // The two pinks alternate round the ring. This needs an even number of petals; with five, the
    // first and last would be neighbours of the same colour.
    fill(cr, i % 2 ? hex(0xFFB3C9) : hex(0xFFA0BA));
    cairo_restore(cr);
  }
  circle(cr, 128, 100, 32);
  fill(cr, hex(0xFFD45E));
  face(cr, 128, 102, 12.6);
}

void shinyStar(cairo_t* cr) {
  starPath(cr, 128, 136, 112, 0.5, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 22);
  setColour(cr, hex(0xFFC940));
  // The 22-wide round-joined stroke grows the star by 11 units and rounds its tips. The preserving
  // call keeps the path for the gradient fill, whose outer colour is that of the stroke, so the
  // two blend.
  cairo_stroke_preserve(cr);
  setRadial(cr, 110, 110, 110, hex(0xFFE98A), hex(0xFFC940));
  cairo_fill(cr);
  face(cr, 128, 140, 19.8);
}

void bigHeart(cairo_t* cr) {
  heartPath(cr, 128, 132, 200);
  setRadial(cr, 100, 96, 150, hex(0xFF8FAF), kAccent);
  cairo_fill(cr);
  ellipse(cr, 82, 92, 18, 26);
  fill(cr, withAlpha(kWhite, 0.55));
  sparklePath(cr, 196, 56, 18);
  fill(cr, hex(0xFFD45E));
}

void rainbow(cairo_t* cr) {
  const std::array<Rgba, 5> kBands = {hex(0xFF9BB5), hex(0xFFC48A), hex(0xFFE88A), hex(0xA6E8B8),
                                      hex(0x9ED8FF)};
  for (std::size_t i = 0; i < kBands.size(); ++i) {
    // Radii step by 17, the same as the stroke width, so the bands touch without gaps or overlap:
    // 106, 89, 72, 55, 38. With y pointing down, the angles from pi to 2 pi trace the upper half.
    cairo_arc(cr, 128, 170, 106 - i * 17.0, kPi, 2 * kPi);
    stroke(cr, kBands[i], 17);
  }
  for (double x : {38.0, 218.0}) {
    // The clouds hide the feet of the outer bands. They span -6 to 82 and 174 to 262, slightly
    // past the 256 box; the 0.86 shrink in drawPostSticker brings 262 in to about 243.
    cloudPath(cr, x - 44, 196, 88);
    fill(cr, kWhite);
  }
}

void strawberry(cairo_t* cr) {
  cairo_move_to(cr, 128, 234);
  cairo_curve_to(cr, 40, 190, 34, 80, 128, 78);
  cairo_curve_to(cr, 222, 80, 216, 190, 128, 234);
  cairo_close_path(cr);
  setRadial(cr, 104, 120, 140, hex(0xFF7A8E), hex(0xF2405E));
  cairo_fill(cr);
  synth::Rng rng(31);
  for (int row = 0; row < 5; ++row) {
    for (int col = -2; col <= 2; ++col) {
      const double x = 128 + col * 24 + (row % 2) * 12 - 6;
      const double y = 112 + row * 22;
      // Narrows the seed rows with the berry. Row 0 allows 70 units either side and keeps all five
      // seeds; row 4 allows 30 and keeps three, at offsets -30, -6 and 18. Odd rows are shifted by
      // half a column.
      if (std::fabs(x - 128) > 70 - row * 10) continue;
      ellipse(cr, x, y, 3.5, 5.5);
      fill(cr, hex(0xFFE9A8));
    }
  }
  for (int i = 0; i < 5; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 128, 80);
    cairo_rotate(cr, -kPi / 2 + (i - 2) * 0.55);
    ellipse(cr, 26, 0, 28, 11);
    fill(cr, hex(0x5FC07E));
    cairo_restore(cr);
  }
  roundedRect(cr, 122, 36, 12, 40, 6);
  fill(cr, hex(0x4FA86B));
  face(cr, 128, 156, 16.2);
}

void pizzaSlice(cairo_t* cr) {
  cairo_move_to(cr, 46, 60);
  cairo_curve_to(cr, 100, 30, 156, 30, 210, 60);
  cairo_line_to(cr, 128, 234);
  cairo_close_path(cr);
  fill(cr, hex(0xFFD86E));
  cairo_move_to(cr, 40, 58);
  cairo_curve_to(cr, 100, 22, 156, 22, 216, 58);
  // The 26-wide crust covers the cheese's upper edge, so it has to follow the cheese fill.
  stroke(cr, hex(0xE9A25A), 26);
  for (const auto& p :
       std::array<std::array<double, 2>, 4>{{{100, 86}, {154, 96}, {126, 140}, {136, 186}}}) {
    circle(cr, p[0], p[1], 17);
    fill(cr, hex(0xF2576E));
    circle(cr, p[0] - 5, p[1] - 5, 4);
    fill(cr, withAlpha(kWhite, 0.5));
  }
  for (const auto& p : std::array<std::array<double, 2>, 3>{{{80, 110}, {170, 130}, {112, 112}}}) {
    ellipse(cr, p[0], p[1], 7, 4);
    fill(cr, hex(0x6CCB8A));
  }
}

// The position in this table is the sticker's index, which also chooses its file path in
// bakeLayerKind. Inserting or reordering entries changes the picture behind existing indices. Too
// many entries fail to compile, but too few leave null pointers at the end that would be called,
// so the table must grow together with kPostStickerCount.
void (*const kStickerArt[tp::content::kPostStickerCount])(cairo_t*) = {
    catFace, dogFace,  coffeeCup, cupcake,   pottedPlant, sunFace, iceCream,   donut,
    camera,  balloons, flower,    shinyStar, bigHeart,    rainbow, strawberry, pizzaSlice};

// [SECTION] Shapes, white in a 256 box

void shapeOutline(cairo_t* cr, int index) {
  switch (index) {
    case 0: {  // blob
      cairo_move_to(cr, 128, 18);
      cairo_curve_to(cr, 196, 14, 240, 70, 236, 128);
      cairo_curve_to(cr, 232, 196, 180, 240, 120, 236);
      cairo_curve_to(cr, 58, 232, 16, 190, 20, 124);
      cairo_curve_to(cr, 24, 62, 66, 22, 128, 18);
      cairo_close_path(cr);
      break;
    }
    case 1:
      circle(cr, 128, 128, 112);
      break;
    case 2:
      roundedRect(cr, 20, 20, 216, 216, 64);
      break;
    case 3:
      cloudPath(cr, 10, 196, 236);
      break;
    case 4: {  // arch
      cairo_new_sub_path(cr);
      // cairo_arc joins each arc to the previous end with a straight line, which supplies the
      // sides and the floor. The sides are upright because the edges agree: 128 + 98 = 196 + 30 =
      // 226 on the right, and 30 on the left.
      cairo_arc(cr, 128, 128, 98, kPi, 2 * kPi);
      cairo_arc(cr, 196, 206, 30, 0, kPi / 2);
      cairo_arc(cr, 60, 206, 30, kPi / 2, kPi);
      cairo_close_path(cr);
      break;
    }
    case 5: {  // scalloped badge
      cairo_new_sub_path(cr);
      for (int i = 0; i <= 360; ++i) {
        const double a = i * kPi / 180;
        // Twelve lobes between radius 94 and 114, one point per degree, so 30 points shape each
        // lobe. A whole number of lobes is needed for the outline to meet itself at 360 degrees.
        const double r = 104 + 10 * std::cos(a * 12);
        if (i == 0)
          cairo_move_to(cr, 128 + r * std::cos(a), 128 + r * std::sin(a));
        else
          cairo_line_to(cr, 128 + r * std::cos(a), 128 + r * std::sin(a));
      }
      cairo_close_path(cr);
      break;
    }
    case 6:  // five-petal flower
      // Petals and centre overlap in one path. Under Cairo's default winding rule the overlaps
      // stay filled; the even-odd rule would punch holes there.
      for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        circle(cr, 128 + 62 * std::cos(a), 128 + 62 * std::sin(a), 56);
      }
      circle(cr, 128, 128, 60);
      break;
    case 7:
      starPath(cr, 128, 136, 116, 0.5, 5);
      break;
    case 8:
      heartPath(cr, 128, 132, 228);
      break;
    default:
      sparklePath(cr, 128, 128, 118);
      break;
  }
}

// [SECTION] Backgrounds

void backgroundArt(cairo_t* cr, int index, double s) {
  const Rgba base = tintColour(tp::content::postBackgroundFamily(index));
  const Rgba pale = lighter(base, 0.62);
  const Rgba mid = lighter(base, 0.35);
  setLinear(cr, 0, 0, 0, s, pale, mid);
  cairo_paint(cr);
  // The seed depends on the index alone, and the number of draws must not depend on s. That is
  // what makes the half-size background the same picture as the full one.
  synth::Rng rng(1000 + static_cast<std::uint64_t>(index));
  // Motifs are laid out on a 512 grid and multiplied by u. At s = 256, u is 0.5 and a polka dot of
  // radius 11 becomes 5.5.
  const double u = s / 512.0;
  switch (index) {
    case 0:  // sky with clouds
      for (int i = 0; i < 4; ++i) {
        cloudPath(cr, (40 + i * 130 - (i % 2) * 40) * u, (130 + (i % 2) * 240 + i * 20) * u,
                  (150 + (i % 3) * 40) * u);
        fill(cr, withAlpha(kWhite, 0.85));
      }
      break;
    case 1:  // sunset glow
      setLinear(cr, 0, 0, 0, s, lighter(base, 0.5), hex(0xFFB7C5));
      cairo_paint(cr);
      circle(cr, s / 2, s * 0.62, s * 0.3);
      // The gradient reaches zero alpha at the same radius as the circle, so the glow has no
      // visible rim.
      setRadial(cr, s / 2, s * 0.62, s * 0.3, withAlpha(hex(0xFFF3C4), 0.9),
                withAlpha(hex(0xFFF3C4), 0));
      cairo_fill(cr);
      break;
    case 2:  // polka dots
      for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
          // Odd rows shift by half the 64-unit spacing. In even rows, x = 0 and x = 8 sit on the
          // left and right edges, where the clip leaves half a dot.
          circle(cr, (x * 64 + (y % 2) * 32) * u, (y * 64 + 16) * u, 11 * u);
        }
      }
      fill(cr, withAlpha(kWhite, 0.6));
      break;
    case 3:  // grid paper
      for (int i = 0; i <= 16; ++i) {
        cairo_move_to(cr, i * 32 * u, 0);
        cairo_line_to(cr, i * 32 * u, s);
        cairo_move_to(cr, 0, i * 32 * u);
        cairo_line_to(cr, s, i * 32 * u);
      }
      cairo_set_line_width(cr, 2 * u);
      setColour(cr, withAlpha(kWhite, 0.7));
      // One stroke for the whole grid keeps the crossings as translucent as the lines; stroking
      // line by line would brighten them.
      cairo_stroke(cr);
      break;
    case 4:  // diagonal stripes
      // Stripes lean right by the full height, so they must start at -8, one picture width to the
      // left. That first stripe touches the bottom edge from 0 to 32 units and fills the lower
      // left corner.
      for (int i = -8; i < 16; ++i) {
        cairo_move_to(cr, i * 64 * u, 0);
        cairo_line_to(cr, i * 64 * u + 32 * u, 0);
        cairo_line_to(cr, i * 64 * u + 32 * u + s, s);
        cairo_line_to(cr, i * 64 * u + s, s);
        cairo_close_path(cr);
      }
      fill(cr, withAlpha(kWhite, 0.35));
      break;
    case 5:  // sunburst
      for (int i = 0; i < 16; i += 2) {
        cairo_move_to(cr, s / 2, s / 2);
        // The radius s is longer than the half diagonal of about 0.71 s, so the wedges reach into
        // the corners. Stepping i by two leaves a gap as wide as each of the eight wedges.
        cairo_arc(cr, s / 2, s / 2, s, i * kPi / 8, (i + 1) * kPi / 8);
        cairo_close_path(cr);
      }
      fill(cr, withAlpha(kWhite, 0.35));
      break;
    case 6:  // sea waves
      for (int row = 0; row < 4; ++row) {
        const double y = (300 + row * 56) * u;
        cairo_move_to(cr, 0, y);
        // Nine humps of 64 units run to 576, beyond the right edge at 512, so the line down to the
        // corner stays outside the clip.
        for (int i = 0; i <= 8; ++i) {
          cairo_curve_to(cr, (i * 64 + 16) * u, y - 18 * u, (i * 64 + 48) * u, y - 18 * u,
                         (i * 64 + 64) * u, y);
        }
        cairo_line_to(cr, s, s);
        cairo_line_to(cr, 0, s);
        cairo_close_path(cr);
        // Each row's fill reaches the bottom and is translucent, so the rows build up and the
        // water deepens downwards.
        fill(cr, withAlpha(mix(base, hex(0x7FC8E8), 0.3 + row * 0.15), 0.45));
      }
      break;
    case 7:  // dusk with stars
      setLinear(cr, 0, 0, 0, s, hex(0xB8A8EE), hex(0xF5C9E0));
      cairo_paint(cr);
      for (int i = 0; i < 40; ++i) {
        sparklePath(cr, rng.uniform() * s, rng.uniform() * s * 0.8, (3 + rng.uniform() * 7) * u);
        fill(cr, withAlpha(kWhite, 0.55 + rng.uniform() * 0.4));
      }
      break;
    case 8:  // soft checks
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          if ((x + y) % 2) cairo_rectangle(cr, x * 64 * u, y * 64 * u, 64 * u, 64 * u);
        }
      }
      fill(cr, withAlpha(kWhite, 0.4));
      break;
    case 9:  // hills
      for (int row = 0; row < 3; ++row) {
        const double y = (280 + row * 70) * u;
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, s * 0.3, y - (60 - row * 10) * u, s * 0.6, y + 40 * u, s, y - 30 * u);
        cairo_line_to(cr, s, s);
        cairo_line_to(cr, 0, s);
        cairo_close_path(cr);
        // Opaque fills go from the farthest hill to the nearest, each hiding the foot of the one
        // behind. The leaf share rises from 0.25 through 0.45 to 0.65.
        fill(cr, mix(mid, hex(house::kLeaf), 0.25 + row * 0.2));
      }
      break;
    case 10:  // bokeh
      for (int i = 0; i < 18; ++i) {
        circle(cr, rng.uniform() * s, rng.uniform() * s, (20 + rng.uniform() * 50) * u);
        fill(cr, withAlpha(kWhite, 0.18 + rng.uniform() * 0.25));
      }
      break;
    default: {  // confetti
      const std::array<Rgba, 4> kColours = {hex(0xFFFFFF), hex(0xFFE27A), hex(0x9ED8FF),
                                            hex(0xB9A6F7)};
      for (int i = 0; i < 60; ++i) {
        const double x = rng.uniform() * s, y = rng.uniform() * s, a = rng.uniform() * kPi;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        // The piece is centred on the origin, so the preceding rotation spins it about its own
        // middle rather than swinging it away from (x, y).
        roundedRect(cr, -9 * u, -4 * u, 18 * u, 8 * u, 4 * u);
        fill(cr, withAlpha(kColours[static_cast<std::size_t>(i % 4)], 0.8));
        cairo_restore(cr);
      }
      break;
    }
  }
}

}  // namespace

void drawPostBackground(cairo_t* cr, int index, double size) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, size, size);
  cairo_clip(cr);
  backgroundArt(cr, index, size);
  cairo_restore(cr);
}

// The outline and the gradient below are both in box units, so they scale together. The fill runs
// from white to 0xE4, about 89 percent; multiplied by a tint, that darkens the foot by roughly a
// tenth.
void drawPostShape(cairo_t* cr, int index, double size) {
  cairo_save(cr);
  cairo_scale(cr, size / kPostPieceSize, size / kPostPieceSize);
  shapeOutline(cr, index);
  // A faint grey foot gives the tinted shape a little depth.
  setLinear(cr, 0, 40, 0, 240, kWhite, hex(0xE4E4E4));
  cairo_fill(cr);
  cairo_restore(cr);
}

// Draws straight onto the caller's context in 256-box units. The index is not checked and must lie
// within the table. The donut also clears pixels in its middle, so the target should be a separate
// layer.
void drawPostStickerArt(cairo_t* cr, int index) {
  kStickerArt[index](cr);
}

void drawPostSticker(cairo_t* cr, int index, double size) {
  const int px = static_cast<int>(std::lround(size));
  // A white die-cut border and a soft shadow around the art.
  paintOutlined(
      cr, px, px,
      [&](cairo_t* art) {
        cairo_scale(art, size / 256.0, size / 256.0);
        // Shrink a little so outline and shadow stay inside the square.
        cairo_translate(art, 128, 128);
        // Shrinks about the box centre, so 0 moves to 17.9 and 256 to 238.1. At size 256 the
        // outline (5.6), shadow offset (3.6) and blur (5.1) add up to 14.3 and fit that margin;
        // raising them calls for a smaller factor.
        cairo_scale(art, 0.86, 0.86);
        cairo_translate(art, -128, -128);
        kStickerArt[index](art);
      },
      kWhite, size * 0.022, hex(house::kInk, 0.28), size * 0.014, size * 0.02);
}

namespace {

// One row of the table in bakePostLayers. The draw function takes the layer index and the side in
// pixels, and must work at both the full and the half size.
struct LayerKind {
  tp::content::PostLayerKind kind;
  const char* key;  // its list in the manifest
  int size;         // pixels a side
  void (*draw)(cairo_t*, int, double);
};

// Every layer of one kind, at its size or, with `half`, at half of it beside.
Json bakeLayerKind(AssetWriter& out, const LayerKind& k, bool half) {
  // The half-size layer is drawn anew at the smaller size, not scaled down from the finished
  // picture. The division drops a remainder, so sizes should be even.
  const int side = half ? k.size / 2 : k.size;
  Json list = Json::array();
  for (int i = 0; i < tp::content::postLayerCount(k.kind); ++i) {
    Canvas c(side, side);
    k.draw(c.cr(), i, side);
    const std::string path = tp::content::postLayerPath(k.kind, i);
    // Entries are appended in index order, so a layer's place in the list is its index. The half
    // version gets a path derived from the full one.
    list.push_back(out.writePng(c, half ? tp::content::halfPostLayerPath(path) : path));
  }
  return list;
}

}  // namespace

Json bakePostLayers(AssetWriter& out) {
  using namespace tp::content;
  const LayerKind kinds[] = {
      {PostLayerKind::Background, "backgrounds", kPostPictureSize, drawPostBackground},
      {PostLayerKind::Shape, "shapes", kPostPieceSize, drawPostShape},
      {PostLayerKind::Sticker, "stickers", kPostPieceSize, drawPostSticker},
  };
  Json layers;
  layers["picture_size"] = kPostPictureSize;
  layers["piece_size"] = kPostPieceSize;
  for (const LayerKind& k : kinds) layers[k.key] = bakeLayerKind(out, k, /*half=*/false);
  // Every layer again at half its size, so small pictures read them ready.
  Json half = Json::array();
  // Half-size entries of the three kinds go into one flat list, backgrounds first, then shapes,
  // then stickers. The returned list lives until its inner loop ends, so its entries can be moved
  // out.
  for (const LayerKind& k : kinds) {
    for (Json& entry : bakeLayerKind(out, k, /*half=*/true)) half.push_back(std::move(entry));
  }
  layers["half"] = std::move(half);
  return layers;
}

}  // namespace tp::baker
