// Ad pictures: what the offline ad network shows. They are in-house promos of TwinPost
// itself, portrait, in the soft style of the rest of the game.
//
// [SECTION] Shared pieces
// [SECTION] Promo 0: find the twins
// [SECTION] Promo 1: publish your post
// [SECTION] Catalogue

#include "content/asset_catalog.h"
#include "content/baker/bake.h"
#include "content/baker/synth.h"

#include <array>
#include <cmath>
#include <string>

namespace tp::baker {

namespace {

using namespace palette;
constexpr double kW = tp::content::kAdPictureWidth;
constexpr double kH = tp::content::kAdPictureHeight;

// [SECTION] Shared pieces

void confetti(cairo_t* cr, std::uint64_t seed, int count, double alpha) {
  synth::Rng rng(seed);
  const std::array<Rgba, 4> colours = {kWhite, kGold, kBlush, kSky};
  for (int i = 0; i < count; ++i) {
    const double x = rng.uniform() * kW, y = rng.uniform() * kH;
    const double r = 6 + rng.uniform() * 12;
    const Rgba c = withAlpha(colours[static_cast<std::size_t>(i) % colours.size()], alpha);
    if (i % 3 == 0) {
      heartPath(cr, x, y, r * 2);
    } else {
      sparklePath(cr, x, y, r);
    }
    fill(cr, c);
  }
}

// A pill button with its label, centred on (cx, cy).
void callToAction(cairo_t* cr, const std::string& text, double cx, double cy, double w) {
  const double h = 104;
  fillWithShadow(
      cr, [&](cairo_t* p) { roundedRect(p, cx - w / 2, cy - h / 2, w, h, h / 2); },
      [&](cairo_t* p) { setLinear(p, 0, cy - h / 2, 0, cy + h / 2, hex(0xFFE08A), hex(0xFFB84D)); },
      14, 6, hex(0x3A3352, 0.3));
  roundedRect(cr, cx - w / 2 + 24, cy - h / 2 + 10, w - 48, h * 0.3, h * 0.15);
  setLinear(cr, 0, cy - h / 2 + 10, 0, cy - h / 2 + 10 + h * 0.3, withAlpha(kWhite, 0.5),
            withAlpha(kWhite, 0));
  cairo_fill(cr);
  drawText(cr, text, cx, cy + 2, 46, kInk);
}

// A white pill with an avatar and a short line (a follower, a comment); returns its width.
double chipWidth(cairo_t* cr, const std::string& text) {
  return 84 + 8 + textWidth(cr, text, 32) + 34;
}

void chip(cairo_t* cr, int avatar, const std::string& text, double x, double y) {
  const double h = 84;
  const double w = chipWidth(cr, text);
  fillWithShadow(
      cr, [&](cairo_t* p) { roundedRect(p, x, y, w, h, h / 2); }, kWhite, 10, 4);
  drawAvatar(cr, avatar, x + h / 2, y + h / 2, h / 2 - 10);
  drawText(cr, text, x + h + 8, y + h / 2, 32, kInk, Align::Left);
}

void title(cairo_t* cr, const std::string& text, double y, double size) {
  drawText(cr, text, kW / 2 + 2, y + 4, size, hex(0x3A3352, 0.32));
  drawText(cr, text, kW / 2, y, size, kWhite);
}

// [SECTION] Promo 0: find the twins

void promoTwins(cairo_t* cr) {
  setLinear(cr, 0, 0, kW, kH, hex(0xFF8FB1), hex(0xB9A6F7));
  cairo_paint(cr);
  setRadial(cr, 180, 160, 520, withAlpha(kWhite, 0.35), withAlpha(kWhite, 0));
  cairo_paint(cr);
  confetti(cr, 0xAD00, 26, 0.55);

  title(cr, "TwinPost", 120, 104);
  drawText(cr, "Find the twins. Win followers.", kW / 2, 210, 38, withAlpha(kWhite, 0.95),
           Align::Centre, false);

  // A photo card with the twins on it.
  cairo_save(cr);
  cairo_translate(cr, kW / 2, 500);
  cairo_rotate(cr, -0.06);
  fillWithShadow(
      cr, [](cairo_t* p) { roundedRect(p, -250, -210, 500, 440, 44); }, kWhite, 24, 10,
      hex(0x3A3352, 0.25));
  roundedRect(cr, -220, -182, 440, 320, 30);
  setLinear(cr, 0, -182, 0, 138, hex(0xD6EEFF), hex(0xFFE3EC));
  cairo_fill(cr);
  cloudPath(cr, -200, -80, 150);
  fill(cr, withAlpha(kWhite, 0.9));
  cloudPath(cr, 70, -120, 120);
  fill(cr, withAlpha(kWhite, 0.9));
  drawTwins(cr, 0, -10, 250);
  heartPath(cr, -186, 186, 40);
  fill(cr, kAccent);
  roundedRect(cr, -150, 174, 190, 22, 11);
  fill(cr, hex(0xE9E4F0));
  cairo_restore(cr);

  chip(cr, 4, "+10 followers", 50, 700);
  chip(cr, 1, "Twins!!", kW - 50 - chipWidth(cr, "Twins!!"), 636);
  callToAction(cr, "Play free", kW / 2, 860, 380);
}

// [SECTION] Promo 1: publish your post

void promoPost(cairo_t* cr) {
  setLinear(cr, 0, 0, 0, kH, hex(0x9BE5C0), hex(0x8FCBF2));
  cairo_paint(cr);
  setRadial(cr, kW - 120, 140, 480, withAlpha(kWhite, 0.4), withAlpha(kWhite, 0));
  cairo_paint(cr);
  confetti(cr, 0xAD01, 22, 0.5);

  title(cr, "Match every pair,", 96, 56);
  title(cr, "publish your post!", 168, 56);

  // A phone showing a fresh post.
  const double px = kW / 2 - 190, py = 240, pw = 380, ph = 520;
  fillWithShadow(
      cr, [&](cairo_t* p) { roundedRect(p, px, py, pw, ph, 56); }, kInk, 22, 10,
      hex(0x3A3352, 0.3));
  roundedRect(cr, px + 16, py + 16, pw - 32, ph - 32, 42);
  fill(cr, kWhite);
  // Post header: avatar and name.
  drawAvatar(cr, 2, px + 66, py + 70, 28);
  drawText(cr, "@you", px + 106, py + 70, 30, kInk, Align::Left);
  // The post picture.
  const double side = pw - 64;
  cairo_save(cr);
  roundedRect(cr, px + 32, py + 114, side, side, 22);
  cairo_clip(cr);
  cairo_translate(cr, px + 32, py + 114);
  drawPostBackground(cr, 3, side);
  cairo_translate(cr, side * 0.18, side * 0.16);
  drawPostSticker(cr, 5, side * 0.64);
  cairo_restore(cr);
  // Likes under it.
  heartPath(cr, px + 56, py + 114 + side + 44, 40);
  fill(cr, kAccent);
  drawText(cr, "1,204 likes", px + 88, py + 114 + side + 44, 32, kInk, Align::Left);

  chip(cr, 7, "So cute!", 24, 420);
  chip(cr, 10, "Made my day", kW - 24 - chipWidth(cr, "Made my day"), 560);
  callToAction(cr, "Play now", kW / 2, 860, 380);
}

}  // namespace

// [SECTION] Catalogue

Json bakeAdPictures(AssetWriter& out) {
  using Draw = void (*)(cairo_t*);
  constexpr std::array<Draw, tp::content::kAdPictureCount> kPromos = {promoTwins, promoPost};
  Json list = Json::array();
  for (int i = 0; i < tp::content::kAdPictureCount; ++i) {
    Canvas c(tp::content::kAdPictureWidth, tp::content::kAdPictureHeight);
    kPromos[static_cast<std::size_t>(i)](c.cr());
    list.push_back(out.writePng(c, tp::content::adPicturePath(i)));
  }
  return list;
}

}  // namespace tp::baker
