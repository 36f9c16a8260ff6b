#pragma once

// The scene kit: the parts the post pictures are painted from (skies, suns, clouds, hills,
// water, trees, confetti, stickers) and the one face every smiling thing in the pictures and
// stickers wears. Positions are in the 512 box of a post picture unless a size is given.

#include "content/baker/canvas.h"

#include <cstdint>

namespace tp::baker::kit {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kSceneSize = 512;

// A vertical gradient over the picture, top colour at 0, bottom colour from y1 down.
void sky(cairo_t* cr, Rgba top, Rgba bottom, double y1 = kSceneSize);
// A soft radial halo of radius r fading to nothing.
void glow(cairo_t* cr, double x, double y, double r, Rgba c);
void sun(cairo_t* cr, double x, double y, double r, Rgba c);
void cloud(cairo_t* cr, double x, double y, double w, double alpha = 0.95);
// White dots and sparkles above maxY, the same for the same seed.
void stars(cairo_t* cr, std::uint64_t seed, int count, double maxY, double maxSize = 7);
// A rolling hill whose top passes through y at both edges, bulging by `bump`.
void hill(cairo_t* cr, double yLeft, double yRight, double bump, double peakX, Rgba c);
void waves(cairo_t* cr, double y, double amp, double period, Rgba c);
void pine(cairo_t* cr, double x, double base, double h, Rgba c);
void roundTree(cairo_t* cr, double x, double base, double h, Rgba leaves);
void palm(cairo_t* cr, double x, double base, double h, double lean);
void confetti(cairo_t* cr, std::uint64_t seed, int count);
// Post sticker `index`, `size` wide, centred on (cx, cy) and turned by `degrees`.
void sticker(cairo_t* cr, int index, double cx, double cy, double size, double degrees = 0);
// Two shiny eyes (closed arcs when sleepy), blush and a smile, eyes `s` from the centre.
void face(cairo_t* cr, double cx, double cy, double s, bool sleepy = false);

}  // namespace tp::baker::kit
