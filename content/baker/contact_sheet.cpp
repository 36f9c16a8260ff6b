// Development overview: every baked picture in labelled cells, the first composed posts, and
// the waveform of every clip, in one PNG.

#include "content/asset_catalog.h"
#include "content/baker/bake.h"
#include "content/post_picture_rule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tp::baker {

namespace {

using namespace palette;
constexpr double kPi = 3.14159265358979323846;

constexpr int kSheetWidth = 2000;
constexpr int kMargin = 30;

// The key is matched against the requested section and also picks the drawing branch in the
// layout. The cell is the side of a square in pixels; it is 0 for comments and sounds, which work
// out their own box sizes.
struct Section {
  std::string key;
  std::string title;
  std::vector<std::string> files;
  int cell = 180;
  bool dark = false;
};

// The caller owns the returned surface and must destroy it. Cairo reports a failed load through
// the surface's status, not a null pointer, and that error surface is released before the throw.
cairo_surface_t* loadPng(const std::filesystem::path& file) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    throw std::runtime_error("contact sheet cannot read " + file.string());
  }
  return s;
}

void checker(cairo_t* cr, double x, double y, double w, double h, bool dark) {
  setColour(cr, dark ? hex(0x6E6488) : hex(0xF4F1F7));
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  setColour(cr, dark ? hex(0x786E92) : hex(0xE9E4F0));
  const double s = 12;
  for (double yy = 0; yy < h; yy += s) {
    // Odd rows start one square further in, which makes the pattern alternate: row 0 fills x = 0,
    // 24, 48 and row 1 fills 12, 36, 60. The min calls trim squares at the right and bottom edges
    // to the box.
    for (double xx = ((static_cast<int>(yy / s) % 2) ? s : 0); xx < w; xx += 2 * s) {
      cairo_rectangle(cr, x + xx, y + yy, std::min(s, w - xx), std::min(s, h - yy));
    }
  }
  cairo_fill(cr);
}

// Draws `s` fitted into the box, centred.
void drawFitted(cairo_t* cr, cairo_surface_t* s, double x, double y, double w, double h) {
  const double sw = cairo_image_surface_get_width(s);
  const double sh = cairo_image_surface_get_height(s);
  // The smaller ratio keeps the whole picture inside, and enlargement stops at double size. A 64 x
  // 64 picture in a 158 pixel box is drawn 128 wide with 15 pixels free on each side.
  const double k = std::min({w / sw, h / sh, 2.0});
  cairo_save(cr);
  cairo_translate(cr, x + (w - sw * k) / 2, y + (h - sh * k) / 2);
  cairo_scale(cr, k, k);
  cairo_set_source_surface(cr, s, 0, 0);
  // The filter belongs to the source pattern, so it can only be set once the surface has become
  // the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Drops the folders and the extension: "ui/heart.png" gives "heart". A name without a dot stays
// whole, since substr then runs to the end.
std::string label(const std::string& file) {
  const auto slash = file.find_last_of('/');
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  return name.substr(0, name.find_last_of('.'));
}

// [SECTION] Composed posts

// Multiplies a layer by a tint, as the game does.
void paintTinted(cairo_t* cr, cairo_surface_t* layer, tp::content::PostTint tint) {
  const int w = cairo_image_surface_get_width(layer);
  const int h = cairo_image_surface_get_height(layer);
  // The tint is applied on a copy, so neither the layer nor what is already on the sheet gets
  // multiplied.
  cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* t = cairo_create(tmp);
  cairo_set_source_surface(t, layer, 0, 0);
  cairo_paint(t);
  // On an opaque pixel, a channel of 200 under a tint of 128 becomes about 100. Where the layer is
  // transparent this step paints the plain tint, so the DEST_IN step must follow to cut the result
  // back to the layer's own shape.
  cairo_set_operator(t, CAIRO_OPERATOR_MULTIPLY);
  cairo_set_source_rgb(t, tint.r / 255.0, tint.g / 255.0, tint.b / 255.0);
  cairo_paint(t);
  cairo_set_operator(t, CAIRO_OPERATOR_DEST_IN);
  cairo_set_source_surface(t, layer, 0, 0);
  cairo_paint(t);
  cairo_destroy(t);
  cairo_set_source_surface(cr, tmp, 0, 0);
  // The tint's alpha acts as the opacity of the whole layer and takes no part in the
  // multiplication.
  cairo_paint_with_alpha(cr, tint.a / 255.0);
  cairo_surface_destroy(tmp);
}

void drawComposedPost(cairo_t* cr, const std::filesystem::path& root, std::int64_t n, double x,
                      double y, double size) {
  using namespace tp::content;
  // Layers are painted in the order the composition lists them, so later ones cover earlier ones.
  // Their centres and sizes are fractions of the post's side, which lets the same rule fill any
  // cell size.
  const PostComposition c = composePostPicture(n);
  cairo_save(cr);
  roundedRect(cr, x, y, size, size, 10);
  // Layers may reach over the edge of the post; the clip trims them to the rounded square until
  // the outer restore lifts it.
  cairo_clip(cr);
  for (const PostLayerUse& layer : c.layers) {
    cairo_surface_t* s = loadPng(root / postLayerPath(layer.kind, layer.index));
    const double sw = cairo_image_surface_get_width(s);
    cairo_save(cr);
    // Cairo applies these transforms to the picture in reverse: its middle moves to the origin,
    // then it is scaled, turned and moved into place. Another order would turn it about a corner.
    // Only the width is measured, so layers are expected to be square.
    cairo_translate(cr, x + layer.centerX * size, y + layer.centerY * size);
    cairo_rotate(cr, layer.rotationDegrees * kPi / 180.0);
    // A layer of size 0.5 in a 230 pixel post is 115 pixels wide, so a 460 pixel file gets a scale
    // of 0.25.
    const double k = layer.size * size / sw;
    cairo_scale(cr, k, k);
    cairo_translate(cr, -sw / 2, -sw / 2);
    paintTinted(cr, s, layer.tint);
    cairo_restore(cr);
    cairo_surface_destroy(s);
  }
  cairo_restore(cr);
}

// [SECTION] Waveforms

struct Wave {
  int channels = 1;
  // Holds the samples of all channels interleaved, so one frame takes `channels` entries.
  std::vector<std::int16_t> samples;
};

// Expects 16-bit little-endian samples starting right after a 44-byte header; chunks are not
// searched for. A file that cannot be opened yields no bytes and ends in the same exception as a
// short one.
Wave readWav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 44) throw std::runtime_error("short wav " + file.string());
  Wave w;
  w.channels = static_cast<unsigned char>(bytes[22]);
  const std::size_t count = (bytes.size() - 44) / 2;
  w.samples.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The bytes go through unsigned char so that a low byte above 127 does not spread its sign
    // over the high one. The bytes 00 80 give 32768, which the cast turns into -32768.
    const auto lo = static_cast<unsigned char>(bytes[44 + 2 * i]);
    const auto hi = static_cast<unsigned char>(bytes[45 + 2 * i]);
    w.samples[i] = static_cast<std::int16_t>(lo | (hi << 8));
  }
  return w;
}

void drawWave(cairo_t* cr, const std::filesystem::path& file, const std::string& name, double x,
              double y, double w, double h) {
  const Wave wave = readWav(file);
  const std::size_t frames = wave.samples.size() / static_cast<std::size_t>(wave.channels);
  roundedRect(cr, x, y, w, h, 10);
  setColour(cr, kWhite);
  cairo_fill(cr);
  const double seconds = static_cast<double>(frames) / tp::content::kSampleRate;
  char caption[128];
  std::snprintf(caption, sizeof caption, "%s  %.2f s  %s", name.c_str(), seconds,
                wave.channels == 2 ? "stereo" : "mono");
  drawText(cr, caption, x + 12, y + 14, 14, kInk, Align::Left, true);
  const double top = y + 28, bottom = y + h - 6, mid = (top + bottom) / 2,
               half = (bottom - top) / 2;
  const int columns = static_cast<int>(w - 24);
  setColour(cr, kAccent);
  cairo_set_line_width(cr, 1);
  for (int c = 0; c < columns; ++c) {
    // Each pixel column covers its own share of the frames: with 93600 frames and 936 columns,
    // column 0 spans frames 0 to 99. The max gives a column at least one frame when the clip has
    // fewer frames than columns.
    const std::size_t a = frames * static_cast<std::size_t>(c) / static_cast<std::size_t>(columns);
    const std::size_t b = std::max(
        a + 1, frames * static_cast<std::size_t>(c + 1) / static_cast<std::size_t>(columns));
    // Starting both at zero ties every bar to the middle line, and an empty clip draws as a flat
    // line.
    int lo = 0, hi = 0;
    for (std::size_t f = a; f < b && f < frames; ++f) {
      // Only the first channel is plotted, also for stereo clips.
      const int v = wave.samples[f * static_cast<std::size_t>(wave.channels)];
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // The half pixel centres the one-pixel line on its column and keeps it sharp. The extra 1 at
    // the lower end gives silence a visible height.
    cairo_move_to(cr, x + 12 + c + 0.5, mid - hi / 32768.0 * half);
    cairo_line_to(cr, x + 12 + c + 0.5, mid - lo / 32768.0 * half + 1);
  }
  cairo_stroke(cr);
}

bool startsWith(const std::string& s, const std::string& prefix) {
  return s.rfind(prefix, 0) == 0;
}

}  // namespace

// Sorts the writer's pictures and clips into sections, runs the layout once without a context to
// learn the height, then again to draw. Pictures are read back from the asset folder, so they must
// already be written; an unreadable one throws.
void writeContactSheet(const AssetWriter& out, const std::filesystem::path& file,
                       const std::string& section) {
  // The code below reaches these rows by number, so their order must match those indices.
  std::vector<Section> sections = {
      {"profile", "Profile pictures", {}, 170, false},
      {"post", "Post pictures", {}, 230, false},
      {"layers", "Post layers", {}, 150, false},
      {"composed", "Composed posts (rule)", {}, 230, false},
      {"comment", "Comment bubbles", {}, 0, false},
      {"ui", "UI sprites", {}, 170, true},
      {"sound", "Clips", {}, 0, false},
      {"ad", "Ad pictures", {}, 300, false},
  };
  for (const std::string& p : out.pictures()) {
    // "post/layers/" has to be tested before "post/", which it also begins with. Pictures matching
    // no prefix fall into the UI section.
    if (startsWith(p, "profile/"))
      sections[0].files.push_back(p);
    else if (startsWith(p, "post/layers/"))
      sections[2].files.push_back(p);
    else if (startsWith(p, "post/"))
      sections[1].files.push_back(p);
    else if (startsWith(p, "comment/"))
      sections[4].files.push_back(p);
    else if (startsWith(p, "ad/"))
      sections[7].files.push_back(p);
    else
      sections[5].files.push_back(p);
  }
  sections[6].files = out.clips();
  // This section holds post numbers 30 to 45 as text in place of file names; the layout turns them
  // back into numbers for drawComposedPost.
  for (int n = 30; n < 46; ++n) sections[3].files.push_back(std::to_string(n));

  // An unknown section name matches nothing, which leaves a blank sheet of the minimum height.
  auto wanted = [&](const Section& s) { return section == "all" || section == s.key; };
  // Lay out once to measure, then draw.
  auto layout = [&](cairo_t* cr) {
    // With a null context nothing is drawn or loaded. Every change to y must happen in both
    // passes, or the measured height no longer fits the drawing.
    double y = kMargin;
    const double inner = kSheetWidth - 2 * kMargin;
    for (const Section& s : sections) {
      if (!wanted(s) || s.files.empty()) continue;
      if (cr) drawText(cr, s.title, kMargin, y + 16, 28, kInk, Align::Left, true);
      y += 50;
      if (s.key == "comment") {
        const double w = (inner - 20) / 2,
                     h = w * tp::content::kCommentPictureHeight / tp::content::kCommentPictureWidth;
        for (std::size_t i = 0; i < s.files.size(); ++i) {
          const double cx = kMargin + (i % 2) * (w + 20);
          const double cy = y + (i / 2) * (h + 16);
          if (cr) {
            checker(cr, cx, cy, w, h, false);
            cairo_surface_t* img = loadPng(out.root() / s.files[i]);
            drawFitted(cr, img, cx, cy, w, h);
            cairo_surface_destroy(img);
          }
        }
        // Adding one before halving rounds up to whole rows: five bubbles take three.
        y += ((s.files.size() + 1) / 2) * (h + 16) + 20;
        continue;
      }
      if (s.key == "sound") {
        const double w = (inner - 20) / 2, h = 110;
        for (std::size_t i = 0; i < s.files.size(); ++i) {
          const double cx = kMargin + (i % 2) * (w + 20);
          const double cy = y + (i / 2) * (h + 14);
          if (cr) drawWave(cr, out.root() / s.files[i], label(s.files[i]), cx, cy, w, h);
        }
        y += ((s.files.size() + 1) / 2) * (h + 14) + 20;
        continue;
      }
      // The last column needs no gap after it, hence the extra 16. Cells of 170 give 1956 / 186,
      // so 10 columns.
      const int cols = static_cast<int>((inner + 16) / (s.cell + 16));
      for (std::size_t i = 0; i < s.files.size(); ++i) {
        const double cx = kMargin + (i % cols) * (s.cell + 16.0);
        const double cy = y + (i / cols) * (s.cell + 40.0);
        if (!cr) continue;
        checker(cr, cx, cy, s.cell, s.cell, s.dark);
        if (s.key == "composed") {
          drawComposedPost(cr, out.root(), std::stoll(s.files[i]), cx, cy, s.cell);
          drawText(cr, "post " + s.files[i], cx + s.cell / 2, cy + s.cell + 16, 15, kInkSoft);
        } else {
          cairo_surface_t* img = loadPng(out.root() / s.files[i]);
          drawFitted(cr, img, cx + 6, cy + 6, s.cell - 12, s.cell - 12);
          char dims[64];
          std::snprintf(dims, sizeof dims, " %dx%d", cairo_image_surface_get_width(img),
                        cairo_image_surface_get_height(img));
          cairo_surface_destroy(img);
          drawText(cr, label(s.files[i]) + dims, cx + s.cell / 2, cy + s.cell + 16, 13, kInkSoft);
        }
      }
      // Rounds up to whole rows: 16 posts in 7 columns take 3. The 40 added to each row holds the
      // caption under the cell.
      const std::size_t rows = (s.files.size() + cols - 1) / cols;
      y += rows * (s.cell + 40.0) + 20;
    }
    return y + kMargin;
  };

  const int height = static_cast<int>(layout(nullptr));
  // A canvas gets its size at creation, so the measuring pass has to come first.
  Canvas sheet(kSheetWidth, std::max(height, 100));
  setColour(sheet.cr(), kCream);
  cairo_paint(sheet.cr());
  layout(sheet.cr());
  sheet.writePng(file);
}

}  // namespace tp::baker
