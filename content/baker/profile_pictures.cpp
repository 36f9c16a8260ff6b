// Profile pictures: round avatars of animals and people on pastel discs.
// Each avatar is drawn in a 200 x 200 design box centred on the origin (y grows downward),
// then scaled to the disc it is asked for.

#include "content/asset_catalog.h"
#include "content/baker/bake.h"

#include <array>
#include <cmath>

namespace tp::baker {

namespace {

// Turns a picture index into a finished avatar image. bakeProfilePictures() opens a fresh canvas
// per index, lays down a white ring with a shadow and calls drawAvatar(), which looks the index up
// in kAvatars, sets up a clipped and scaled coordinate system, paints the background and runs that
// entry's draw function. The draw functions layer shapes from back to front, so the order of their
// calls decides what hides what. Some of them leave line width and caps changed on the context;
// the save and restore in drawAvatar() keeps that from reaching later drawing.
constexpr double kPi = 3.14159265358979323846;
using namespace palette;

// [SECTION] Face parts

void eyes(cairo_t* cr, double spread, double y, double size, Rgba ink = kInk) {
  for (double side : {-1.0, 1.0}) {
    ellipse(cr, side * spread, y, size * 0.8, size);
    setColour(cr, ink);
    cairo_fill(cr);
    // The highlight offset is not multiplied by side, so both eyes catch the light on the same
    // side instead of mirroring each other.
    circle(cr, side * spread + size * 0.28, y - size * 0.35, size * 0.32);
    setColour(cr, kWhite);
    cairo_fill(cr);
  }
}

// The default colour is translucent so that the fur or skin below tints the blush; call this after
// the face is filled.
void cheeks(cairo_t* cr, double spread, double y, double size, Rgba colour = hex(0xFF8FAB, 0.55)) {
  for (double side : {-1.0, 1.0}) {
    ellipse(cr, side * spread, y, size * 1.25, size * 0.8);
    setColour(cr, colour);
    cairo_fill(cr);
  }
}

// Strokes the bottom part of a circle of radius width, from about 50 to 130 degrees, which with y
// growing downward is the lower side. The centre sits above y, so the curve straddles it: y = 30
// and width = 11 put the centre at 23.95 and the lowest point at 34.95.
void smile(cairo_t* cr, double y, double width, double lineWidth = 4.5) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, lineWidth);
  cairo_arc(cr, 0, y - width * 0.55, width, kPi * 0.28, kPi * 0.72);
  setColour(cr, kInk);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The "w" mouth of cats, bunnies and bears.
void catMouth(cairo_t* cr, double y, double w) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 4);
  // Going from pi down to 0 passes through pi / 2, which points down here, so each arc hangs below
  // y as a cup of depth w / 2.
  cairo_arc_negative(cr, -w / 2, y, w / 2, kPi, 0);
  // Both arcs touch at (0, y). The new sub-path keeps them separate, so each gets its own round
  // cap there instead of a join.
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, w / 2, y, w / 2, kPi, 0);
  setColour(cr, kInk);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Shoulders and a shirt collar, cut by the disc.
void shoulders(cairo_t* cr, Rgba shirt, Rgba skin) {
  // The neck reaches from y = 38 to 68. Its top is hidden by the head drawn later and its lower
  // end by the shirt, which starts at y = 60.
  roundedRect(cr, -13, 38, 26, 30, 8);
  fill(cr, darker(skin, 0.08));
  ellipse(cr, 0, 118, 78, 58);
  fill(cr, shirt);
  // The neckline is painted over the shirt in the same shade as the neck, so the two read as one
  // piece of skin.
  cairo_move_to(cr, -18, 62);
  cairo_curve_to(cr, -10, 78, 10, 78, 18, 62);
  cairo_close_path(cr);
  fill(cr, darker(skin, 0.08));
}

// [SECTION] Animals

void fox(cairo_t* cr) {
  const Rgba fur = hex(0xFF9B5E), deep = hex(0xF07F45);
  ellipse(cr, 0, 120, 70, 55);
  fill(cr, deep);
  // The factor s mirrors each ear about x = 0. The ears come before the head, whose ellipse then
  // covers their inner corners.
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, s * 22, -40);
    cairo_line_to(cr, s * 58, -78);
    cairo_line_to(cr, s * 66, -18);
    cairo_close_path(cr);
    fill(cr, fur);
    cairo_move_to(cr, s * 32, -38);
    cairo_line_to(cr, s * 55, -62);
    cairo_line_to(cr, s * 58, -28);
    cairo_close_path(cr);
    fill(cr, hex(0x5B3A4A));
  }
  ellipse(cr, 0, 8, 66, 56);
  fill(cr, fur);
  // White cheeks meeting at the snout.
  cairo_move_to(cr, -66, 12);
  // The first two curves trace the upper edge from cheek to chin to cheek, the last two return
  // along the jaw. Both pairs pass through (0, 64), the lowest point of the head ellipse (8 + 56),
  // which splits the white into two lobes.
  cairo_curve_to(cr, -40, 20, -20, 30, 0, 64);
  cairo_curve_to(cr, 20, 30, 40, 20, 66, 12);
  cairo_curve_to(cr, 55, 55, 25, 64, 0, 64);
  cairo_curve_to(cr, -25, 64, -55, 55, -66, 12);
  fill(cr, kWhite);
  eyes(cr, 25, 4, 8);
  ellipse(cr, 0, 36, 8, 6);
  fill(cr, kInk);
  cheeks(cr, 40, 26, 9);
}

void bear(cairo_t* cr) {
  const Rgba fur = hex(0xC99168), inner = hex(0xF2CFA8);
  ellipse(cr, 0, 120, 72, 56);
  fill(cr, darker(fur, 0.08));
  for (double s : {-1.0, 1.0}) {
    circle(cr, s * 48, -40, 22);
    fill(cr, fur);
    circle(cr, s * 48, -40, 12);
    fill(cr, inner);
  }
  circle(cr, 0, 6, 60);
  fill(cr, fur);
  // The muzzle spans y = 8 to 52, leaving room for the nose and for the mouth, which hangs from 30
  // to 35.
  ellipse(cr, 0, 30, 28, 22);
  fill(cr, inner);
  eyes(cr, 24, -4, 7.5);
  ellipse(cr, 0, 20, 9, 7);
  fill(cr, kInk);
  catMouth(cr, 30, 10);
  cheeks(cr, 40, 22, 8);
}

void bunny(cairo_t* cr) {
  const Rgba fur = hex(0xFFFFFF), shade = hex(0xEDE8F5), pink = hex(0xFFB3C7);
  ellipse(cr, 0, 122, 70, 55);
  fill(cr, hex(0xFFD0DC));
  for (double s : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, s * 26, -58);
    // A positive angle turns clockwise on screen, so multiplying by s tips both ears outward, by
    // about 9 degrees. The save and restore around each ear stop the two transforms from adding
    // up.
    cairo_rotate(cr, s * 0.16);
    ellipse(cr, 0, 0, 17, 46);
    fill(cr, fur);
    ellipse(cr, 0, 4, 8, 34);
    fill(cr, pink);
    cairo_restore(cr);
  }
  circle(cr, 0, 14, 56);
  // The gradient becomes the current source, so the path is filled with cairo_fill() directly;
  // fill() takes a flat colour of its own. The lighter centre is shifted up and left.
  setRadial(cr, -10, 0, 70, fur, shade);
  cairo_fill(cr);
  eyes(cr, 22, 6, 7.5);
  ellipse(cr, 0, 24, 7, 5);
  fill(cr, pink);
  catMouth(cr, 30, 9);
  cheeks(cr, 36, 30, 9, hex(0xFF8FAB, 0.45));
}

void cat(cairo_t* cr) {
  const Rgba fur = hex(0xB7B0CF), patch = hex(0xFFB074);
  ellipse(cr, 0, 122, 70, 55);
  fill(cr, hex(0x8E86AE));
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, s * 18, -36);
    cairo_line_to(cr, s * 52, -72);
    cairo_line_to(cr, s * 60, -16);
    cairo_close_path(cr);
    // The left ear takes the patch colour so that it runs on into the patch painted on that side
    // of the head.
    fill(cr, s < 0 ? patch : fur);
    cairo_move_to(cr, s * 28, -34);
    cairo_line_to(cr, s * 48, -56);
    cairo_line_to(cr, s * 52, -26);
    cairo_close_path(cr);
    fill(cr, hex(0xFFC2D1));
  }
  ellipse(cr, 0, 10, 64, 54);
  fill(cr, fur);
  // An orange patch over one eye.
  cairo_save(cr);
  // The head outline is built again because the earlier fill used up the path. As a clip it trims
  // the patch, which reaches out to x = -80 while the head ends at -64.
  ellipse(cr, 0, 10, 64, 54);
  cairo_clip(cr);
  circle(cr, -44, -22, 36);
  fill(cr, patch);
  cairo_restore(cr);
  eyes(cr, 24, 6, 8);
  cairo_move_to(cr, -6, 20);
  cairo_line_to(cr, 6, 20);
  cairo_line_to(cr, 0, 27);
  cairo_close_path(cr);
  fill(cr, hex(0xFF8FAB));
  catMouth(cr, 29, 8);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double s : {-1.0, 1.0}) {
    // Each whisker fans out from the face: the lower one runs from y = 26 to 27, the upper one
    // from 22 to 17. All four are collected in one path and stroked together.
    for (double dy : {-5.0, 5.0}) {
      cairo_move_to(cr, s * 38, 24 + dy * 0.4);
      cairo_line_to(cr, s * 62, 22 + dy);
    }
  }
  setColour(cr, withAlpha(kInk, 0.6));
  cairo_stroke(cr);
}

void panda(cairo_t* cr) {
  const Rgba black = hex(0x3F3A4F);
  ellipse(cr, 0, 122, 72, 56);
  fill(cr, black);
  for (double s : {-1.0, 1.0}) {
    circle(cr, s * 46, -38, 20);
    fill(cr, black);
  }
  circle(cr, 0, 8, 60);
  fill(cr, kWhite);
  for (double s : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, s * 24, 4);
    // The negative factor tips the tops of the patches inward and their lower ends outward, giving
    // the drooping look.
    cairo_rotate(cr, s * -0.5);
    ellipse(cr, 0, 0, 15, 20);
    fill(cr, black);
    cairo_restore(cr);
  }
  // With white as the ink, the highlight inside eyes() does not show, so the loop below adds dark
  // pupils. Their + 1 is the same on both sides, which makes both eyes look the same way.
  eyes(cr, 24, 4, 6, kWhite);
  for (double s : {-1.0, 1.0}) {
    circle(cr, s * 24 + 1, 5, 3.5);
    fill(cr, black);
  }
  ellipse(cr, 0, 26, 8, 6);
  fill(cr, black);
  catMouth(cr, 35, 8);
  cheeks(cr, 42, 30, 8);
}

void frog(cairo_t* cr) {
  const Rgba skin = hex(0x8FD694), belly = hex(0xD8F3C8);
  ellipse(cr, 0, 124, 72, 56);
  fill(cr, hex(0x74C27E));
  // These skin-coloured bumps go under the face ellipse and the eyeballs go on after it. Drawn
  // earlier, the lower part of the eyeballs would be covered.
  for (double s : {-1.0, 1.0}) {
    circle(cr, s * 32, -24, 26);
    fill(cr, skin);
  }
  ellipse(cr, 0, 18, 68, 50);
  fill(cr, skin);
  ellipse(cr, 0, 40, 40, 20);
  fill(cr, belly);
  for (double s : {-1.0, 1.0}) {
    circle(cr, s * 32, -24, 16);
    fill(cr, kWhite);
    circle(cr, s * 32, -22, 9);
    fill(cr, kInk);
    circle(cr, s * 32 + 3, -26, 3);
    fill(cr, kWhite);
  }
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 4.5);
  // The arc is centred on the origin, so its ends lie near (29, 21) and (-29, 21) and its lowest
  // point is at y = 36.
  cairo_arc(cr, 0, 0, 36, kPi * 0.2, kPi * 0.8);
  setColour(cr, kInk);
  cairo_stroke(cr);
  cairo_restore(cr);
  cheeks(cr, 48, 20, 9);
}

void chick(cairo_t* cr) {
  const Rgba feather = hex(0xFFE07A), deep = hex(0xFFCF4A), beak = hex(0xFF9B4A);
  ellipse(cr, 0, 124, 74, 58);
  fill(cr, deep);
  circle(cr, 0, 12, 62);
  setRadial(cr, -14, -8, 76, lighter(feather, 0.3), feather);
  cairo_fill(cr);
  // Tuft.
  for (int i = -1; i <= 1; ++i) {
    ellipse(cr, i * 9, -52, 6, 14);
    fill(cr, deep);
  }
  eyes(cr, 24, 2, 8);
  cairo_move_to(cr, -12, 20);
  cairo_line_to(cr, 12, 20);
  cairo_line_to(cr, 0, 34);
  cairo_close_path(cr);
  fill(cr, beak);
  cheeks(cr, 42, 24, 9);
  // Little wings.
  for (double s : {-1.0, 1.0}) {
    ellipse(cr, s * 64, 50, 14, 24);
    fill(cr, deep);
  }
}

// [SECTION] People

struct Person {
  // head() reads only the skin colour. Each person paints the hair itself, because some of it
  // belongs behind the head and some in front.
  Rgba skin, hair, shirt;
};

void head(cairo_t* cr, const Person& p) {
  for (double s : {-1.0, 1.0}) {
    // The ears are centred on the edge of the head ellipse (x = 44), so the head drawn next hides
    // their inner halves.
    circle(cr, s * 44, 4, 10);
    fill(cr, darker(p.skin, 0.05));
  }
  ellipse(cr, 0, 0, 44, 47);
  fill(cr, p.skin);
}

// Places the whole face relative to the eyes, so one number moves it: eyeY = 8 puts the cheeks at
// 24 and the smile at 30. Call it after fringes and hats so that they cannot cover it.
void personFace(cairo_t* cr, double eyeY = 4) {
  eyes(cr, 17, eyeY, 5.5);
  cheeks(cr, 27, eyeY + 16, 7, hex(0xFF8FAB, 0.5));
  smile(cr, eyeY + 22, 11, 4);
}

void bunGirl(cairo_t* cr) {
  const Person p{hex(0xFFDCC4), hex(0x4A3347), hex(0xFF8FAB)};
  shoulders(cr, p.shirt, p.skin);
  circle(cr, 0, -58, 24);
  fill(cr, p.hair);
  // The hair ellipse is 6 wider on each side than the head, which leaves a rim of hair showing
  // around the face.
  ellipse(cr, 0, -6, 50, 50);
  fill(cr, p.hair);
  head(cr, p);
  // Fringe.
  cairo_move_to(cr, -46, -4);
  // The first curve goes over the crown, up to y = -52. The other two come back as the hairline
  // and meet at (-10, -20), left of centre, as a parting.
  cairo_curve_to(cr, -50, -66, 50, -70, 46, -4);
  cairo_curve_to(cr, 30, -26, 0, -30, -10, -20);
  cairo_curve_to(cr, -22, -24, -36, -16, -46, -4);
  fill(cr, p.hair);
  personFace(cr, 8);
}

void curlyBoy(cairo_t* cr) {
  const Person p{hex(0xB7774F), hex(0x2F2733), hex(0x7CC6F0)};
  shoulders(cr, p.shirt, p.skin);
  head(cr, p);
  // Each row is x, y and radius. The circles overlap and share one colour, so they merge into a
  // single mass and their order does not matter.
  constexpr std::array<std::array<double, 3>, 11> kCurls = {{{-40, -20, 15},
                                                             {-30, -38, 17},
                                                             {-12, -48, 18},
                                                             {8, -50, 18},
                                                             {27, -42, 17},
                                                             {40, -24, 15},
                                                             {-20, -30, 14},
                                                             {14, -32, 14},
                                                             {0, -36, 14},
                                                             {-44, -4, 10},
                                                             {46, -6, 10}}};
  for (const auto& c : kCurls) {
    circle(cr, c[0], c[1], c[2]);
    fill(cr, p.hair);
  }
  personFace(cr, 8);
}

void pinkHair(cairo_t* cr) {
  const Person p{hex(0xFFE3D3), hex(0xFF8FB8), hex(0xB8A6F5)};
  // The long hair falls behind the body, so it has to be painted before the shoulders.
  roundedRect(cr, -56, -20, 112, 110, 40);
  fill(cr, darker(p.hair, 0.06));
  shoulders(cr, p.shirt, p.skin);
  head(cr, p);
  cairo_move_to(cr, -48, 20);
  cairo_curve_to(cr, -56, -46, 40, -66, 50, -10);
  cairo_curve_to(cr, 50, 10, 48, 20, 48, 30);
  cairo_curve_to(cr, 30, 0, 10, -20, -18, -22);
  cairo_curve_to(cr, -30, -10, -40, 4, -48, 20);
  fill(cr, p.hair);
  // A star clip.
  starPath(cr, 32, -28, 11, 0.45, 5, 0.2);
  fill(cr, kGold);
  personFace(cr, 8);
}

void beanie(cairo_t* cr) {
  const Person p{hex(0xE7B48F), hex(0x6B4430), hex(0x8FD6B0)};
  const Rgba hat = hex(0xFF6F91);
  shoulders(cr, p.shirt, p.skin);
  ellipse(cr, 0, 0, 48, 48);
  fill(cr, p.hair);
  head(cr, p);
  cairo_move_to(cr, -50, -12);
  cairo_curve_to(cr, -52, -80, 52, -80, 50, -12);
  cairo_close_path(cr);
  fill(cr, hat);
  roundedRect(cr, -54, -24, 108, 22, 11);
  fill(cr, darker(hat, 0.12));
  cairo_set_line_width(cr, 3);
  // Nine ribs from x = -44 to 44, kept within the brim, which spans y = -24 to -2.
  for (int i = -4; i <= 4; ++i) {
    cairo_move_to(cr, i * 11, -21);
    cairo_line_to(cr, i * 11, -5);
  }
  setColour(cr, withAlpha(kWhite, 0.35));
  cairo_stroke(cr);
  circle(cr, 0, -70, 14);
  fill(cr, kWhite);
  // The face sits lower than on the other people so that the eyes stay clear of the brim.
  personFace(cr, 14);
}

void capGlasses(cairo_t* cr) {
  const Person p{hex(0xF6CBA6), hex(0xF0B64E), hex(0xFFB870)};
  const Rgba cap = hex(0x6EA8E8);
  shoulders(cr, p.shirt, p.skin);
  ellipse(cr, 0, -2, 48, 48);
  fill(cr, p.hair);
  head(cr, p);
  cairo_move_to(cr, -46, -14);
  cairo_curve_to(cr, -46, -70, 46, -70, 46, -14);
  cairo_close_path(cr);
  fill(cr, cap);
  cairo_move_to(cr, -10, -20);
  cairo_curve_to(cr, 20, -30, 60, -26, 76, -14);
  cairo_curve_to(cr, 60, -8, 20, -10, -10, -12);
  cairo_close_path(cr);
  fill(cr, darker(cap, 0.15));
  circle(cr, 0, -54, 5);
  fill(cr, darker(cap, 0.15));
  // The parts of personFace() are called one by one here, because the glasses have to go between
  // the eyes and the mouth.
  eyes(cr, 17, 8, 5);
  cairo_set_line_width(cr, 3.5);
  for (double s : {-1.0, 1.0}) {
    circle(cr, s * 18, 8, 13);
  }
  // The bridge joins the rims: each is centred at 18 with radius 13, so their inner edges lie at x
  // = -5 and 5.
  cairo_move_to(cr, -5, 6);
  cairo_line_to(cr, 5, 6);
  setColour(cr, kInk);
  cairo_stroke(cr);
  cheeks(cr, 28, 26, 6, hex(0xFF8FAB, 0.5));
  smile(cr, 30, 11, 4);
}

// [SECTION] Catalogue

struct Avatar {
  // Draws in design units; drawAvatar() has the transform and the clip in place before calling it.
  void (*draw)(cairo_t*);
  Rgba top, bottom;
};

// The position in this table is the picture's index and so decides which path it is written to;
// reordering swaps the pictures behind existing paths. Keep the number of rows equal to
// kProfilePictureCount: extra rows do not compile, while missing ones leave a null draw pointer.
const std::array<Avatar, tp::content::kProfilePictureCount> kAvatars = {{
    {fox, hex(0xD7F5E4), hex(0xA9E4C6)},
    {bunGirl, hex(0xFFE2EA), hex(0xFFC2D3)},
    {bear, hex(0xFFF3C4), hex(0xFFDF8E)},
    {curlyBoy, hex(0xD6EEFF), hex(0xA9D6F7)},
    {bunny, hex(0xD9ECFF), hex(0xB9D5FA)},
    {pinkHair, hex(0xE9E3FF), hex(0xCABEF7)},
    {cat, hex(0xFFE3EC), hex(0xFFC9D9)},
    {beanie, hex(0xFFF1D6), hex(0xFFD7A8)},
    {panda, hex(0xE6DFFF), hex(0xC9BCF6)},
    {capGlasses, hex(0xDDF6EE), hex(0xB4E8D6)},
    {frog, hex(0xFFE6D2), hex(0xFFC9A3)},
    {chick, hex(0xD5F4F3), hex(0xA8E3E1)},
}};

}  // namespace

// Draws avatar index in a disc of radius r around (cx, cy). An index outside the table, negative
// ones included, makes at() throw std::out_of_range before the context is touched. r must not be
// zero, since Cairo puts a context into an error state on a zero scale.
void drawAvatar(cairo_t* cr, int index, double cx, double cy, double r) {
  const Avatar& a = kAvatars.at(static_cast<std::size_t>(index));
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, r / 100.0, r / 100.0);
  circle(cr, 0, 0, 100);
  cairo_clip(cr);
  setLinear(cr, 0, -100, 0, 100, a.top, a.bottom);
  cairo_paint(cr);
  // A soft light from the top left.
  setRadial(cr, -40, -50, 90, withAlpha(kWhite, 0.45), withAlpha(kWhite, 0));
  cairo_paint(cr);
  // Only the figure moves down, as the clip and background are already fixed. The disc then ends
  // at y = 92 for the draw functions, and tall shapes gain room: the bunny's ears reach about y =
  // -103, above the unshifted edge at -100.
  cairo_translate(cr, 0, 8);
  a.draw(cr);
  cairo_restore(cr);
}

// Returns an array in which entry i is the result of writing picture i.
Json bakeProfilePictures(AssetWriter& out) {
  using tp::content::kProfilePictureSize;
  Json list = Json::array();
  for (int i = 0; i < tp::content::kProfilePictureCount; ++i) {
    Canvas canvas(kProfilePictureSize, kProfilePictureSize);
    cairo_t* cr = canvas.cr();
    const double c = kProfilePictureSize / 2.0;
    // The radius leaves room for the ring and its shadow. At a size of 400, r is 182 and the ring
    // ends at 189, 11 short of the canvas edge.
    const double r = kProfilePictureSize * 0.455;
    fillWithShadow(
        cr, [&](cairo_t* p) { circle(p, c, c, r + 7); }, kWhite, 8, 3);
    drawAvatar(cr, i, c, c, r);
    list.push_back(out.writePng(canvas, tp::content::profilePicturePath(i)));
  }
  return list;
}

}  // namespace tp::baker
