// UI sprites: panels and buttons for 9-slice stretching, white icons for tinting, the reward
// bar and its pointer, the timer bar, the selection mark, the logo and the app icon.
//
// [SECTION] Panels and buttons
// [SECTION] Icons
// [SECTION] Stage bars
// [SECTION] Marks, logo and app icon
// [SECTION] Catalogue

#include "content/asset_catalog.h"
#include "content/baker/bake.h"
#include "content/reward_bar.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace tp::baker {

namespace {

using namespace palette;
constexpr double kPi = 3.14159265358979323846;

// Punches the current path out of what is drawn so far.
void cut(cairo_t* cr) {
  // Save and restore confine the CLEAR operator to this one fill, so later drawing paints normally
  // again. cairo_fill also uses up the path. The hole is truly transparent and shows whatever lies
  // behind the sprite, so it must be cut after the white it goes through, and anything meant to
  // sit inside it must be drawn afterwards.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The stroke counterpart of cut: erases a round-ended line along the current path. The path is
// used up, so a caller that wants to paint on the same line has to build it again.
void cutStroke(cairo_t* cr, double width) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Builds the 9-slice margins in pixels, measured inwards from each edge of the picture. The strips
// inside these margins keep their shape and the rest stretches, so every rounded corner has to fit
// within them.
Json border(int left, int top, int right, int bottom) {
  return Json::array({left, top, right, bottom});
}

// Collects the catalogue while the sprites are written. It holds the writer by reference, so the
// writer must outlive it.
struct Sprites {
  AssetWriter& out;
  Json list = Json::object();

  // Writes the picture, stores what the writer reports under the sprite's name and returns that
  // stored entry, so the caller can attach extras such as border, pivot or tint. Adding a name
  // twice replaces the earlier entry together with its extras.
  Json& add(const std::string& name, const Canvas& canvas) {
    list[name] = out.writePng(canvas, tp::content::uiSpritePath(name));
    return list[name];
  }
};

// [SECTION] Panels and buttons

void panel(Sprites& s, const std::string& name, Rgba colour, bool shadow) {
  // With a shadow the shape is inset by 16 and lifted by 4, which leaves more room below it for
  // the shadow; without one it fills the picture to its edges.
  constexpr int kSize = 192;
  const double margin = shadow ? 16 : 0;
  const double radius = shadow ? 44 : 36;
  Canvas c(kSize, kSize);
  auto shape = [&](cairo_t* p) {
    roundedRect(p, margin, margin - (shadow ? 4 : 0), kSize - 2 * margin, kSize - 2 * margin,
                radius);
  };
  if (shadow) {
    fillWithShadow(c.cr(), shape, colour, 14, 6);
  } else {
    shape(c.cr());
    fill(c.cr(), colour);
  }
  // The slice must clear the corner curve: 16 + 44 + 4 = 64 with a shadow, 0 + 36 + 4 = 40
  // without. The 4 spare pixels also pay for the lift: the shadowed shape ends at 172, so its
  // lower curves start at 172 - 44 = 128, exactly 192 - 64. A larger lift would need a larger
  // border.
  const int b = static_cast<int>(margin + radius + 4);
  s.add(name, c)["border"] = border(b, b, b, b);
}

void pillButton(Sprites& s, const std::string& name, Rgba top, Rgba bottom, Rgba lip) {
  constexpr int kW = 256, kH = 136;
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  // The radius is half the height, so the ends are full half circles. The face covers rows 6 to
  // 118 and the lip rows 16 to 128, inside a picture 136 high.
  const double x = 8, y = 6, w = kW - 16, h = 112, r = h / 2;
  softShadow(
      cr, [&](cairo_t* p) { roundedRect(p, x, y + 8, w, h, r); }, 10, 0, 4, hex(house::kInk, 0.22));
  // The lip is the same pill drawn 10 lower, before the face. The face then covers all but a rim
  // along the bottom, which gives the button its thickness.
  roundedRect(cr, x, y + 10, w, h, r);
  fill(cr, lip);
  roundedRect(cr, x, y, w, h, r);
  setLinear(cr, 0, y, 0, y + h, top, bottom);
  cairo_fill(cr);
  // A soft gloss along the top.
  roundedRect(cr, x + 22, y + 10, w - 44, h * 0.32, h * 0.16);
  // The gloss fades to nothing exactly at its lower edge, so no line shows across the face.
  setLinear(cr, 0, y + 10, 0, y + 10 + h * 0.32, withAlpha(kWhite, 0.45), withAlpha(kWhite, 0.0));
  cairo_fill(cr);
  // Left and right take the 8 margin, the 56 radius and 4 spare. Top is 6 + 56 = 62, where the
  // face's upper curve ends. Bottom is 72, so the lower slice starts at row 64, above the lip's
  // lower curve at row 72. Only rows 62 and 63 stretch vertically; changing y, h or the lip offset
  // means working these out again.
  s.add(name, c)["border"] = border(68, 62, 68, 72);
}

void roundButton(Sprites& s, const std::string& name, Rgba top, Rgba bottom, Rgba lip) {
  constexpr int kSize = 160;
  Canvas c(kSize, kSize);
  cairo_t* cr = c.cr();
  // The centre sits above the middle of the picture (74, not 80) to leave room for the lip, which
  // reaches down to 74 + 8 + 64 = 146, and for the shadow beneath it.
  const double cx = 80, cy = 74, r = 64;
  softShadow(
      cr, [&](cairo_t* p) { circle(p, cx, cy + 8, r); }, 10, 0, 4, hex(house::kInk, 0.22));
  circle(cr, cx, cy + 8, r);
  fill(cr, lip);
  circle(cr, cx, cy, r);
  setLinear(cr, 0, cy - r, 0, cy + r, top, bottom);
  cairo_fill(cr);
  ellipse(cr, cx, cy - r * 0.5, r * 0.6, r * 0.28);
  // The gradient spans 0.8 r to 0.2 r above the centre, just beyond the ellipse's own 0.78 r to
  // 0.22 r, so the gloss has almost vanished at its lower rim.
  setLinear(cr, 0, cy - r * 0.8, 0, cy - r * 0.2, withAlpha(kWhite, 0.45), withAlpha(kWhite, 0));
  cairo_fill(cr);
  // No border is recorded: a circle cannot be sliced and stretched without losing its shape.
  s.add(name, c);
}

// [SECTION] Icons (white, 128 x 128)

void iconPause(cairo_t* cr) {
  roundedRect(cr, 30, 22, 24, 84, 10);
  roundedRect(cr, 74, 22, 24, 84, 10);
  fill(cr, kWhite);
}

void iconPlay(cairo_t* cr) {
  cairo_move_to(cr, 40, 24);
  cairo_line_to(cr, 104, 64);
  cairo_line_to(cr, 40, 104);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The outline rounds the corners and grows the triangle by half its width, 8 pixels on each
  // side. The path is preserved so that the fill can use it too.
  cairo_set_line_width(cr, 16);
  setColour(cr, kWhite);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

void iconHome(cairo_t* cr) {
  cairo_move_to(cr, 64, 18);
  cairo_line_to(cr, 112, 60);
  cairo_line_to(cr, 16, 60);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 12);
  setColour(cr, kWhite);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  roundedRect(cr, 28, 52, 72, 56, 12);
  fill(cr, kWhite);
  // The door ends at 74 + 34 = 108, level with the bottom of the walls, so the opening reaches the
  // ground.
  roundedRect(cr, 54, 74, 20, 34, 8);
  cut(cr);
}

void iconRetry(cairo_t* cr) {
  // Angles grow clockwise because y points down. The arc runs from -63 to 261 degrees, which
  // leaves a gap of 36 degrees near the top for the arrow head.
  cairo_arc(cr, 64, 66, 38, -kPi * 0.35, kPi * 1.45);
  stroke(cr, kWhite, 16);
  // Arrow head at the arc's start, pointing along the turn.
  const double a = -kPi * 0.35;
  // The arc's starting point, about (81, 32), on which the three corners of the arrow head are
  // placed.
  const double hx = 64 + 38 * std::cos(a), hy = 66 + 38 * std::sin(a);
  cairo_move_to(cr, hx + 20, hy - 6);
  cairo_line_to(cr, hx - 12, hy - 22);
  cairo_line_to(cr, hx - 4, hy + 18);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 6);
  setColour(cr, kWhite);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

void iconBack(cairo_t* cr) {
  cairo_move_to(cr, 100, 64);
  cairo_line_to(cr, 30, 64);
  cairo_move_to(cr, 60, 30);
  cairo_line_to(cr, 26, 64);
  cairo_line_to(cr, 60, 98);
  stroke(cr, kWhite, 16);
}

void iconSettings(cairo_t* cr) {
  for (int i = 0; i < 8; ++i) {
    // Saving and restoring around each tooth keeps the turns from adding up: tooth i stands at i
    // times 45 degrees, measured from upright.
    cairo_save(cr);
    cairo_translate(cr, 64, 64);
    cairo_rotate(cr, i * kPi / 4);
    roundedRect(cr, -11, -54, 22, 30, 6);
    fill(cr, kWhite);
    cairo_restore(cr);
  }
  // The disc's radius of 36 overlaps the inner ends of the teeth, which reach in to 24, so no gaps
  // show. The centre hole is cut last, through everything.
  circle(cr, 64, 64, 36);
  fill(cr, kWhite);
  circle(cr, 64, 64, 15);
  cut(cr);
}

void note(cairo_t* cr) {
  ellipse(cr, 40, 94, 17, 13);
  ellipse(cr, 92, 84, 17, 13);
  fill(cr, kWhite);
  roundedRect(cr, 49, 28, 9, 68, 4);
  roundedRect(cr, 101, 18, 9, 68, 4);
  fill(cr, kWhite);
  // A slanted beam across the tops of both stems, which joins them into one shape.
  cairo_move_to(cr, 49, 28);
  cairo_line_to(cr, 110, 16);
  cairo_line_to(cr, 110, 34);
  cairo_line_to(cr, 49, 46);
  cairo_close_path(cr);
  fill(cr, kWhite);
}

void slash(cairo_t* cr) {
  cairo_move_to(cr, 22, 18);
  cairo_line_to(cr, 108, 110);
  cutStroke(cr, 26);
  cairo_move_to(cr, 22, 18);
  cairo_line_to(cr, 108, 110);
  stroke(cr, kWhite, 11);
}

void iconMusicOn(cairo_t* cr) {
  note(cr);
}

void iconMusicOff(cairo_t* cr) {
  note(cr);
  slash(cr);
}

void speaker(cairo_t* cr) {
  roundedRect(cr, 14, 46, 26, 36, 6);
  fill(cr, kWhite);
  cairo_move_to(cr, 30, 48);
  cairo_line_to(cr, 66, 20);
  cairo_line_to(cr, 66, 108);
  cairo_line_to(cr, 30, 80);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 8);
  setColour(cr, kWhite);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

void iconEffectsOn(cairo_t* cr) {
  speaker(cr);
  // Each sound wave is stroked before the next is begun, because cairo_arc draws a straight line
  // from an open path's last point to the new arc.
  cairo_arc(cr, 70, 64, 20, -kPi * 0.3, kPi * 0.3);
  stroke(cr, kWhite, 9);
  cairo_arc(cr, 70, 64, 38, -kPi * 0.3, kPi * 0.3);
  stroke(cr, kWhite, 9);
}

void iconEffectsOff(cairo_t* cr) {
  speaker(cr);
  cairo_move_to(cr, 84, 48);
  cairo_line_to(cr, 114, 78);
  cairo_move_to(cr, 114, 48);
  cairo_line_to(cr, 84, 78);
  stroke(cr, kWhite, 10);
}

void iconHeart(cairo_t* cr) {
  heartPath(cr, 64, 66, 108);
  fill(cr, kWhite);
}

void iconFollower(cairo_t* cr) {
  circle(cr, 52, 42, 22);
  fill(cr, kWhite);
  // The shoulders are a single curve. Its control points lie at y 70 but it only rises to (108 + 3
  // * 70 + 3 * 70 + 108) / 8 = 79.5, which keeps it clear of the head, whose lowest point is 64.
  cairo_move_to(cr, 12, 108);
  cairo_curve_to(cr, 12, 70, 92, 70, 92, 108);
  cairo_close_path(cr);
  fill(cr, kWhite);
  roundedRect(cr, 96, 38, 10, 40, 5);
  roundedRect(cr, 81, 53, 40, 10, 5);
  fill(cr, kWhite);
}

void iconCamera(cairo_t* cr) {
  roundedRect(cr, 42, 22, 44, 24, 8);
  fill(cr, kWhite);
  roundedRect(cr, 12, 34, 104, 76, 20);
  fill(cr, kWhite);
  // The lens is made by cutting a hole of radius 26 and then filling a disc of 15 back in, leaving
  // a clear ring 11 wide.
  circle(cr, 64, 72, 26);
  cut(cr);
  circle(cr, 64, 72, 15);
  fill(cr, kWhite);
  circle(cr, 98, 50, 6);
  cut(cr);
}

void iconClose(cairo_t* cr) {
  cairo_move_to(cr, 32, 32);
  cairo_line_to(cr, 96, 96);
  cairo_move_to(cr, 96, 32);
  cairo_line_to(cr, 32, 96);
  stroke(cr, kWhite, 18);
}

void iconPlus(cairo_t* cr) {
  cairo_move_to(cr, 64, 24);
  cairo_line_to(cr, 64, 104);
  cairo_move_to(cr, 24, 64);
  cairo_line_to(cr, 104, 64);
  stroke(cr, kWhite, 18);
}

void iconStar(cairo_t* cr) {
  starPath(cr, 64, 68, 54, 0.48, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 10);
  setColour(cr, kWhite);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

void iconAd(cairo_t* cr) {
  roundedRect(cr, 10, 24, 108, 80, 18);
  fill(cr, kWhite);
  cairo_move_to(cr, 52, 44);
  cairo_line_to(cr, 84, 64);
  cairo_line_to(cr, 52, 84);
  cairo_close_path(cr);
  cut(cr);
}

void iconClock(cairo_t* cr) {
  roundedRect(cr, 50, 8, 28, 14, 5);
  fill(cr, kWhite);
  circle(cr, 64, 72, 46);
  fill(cr, kWhite);
  // Cutting radius 34 out of 46 leaves a rim 12 thick. The hands come after the cut, since it
  // would erase them.
  circle(cr, 64, 72, 34);
  cut(cr);
  cairo_move_to(cr, 64, 72);
  cairo_line_to(cr, 64, 50);
  cairo_move_to(cr, 64, 72);
  cairo_line_to(cr, 80, 80);
  stroke(cr, kWhite, 9);
}

void iconCheck(cairo_t* cr) {
  cairo_move_to(cr, 24, 66);
  cairo_line_to(cr, 52, 94);
  cairo_line_to(cr, 104, 36);
  stroke(cr, kWhite, 18);
}

// One row of the icon table. Plain function pointers keep the table a compile-time constant.
struct Icon {
  const char* name;
  void (*draw)(cairo_t*);
};

// The count must match the rows. Too many rows fail to compile, but too few leave null entries at
// the end, which the loop in bakeUiSprites would try to call.
constexpr std::array<Icon, 19> kIcons = {{
    {"icon_pause", iconPause},
    {"icon_play", iconPlay},
    {"icon_home", iconHome},
    {"icon_retry", iconRetry},
    {"icon_back", iconBack},
    {"icon_settings", iconSettings},
    {"icon_music_on", iconMusicOn},
    {"icon_music_off", iconMusicOff},
    {"icon_effects_on", iconEffectsOn},
    {"icon_effects_off", iconEffectsOff},
    {"icon_heart", iconHeart},
    {"icon_follower", iconFollower},
    {"icon_camera", iconCamera},
    {"icon_close", iconClose},
    {"icon_plus", iconPlus},
    {"icon_star", iconStar},
    {"icon_ad", iconAd},
    {"icon_clock", iconClock},
    {"icon_check", iconCheck},
}};

// [SECTION] Stage bars

void rewardBar(Sprites& s) {
  constexpr int kW = 1000, kH = 160;
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  const double x = 12, y = 20, w = kW - 24, h = 112, r = 40;
  // A white frame 8 wider than the bar on every side; the zones are then painted over its middle.
  fillWithShadow(
      cr, [&](cairo_t* p) { roundedRect(p, x - 8, y - 8, w + 16, h + 16, r + 8); }, kWhite, 12, 5);
  const std::array<Rgba, 3> kZoneTop = {hex(0xA9DDF7), hex(0xFFD98A), hex(0xFF7FA3)};
  const std::array<Rgba, 3> kZoneBottom = {hex(0x7CC6F0), hex(0xFFBF52), kAccentDeep};
  Json zones = Json::array();
  cairo_save(cr);
  roundedRect(cr, x, y, w, h, r);
  // The zones are plain rectangles. This clip rounds the outer corners of the first and last one,
  // and holds until the restore after the gloss.
  cairo_clip(cr);
  for (std::size_t i = 0; i < reward_bar::kZones; ++i) {
    // The first zone is handled apart because i - 1 would wrap around for an unsigned zero.
    const double zx = x + w * (i == 0 ? 0.0 : reward_bar::zoneEnd(i - 1));
    const double zw = w * reward_bar::kShares[i];
    const int multiplier = reward_bar::kMultipliers[i];
    // The colours follow the multiplier, not the position: 2 takes the first pair, 4 the second
    // and any other value the third, which also gets the larger label. Zones with equal
    // multipliers therefore look alike.
    const std::size_t tier = multiplier == 2 ? 0 : multiplier == 4 ? 1 : 2;
    cairo_rectangle(cr, zx, y, zw, h);
    setLinear(cr, 0, y, 0, y + h, kZoneTop[tier], kZoneBottom[tier]);
    cairo_fill(cr);
    if (i > 0) {
      // The divider is centred on the boundary, 3 pixels into each zone. It has to follow this
      // zone's fill, which would otherwise cover its right half.
      cairo_rectangle(cr, zx - 3, y, 6, h);
      fill(cr, kWhite);
    }
    const std::string label = "x" + std::to_string(multiplier);
    const double size = tier == 2 ? 54 : 48;
    // A faint ink copy, 2 right and 3 down, keeps the white label readable on the light colours.
    drawText(cr, label, zx + zw / 2.0 + 2, y + h / 2 + 3, size, withAlpha(hex(house::kInk), 0.18));
    drawText(cr, label, zx + zw / 2.0, y + h / 2, size, kWhite);
    Json zone;
    zone["multiplier"] = multiplier;
    // Zone edges are whole pixels of the full picture, left margin included, so the first zone
    // starts at 12 and not at 0.
    zone["x0"] = static_cast<int>(std::lround(zx));
    zone["x1"] = static_cast<int>(std::lround(zx + zw));
    zones.push_back(std::move(zone));
  }
  roundedRect(cr, x, y, w, h * 0.38, r);
  setLinear(cr, 0, y, 0, y + h * 0.38, withAlpha(kWhite, 0.35), withAlpha(kWhite, 0));
  cairo_fill(cr);
  cairo_restore(cr);
  s.add("reward_bar", c)["zones"] = std::move(zones);
}

void rewardPointer(Sprites& s) {
  constexpr int kW = 96, kH = 128;
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  auto shape = [](cairo_t* p) {
    cairo_move_to(p, 48, 118);
    cairo_curve_to(p, 40, 100, 14, 62, 14, 44);
    // The half circle runs over the top from (14, 44) to (82, 44), exactly where the two side
    // curves end and begin, so the outline has no kinks from joining lines.
    cairo_arc(p, 48, 44, 34, kPi, 2 * kPi);
    cairo_curve_to(p, 82, 62, 56, 100, 48, 118);
    cairo_close_path(p);
  };
  fillWithShadow(cr, shape, kWhite, 8, 3);
  circle(cr, 48, 44, 24);
  setLinear(cr, 0, 20, 0, 68, hex(0xFF86A8), kAccentDeep);
  cairo_fill(cr);
  heartPath(cr, 48, 46, 24);
  fill(cr, kWhite);
  Json& e = s.add("reward_pointer", c);
  // The tip touches the bar: pivot at the bottom centre, in picture fractions (y up).
  e["pivot"] = Json::array({0.5, 0.0});
}

void timerBars(Sprites& s) {
  constexpr int kW = 480, kH = 64;
  {
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    fillWithShadow(
        cr, [](cairo_t* p) { roundedRect(p, 6, 6, kW - 12, kH - 14, 25); }, kWhite, 8, 3);
    // The trough is the same rectangle as the fill sprite below. Both sprites share picture size
    // and border too, so they stay aligned when stretched to the same size; change them together.
    roundedRect(cr, 14, 13, kW - 28, kH - 28, 18);
    fill(cr, hex(0xEFEAF6));
    roundedRect(cr, 14, 13, kW - 28, 8, 4);
    fill(cr, withAlpha(hex(house::kInk), 0.06));
    // The margins end where the trough's curves do: 14 + 18 = 32 across and 13 + 18 = 31 down.
    // Together, top and bottom leave a single row to stretch.
    s.add("timer_frame", c)["border"] = border(32, 31, 32, 32);
  }
  {
    // White so the stage's colour (green, then red) shows as it is.
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    roundedRect(cr, 14, 13, kW - 28, kH - 28, 18);
    fill(cr, kWhite);
    // A grey lower edge darkens the tint a little for depth.
    cairo_save(cr);
    // The clip keeps the grey band, which starts at 13 + 36 * 0.62, about row 35, inside the
    // rounded lower corners.
    roundedRect(cr, 14, 13, kW - 28, kH - 28, 18);
    cairo_clip(cr);
    cairo_rectangle(cr, 14, 13 + (kH - 28) * 0.62, kW - 28, (kH - 28) * 0.38);
    fill(cr, hex(0xE4E4E4));
    cairo_restore(cr);
    Json& e = s.add("timer_fill", c);
    e["border"] = border(32, 31, 32, 32);
    e["tint"] = true;
  }
}

// [SECTION] Marks, logo and app icon

void selectionMark(Sprites& s) {
  constexpr int kSize = 256;
  Canvas c(kSize, kSize);
  cairo_t* cr = c.cr();
  // The ring's outer edge is at 121 + 5 = 126, just inside the half width of 128. Its middle stays
  // transparent, so the marked thing shows through.
  circle(cr, 128, 128, 121);
  stroke(cr, kAccent, 10);
  const double bx = 208, by = 208;
  fillWithShadow(
      cr, [&](cairo_t* p) { circle(p, bx, by, 36); }, kWhite, 8, 2);
  circle(cr, bx, by, 29);
  fill(cr, kAccent);
  cairo_move_to(cr, bx - 13, by + 1);
  cairo_line_to(cr, bx - 3, by + 11);
  cairo_line_to(cr, bx + 14, by - 9);
  stroke(cr, kWhite, 8);
  s.add("selection_mark", c);
}

// The app icon at `n` pixels. A maskable one (a phone's home screen cuts it
// to its own shape) fills the whole square and keeps the card inside the
// middle 80%, the part every shape keeps.
void appIcon(Sprites& s, const std::string& name, int n, bool maskable) {
  Canvas c(n, n);
  cairo_t* cr = c.cr();
  // Everything below is laid out in a 512 box and scaled to the wanted size; at 192 pixels k is
  // 0.375.
  const double k = n / 512.0;
  cairo_scale(cr, k, k);
  const double corner = maskable ? 0 : 112;
  roundedRect(cr, 0, 0, 512, 512, corner);
  setLinear(cr, 0, 0, 512, 512, hex(0xFF8FB1), hex(0xB9A6F7));
  cairo_fill(cr);
  setRadial(cr, 150, 110, 300, withAlpha(kWhite, 0.35), withAlpha(kWhite, 0));
  roundedRect(cr, 0, 0, 512, 512, corner);
  cairo_fill(cr);
  // A photo card with the twins.
  cairo_save(cr);
  // Moving the origin first makes the card shrink and tilt about its own centre. Scaled by 0.78,
  // its rounded corners reach about 172 from that centre, and 6 more for the offset still stays
  // within 204.8, the radius of the middle 80%.
  cairo_translate(cr, 256, maskable ? 262 : 270);
  if (maskable) cairo_scale(cr, 0.78, 0.78);
  cairo_rotate(cr, -0.08);
  fillWithShadow(
      cr, [](cairo_t* p) { roundedRect(p, -170, -170, 340, 340, 48); }, kWhite, 22, 10,
      hex(house::kInk, 0.25));
  roundedRect(cr, -140, -140, 280, 220, 30);
  setLinear(cr, 0, -140, 0, 80, hex(0xD6EEFF), hex(0xFFE3EC));
  cairo_fill(cr);
  drawTwins(cr, 0, -22, 168);
  heartPath(cr, -112, 122, 34);
  fill(cr, kAccent);
  roundedRect(cr, -84, 112, 150, 18, 9);
  fill(cr, hex(0xE9E4F0));
  cairo_restore(cr);
  s.add(name, c);
}

void logo(Sprites& s) {
  constexpr int kW = 900, kH = 280;
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  // Starts at 150 and shrinks in steps of 2 until the word is at most 740 wide, leaving 80 free on
  // each side for the outline, shadow and ornaments.
  double size = 150;
  while (textWidth(cr, "TwinPost", size) > kW - 160) size -= 2;
  const double w = textWidth(cr, "TwinPost", size);
  const double x0 = (kW - w) / 2, y = 150;
  // Only lays down the letters' path, so the shadow, the outline and the clip all use the same
  // shape. The font must be the one textWidth measures, or the centring and the colour split
  // drift. The baseline lies 0.73 / 2 of the size below y, which centres the capitals on it.
  auto word = [&](cairo_t* p) {
    cairo_select_font_face(p, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(p, size);
    cairo_move_to(p, x0, y + size * 0.73 / 2);
    cairo_text_path(p, "TwinPost");
  };
  softShadow(
      cr,
      [&](cairo_t* p) {
        word(p);
        cairo_set_line_width(p, 34);
        cairo_set_line_join(p, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(p);
      },
      16, 0, 8, hex(house::kInk, 0.2));
  // A stroke 30 wide is centred on the letters' edges, so 15 shows outside as a white rim. The
  // inner half is covered by the colours painted next.
  word(cr);
  cairo_set_line_width(cr, 30);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, kWhite);
  cairo_stroke(cr);
  const double twinWidth = textWidth(cr, "Twin", size);
  cairo_save(cr);
  // The stroke used up the path, so the word is laid down again, this time as a clip. Two
  // rectangles meeting at the end of "Twin" then colour the two halves of the name.
  word(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, x0 + twinWidth, kH);
  setLinear(cr, 0, y - 60, 0, y + 60, hex(0xFF86A8), kAccentDeep);
  cairo_fill(cr);
  cairo_rectangle(cr, x0 + twinWidth, 0, kW, kH);
  setLinear(cr, 0, y - 60, 0, y + 60, hex(0x9C8CEB), hex(0x6E5CC8));
  cairo_fill(cr);
  cairo_restore(cr);
  // The ornaments are drawn after the restore because they lie mostly outside the letters and the
  // clip would cut them away.
  heartPath(cr, x0 + w + 6, y - 70, 54);
  fill(cr, kGold);
  sparklePath(cr, x0 - 20, y - 64, 24);
  fill(cr, kGold);
  s.add("logo", c);
}

void newPostTile(Sprites& s) {
  constexpr int kSize = 512;
  Canvas c(kSize, kSize);
  cairo_t* cr = c.cr();
  roundedRect(cr, 10, 10, kSize - 20, kSize - 20, 48);
  fill(cr, hex(0xFFF1F5));
  roundedRect(cr, 22, 22, kSize - 44, kSize - 44, 40);
  const double dash[] = {28, 20};
  cairo_set_dash(cr, dash, 2, 0);
  stroke(cr, hex(0xFFB3C9), 8);
  // Dashing stays set on the context, so it is switched off before the plus sign is stroked.
  cairo_set_dash(cr, nullptr, 0, 0);
  fillWithShadow(
      cr, [](cairo_t* p) { circle(p, 256, 226, 96); }, kAccent, 16, 6,
      hex(house::kAccentDeep, 0.35));
  cairo_move_to(cr, 256, 180);
  cairo_line_to(cr, 256, 272);
  cairo_move_to(cr, 210, 226);
  cairo_line_to(cr, 302, 226);
  stroke(cr, kWhite, 22);
  drawText(cr, "New post", 256, 392, 44, kAccentDeep);
  s.add("new_post_tile", c);
}

void tutorialHand(Sprites& s) {
  constexpr int kSize = 200;
  Canvas c(kSize, kSize);
  auto hand = [](cairo_t* p) {
    // Pointing finger, three folded fingers, thumb and palm.
    roundedRect(p, 74, 16, 36, 110, 18);
    roundedRect(p, 106, 70, 32, 62, 16);
    roundedRect(p, 134, 80, 30, 58, 15);
    roundedRect(p, 158, 92, 26, 52, 13);
    // Path points are fixed in place as they are added, so restoring here undoes the tilt for what
    // follows while the thumb stays turned. The overlapping parts are then filled together as one
    // white shape.
    cairo_save(p);
    cairo_translate(p, 58, 122);
    cairo_rotate(p, -0.75);
    roundedRect(p, -16, -40, 32, 70, 16);
    cairo_restore(p);
    roundedRect(p, 74, 100, 110, 88, 34);
    setColour(p, kWhite);
    cairo_fill(p);
    // Creases between the folded fingers.
    for (double x : {108.0, 136.0, 160.0}) {
      cairo_move_to(p, x, 108);
      cairo_line_to(p, x, 124);
    }
    stroke(p, hex(0xC9C2D9), 5);
  };
  paintOutlined(c.cr(), kSize, kSize, hand, kInk, 5, hex(house::kInk, 0.3), 4, 5);
  Json& e = s.add("tutorial_hand", c);
  // The fingertip, in picture fractions from the bottom left.
  e["pivot"] = Json::array({0.46, 0.92});
}

}  // namespace

// Everything is a fraction of s, so the pair scales freely. Each body is centred 0.42 s from the
// middle and 0.36 s to either side, which leaves a gap of 0.12 s and makes the pair 1.56 s wide:
// about 262 for the app icon's 168, inside its photo 280 wide.
void drawTwins(cairo_t* cr, double cx, double cy, double s) {
  for (double side : {-1.0, 1.0}) {
    const double x = cx + side * s * 0.42;
    ellipse(cr, x, cy + s * 0.05, s * 0.36, s * 0.4);
    setLinear(cr, 0, cy - s * 0.35, 0, cy + s * 0.45, hex(0xFFE07A), hex(0xFFB74D));
    cairo_fill(cr);
    for (double e : {-1.0, 1.0}) {
      ellipse(cr, x + e * s * 0.12, cy - s * 0.02, s * 0.045, s * 0.06);
      fill(cr, palette::kInk);
      ellipse(cr, x + e * s * 0.2, cy + s * 0.1, s * 0.06, s * 0.035);
      fill(cr, hex(0xFF7A9C, 0.6));
    }
    // With y pointing down, the arc from 27 to 153 degrees passes below its centre and so reads as
    // a smile.
    cairo_arc(cr, x, cy + s * 0.06, s * 0.06, kPi * 0.15, kPi * 0.85);
    stroke(cr, palette::kInk, s * 0.025);
  }
  heartPath(cr, cx, cy - s * 0.5, s * 0.3);
  fill(cr, palette::kAccent);
}

// Draws and writes every sprite in turn and returns the catalogue, an object keyed by sprite name.
Json bakeUiSprites(AssetWriter& out) {
  Sprites s{out};
  panel(s, "panel_white", kWhite, true);
  panel(s, "panel_card", kWhite, false);
  panel(s, "panel_cream", kCream, false);
  pillButton(s, "button_accent", hex(0xFF7FA3), kAccentDeep, hex(0xC9345F));
  pillButton(s, "button_white", kWhite, hex(0xF3EFF8), hex(0xD9D2E6));
  pillButton(s, "button_mint", hex(0x9BE5C0), hex(0x5FCB98), hex(0x45A87A));
  pillButton(s, "button_sky", hex(0xA9DDF7), hex(0x6EB8EC), hex(0x4F97CC));
  pillButton(s, "button_gold", hex(0xFFE08A), hex(0xFFB84D), hex(0xE0962E));
  pillButton(s, "button_grey", hex(0xE4E0EC), hex(0xCCC6D8), hex(0xB1AAC0));
  roundButton(s, "button_round_accent", hex(0xFF7FA3), kAccentDeep, hex(0xC9345F));
  roundButton(s, "button_round_white", kWhite, hex(0xF3EFF8), hex(0xD9D2E6));
  for (const Icon& icon : kIcons) {
    // Each icon gets a fresh transparent canvas, so neither its holes nor its drawing state can
    // affect the next.
    Canvas c(128, 128);
    icon.draw(c.cr());
    s.add(icon.name, c)["tint"] = true;
  }
  rewardBar(s);
  rewardPointer(s);
  timerBars(s);
  selectionMark(s);
  newPostTile(s);
  tutorialHand(s);
  logo(s);
  appIcon(s, "app_icon", tp::content::kAppIconSize, false);
  // For the browser's app manifest (installed on a phone's home screen).
  appIcon(s, "app_icon_192", 192, false);
  appIcon(s, "app_icon_maskable", tp::content::kAppIconSize, true);
  {
    Canvas c(8, 8);
    setColour(c.cr(), kWhite);
    cairo_paint(c.cr());
    s.add("white", c)["tint"] = true;
  }
  {
    Canvas c(8, 8);
    // The half transparency is baked into the picture itself, and unlike the white square it is
    // not marked for tinting.
    setColour(c.cr(), hex(house::kInk, 0.5));
    cairo_paint(c.cr());
    s.add("overlay_dim", c);
  }
  return s.list;
}

}  // namespace tp::baker
