/*
 * Wraps cairo image surfaces and adds the drawing vocabulary for baked pictures: colour mixing,
 * shapes, gradients, blurred shadows, outlined art and text. Path helpers only add to the current
 * path, gradient helpers only set the source, and a later fill or stroke uses both up. Shadows and
 * outlines are drawn on separate image layers, blurred directly in pixel memory and then
 * composited onto the target. Much of the code depends on cairo's rule that save and restore cover
 * the matrix, source and line settings but not the path.
 */
#include "content/baker/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tp::baker {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range overshoot. Alpha is
// blended along with the colour.
Rgba mix(Rgba a, Rgba b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
Rgba withAlpha(Rgba c, double a) {
  return {c.r, c.g, c.b, a};
}
Rgba lighter(Rgba c, double t) {
  // White takes on c's own alpha first, so the blend changes brightness and leaves transparency as
  // it was.
  return mix(c, withAlpha(palette::kWhite, c.a), t);
}
Rgba darker(Rgba c, double t) {
  return mix(c, Rgba{0, 0, 0, c.a}, t);
}

// [SECTION] Canvas

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports failure through the surface's status and not with a null pointer, so the status
  // is what has to be tested.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot create a " + std::to_string(width) + "x" +
                             std::to_string(height) + " picture");
  }
  cr_ = cairo_create(surface_);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::writePng(const std::filesystem::path& file) const {
  cairo_surface_flush(surface_);
  const cairo_status_t status = cairo_surface_write_to_png(surface_, file.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + file.string() + ": " +
                             cairo_status_to_string(status));
  }
}

// [SECTION] Paths

void setColour(cairo_t* cr, Rgba c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side, so the corner arcs cannot overlap. Passing h / 2
  // or more on a wide box gives a pill.
  r = std::min({r, w / 2, h / 2});
  // Starts afresh, because cairo_arc would otherwise draw a line from the current point to the
  // first corner. The straight sides come from that same joining line between the four arcs.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void fill(cairo_t* cr, Rgba c) {
  setColour(cr, c);
  cairo_fill(cr);
}

void stroke(cairo_t* cr, Rgba c, double width) {
  // Keeps the round caps, joins and width from leaking into the caller's later strokes. The path
  // itself is still consumed by cairo_stroke.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width);
  setColour(cr, c);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Scales a unit circle into shape, so both radii must be non-zero: a zero scale puts the context
  // into an error state. Points are transformed as they are added, so restoring the matrix
  // afterwards keeps the ellipse, and a later stroke has an even width.
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double size) {
  // Coordinates are in half sizes from the centre. With size 40, s is 20: the tip lies 18.4 below
  // cy, the notch 11 above it, and the sides reach 20 to the left and right.
  const double s = size / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.92);
  cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.62, cx - s * 1.0, cy + s * 0.22, cx - s * 1.0,
                 cy - s * 0.28);
  cairo_curve_to(cr, cx - s * 1.0, cy - s * 0.78, cx - s * 0.42, cy - s * 0.98, cx, cy - s * 0.55);
  cairo_curve_to(cr, cx + s * 0.42, cy - s * 0.98, cx + s * 1.0, cy - s * 0.78, cx + s * 1.0,
                 cy - s * 0.28);
  cairo_curve_to(cr, cx + s * 1.0, cy + s * 0.22, cx + s * 0.35, cy + s * 0.62, cx, cy + s * 0.92);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double innerRatio, int points,
              double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double r = (i % 2 == 0) ? outer : outer * innerRatio;
    // Vertices are evenly spaced and alternate between the outer and inner radius; five points
    // give ten vertices 36 degrees apart. Subtracting a quarter turn puts the first point at the
    // top, since y grows downwards.
    const double a = rotation - kPi / 2 + i * kPi / points;
    const double x = cx + r * std::cos(a);
    const double y = cy + r * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
}

void sparklePath(cairo_t* cr, double cx, double cy, double r) {
  // Both control points of each curve sit at the same spot near the centre, which pulls the four
  // sides inwards and leaves sharp tips at distance r.
  const double k = r * 0.18;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - r);
  cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + r, cy);
  cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + r);
  cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - r, cy);
  cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - r);
  cairo_close_path(cr);
}

void cloudPath(cairo_t* cr, double x, double y, double w) {
  // The outline is laid out on a grid ten units wide, with y as the base and the puffs above it.
  // The first arc starts and the last one ends almost on y, so closing the path draws the flat
  // bottom.
  const double u = w / 10.0;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + u * 1.2, y);
  cairo_arc(cr, x + u * 1.6, y - u * 1.3, u * 1.35, kPi * 0.62, kPi * 1.45);
  cairo_arc(cr, x + u * 3.9, y - u * 2.4, u * 2.1, kPi * 1.08, kPi * 1.82);
  cairo_arc(cr, x + u * 6.6, y - u * 2.6, u * 1.9, kPi * 1.18, kPi * 1.95);
  cairo_arc(cr, x + u * 8.5, y - u * 1.3, u * 1.35, kPi * 1.5, kPi * 2.4);
  cairo_close_path(cr);
}

// [SECTION] Gradients

void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Rgba a, Rgba b) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
  cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
  cairo_set_source(cr, p);
  // The context holds its own reference once the source is set, so this releases only the local
  // one.
  cairo_pattern_destroy(p);
}

void setRadial(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer) {
  // Both circles share a centre and the inner one has radius 0. Beyond r cairo continues the outer
  // colour, so a transparent outer colour lets a caller paint the whole canvas and tint only the
  // disc.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

// [SECTION] Shadows

void blurSurface(cairo_surface_t* surface, int radius) {
  if (radius <= 0) {
    return;
  }
  // Finishes pending cairo drawing before the pixels are touched directly;
  // cairo_surface_mark_dirty at the end tells cairo that they changed.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  // Holds an untouched copy of one row or column, because the blur writes its results over the
  // pixels it still has to read. It is sized for the longer side, at four channels a pixel.
  std::vector<int> line(static_cast<std::size_t>(std::max(w, h)) * 4, 0);
  const int window = radius * 2 + 1;

  // Blurs one line in place; step is the byte distance between neighbours, 4 along a row and the
  // stride down a column.
  auto blurLine = [&](unsigned char* start, int count, int step) {
    for (int i = 0; i < count; ++i) {
      for (int c = 0; c < 4; ++c) {
        line[static_cast<std::size_t>(i) * 4 + c] =
            start[static_cast<std::ptrdiff_t>(i) * step + c];
      }
    }
    for (int c = 0; c < 4; ++c) {
      int sum = 0;
      // Loads the half window to the right of pixel 0. Pixels beyond the ends count as zero while
      // the divisor stays the full window, so content fades towards the picture's edges.
      for (int i = 0; i <= radius && i < count; ++i) {
        sum += line[static_cast<std::size_t>(i) * 4 + c];
      }
      for (int i = 0; i < count; ++i) {
        start[static_cast<std::ptrdiff_t>(i) * step + c] =
            static_cast<unsigned char>((sum + window / 2) / window);
        // Slides the window instead of summing it again, so the cost does not grow with the
        // radius. With radius 2, after pixel 5 it adds pixel 8 and drops pixel 3, leaving 4 to 8
        // for pixel 6.
        const int add = i + radius + 1;
        const int drop = i - radius;
        if (add < count) sum += line[static_cast<std::size_t>(add) * 4 + c];
        if (drop >= 0) sum -= line[static_cast<std::size_t>(drop) * 4 + c];
      }
    }
  };

  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) {
      blurLine(data + static_cast<std::ptrdiff_t>(y) * stride, w, 4);
    }
    for (int x = 0; x < w; ++x) {
      blurLine(data + static_cast<std::ptrdiff_t>(x) * 4, h, stride);
    }
  }
  cairo_surface_mark_dirty(surface);
}

void softShadow(cairo_t* cr, const PathFn& path, double blur, double offsetX, double offsetY,
                Rgba colour) {
  // The target has to be an image surface, since its pixel size is read here. The layer covers all
  // of it, so cost follows the canvas size and not the size of the shape.
  cairo_surface_t* target = cairo_get_target(cr);
  const int w = cairo_image_surface_get_width(target);
  const int h = cairo_image_surface_get_height(target);
  cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* lc = cairo_create(layer);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // Translating before applying the caller's matrix keeps the offset in device pixels: a rotated
  // card still drops its shadow straight down.
  cairo_translate(lc, offsetX, offsetY);
  cairo_transform(lc, &m);
  path(lc);
  setColour(lc, colour);
  cairo_fill(lc);
  cairo_destroy(lc);
  // Three box passes of radius r spread about like a Gaussian of sigma ~ r.
  blurSurface(layer, static_cast<int>(std::lround(blur / 2)));

  cairo_save(cr);
  // The layer is already in device pixels, so the caller's matrix must not be applied a second
  // time. The caller's clip still holds.
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, layer, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(layer);
}

void fillWithShadow(cairo_t* cr, const PathFn& path, const PathFn& setFill, double blur,
                    double offsetY, Rgba shadow) {
  softShadow(cr, path, blur, 0, offsetY, shadow);
  // Drops any path the caller left behind, which would otherwise be filled too. The path function
  // runs twice, on the shadow layer and then here, so it must draw only through the context it is
  // given.
  cairo_new_path(cr);
  path(cr);
  setFill(cr);
  cairo_fill(cr);
}

void fillWithShadow(cairo_t* cr, const PathFn& path, Rgba fill, double blur, double offsetY,
                    Rgba shadow) {
  fillWithShadow(
      cr, path, [fill](cairo_t* c) { setColour(c, fill); }, blur, offsetY, shadow);
}

void paintOutlined(cairo_t* cr, int width, int height, const PathFn& art, Rgba outline, double grow,
                   Rgba shadow, double shadowOffset, double shadowBlur) {
  // Art is drawn from a fresh origin in a width by height box; the caller's matrix applies only
  // when the finished layers are composited.
  Canvas layer(width, height);
  art(layer.cr());
  cairo_surface_flush(layer.surface());

  // The outline is the art's alpha, blurred and hardened again: a grown, smooth silhouette.
  Canvas rim(width, height);
  cairo_set_source_surface(rim.cr(), layer.surface(), 0, 0);
  cairo_paint(rim.cr());
  blurSurface(rim.surface(), std::max(1, static_cast<int>(std::lround(grow))));
  unsigned char* data = cairo_image_surface_get_data(rim.surface());
  const int stride = cairo_image_surface_get_stride(rim.surface());
  for (int y = 0; y < height; ++y) {
    // Cairo stores ARGB32 as native 32-bit words with alpha in the top byte, so reading whole
    // words works in either byte order.
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const double a = (row[x] >> 24) / 255.0;
      // Alpha up to 0.04 becomes 0 and alpha from about 0.18 becomes 1, with a short ramp between
      // for a smooth edge: 0.1 gives 0.42, stored as 107.
      const double hard = std::clamp((a - 0.04) * 7.0, 0.0, 1.0);
      const auto v = static_cast<std::uint32_t>(std::lround(hard * 255.0));
      // Colours are premultiplied, so equal values in all four bytes make white at that alpha.
      row[x] = (v << 24) | (v << 16) | (v << 8) | v;
    }
  }
  cairo_surface_mark_dirty(rim.surface());

  Canvas shade(width, height);
  cairo_set_source_surface(shade.cr(), rim.surface(), 0, shadowOffset);
  cairo_paint(shade.cr());
  blurSurface(shade.surface(), std::max(1, static_cast<int>(std::lround(shadowBlur))));

  cairo_save(cr);
  // Masking uses only the layer's alpha and takes its colour from the source. The order matters:
  // shadow lowest, then the rim, then the art on top.
  setColour(cr, shadow);
  cairo_mask_surface(cr, shade.surface(), 0, 0);
  setColour(cr, outline);
  cairo_mask_surface(cr, rim.surface(), 0, 0);
  cairo_set_source_surface(cr, layer.surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

// [SECTION] Text

namespace {
void selectFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}
}  // namespace

double textWidth(cairo_t* cr, std::string_view text, double size, bool bold) {
  cairo_save(cr);
  selectFont(cr, size, bold);
  // A string_view need not end in a zero byte, which cairo's text calls require, so the text is
  // copied.
  const std::string s(text);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_restore(cr);
  // The advance, not the inked width, is returned; drawText aligns by the same measure, so boxes
  // sized from it fit.
  return e.x_advance;
}

void drawText(cairo_t* cr, std::string_view text, double x, double y, double size, Rgba colour,
              Align align, bool bold) {
  cairo_save(cr);
  selectFont(cr, size, bold);
  const std::string s(text);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  double left = x;
  if (align == Align::Centre) {
    left = x - e.x_advance / 2;
  } else if (align == Align::Right) {
    left = x - e.x_advance;
  }
  // Centre on the cap height so mixed-case words sit in the middle of a box.
  const double capHeight = size * 0.73;
  // Cairo places text by its baseline, so y is moved down by half the cap height: at size 46 that
  // is 16.79 pixels.
  cairo_move_to(cr, left, y + capHeight / 2);
  setColour(cr, colour);
  cairo_show_text(cr, s.c_str());
  // Showing text leaves a current point after the last letter, and restore would not remove it;
  // without this the next shape could be joined to it by a line.
  cairo_new_path(cr);
  cairo_restore(cr);
}

}  // namespace tp::baker
