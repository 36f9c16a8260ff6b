/*
 * Draws a post's picture on the CPU. The composition rule turns the post number into a list of
 * layers; each is loaded, tinted, rotated and blended over the ones before it, so their order
 * matters. The blend works on premultiplied floats, and the colours are divided by alpha only when
 * the canvas becomes bytes. Decoded layers sit in a map that is either the caller's PostLayerSet,
 * which keeps them for later calls, or a local one that ends with the call.
 */
#include "core/post_picture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "content/post_picture_rule.h"
#include "engine/gfx/picture_file.h"
#include "engine/runtime/files.h"

namespace tp {

namespace {

struct Layer {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
};

Layer loadLayer(const std::string& path) {
  PicturePixels picture = readPictureFile(path);
  return Layer{picture.width, picture.height, std::move(picture.rgba)};
}

// Half the size, each texel the mean of four (premultiplied, so clear texels lend no colour).
Layer halved(const Layer& l) {
  // An odd side loses its last row or column: 5 texels become 2, made from texels 0 to 3. A side
  // of 1 stays 1, and the clamp below then reads its one texel twice.
  Layer out{std::max(1, l.w / 2), std::max(1, l.h / 2), {}};
  out.rgba.resize(static_cast<size_t>(out.w) * out.h * 4);
  for (int y = 0; y < out.h; ++y) {
    for (int x = 0; x < out.w; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const int sx = std::min(l.w - 1, x * 2 + dx), sy = std::min(l.h - 1, y * 2 + dy);
          const std::uint8_t* p = &l.rgba[(static_cast<size_t>(sy) * l.w + sx) * 4];
          const float a = p[3] / 255.0f;
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
          sum[3] += p[3];
        }
      }
      std::uint8_t* q = &out.rgba[(static_cast<size_t>(y) * out.w + x) * 4];
      const float alpha = sum[3] / 4.0f;
      for (int c = 0; c < 3; ++c) {
        // Dividing by the mean alpha takes the premultiplication out again: one opaque texel of
        // red 200 and three clear ones give 50 / 0.25 = 200 at alpha 64, so edges fade without
        // darkening.
        q[c] = alpha > 0.0f
                   ? static_cast<std::uint8_t>(std::clamp(sum[c] / 4.0f / (alpha / 255.0f), 0.0f, 255.0f) + 0.5f)
                   : 0;
      }
      q[3] = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 255.0f) + 0.5f);
    }
  }
  return out;
}

// A layer as a picture `size` pixels a side draws it: small pictures take it
// halved while it keeps two texels for every pixel drawn.
Layer layerFor(const std::string& path, int size) {
  if (size > kSmallPictureSize) return loadLayer(path);
  // The layer baked at half its size, where it is there: no full decode and halving.
  const std::string half = content::halfPostLayerPath(path);
  Layer layer = Files::exists(half) ? loadLayer(half) : loadLayer(path);
  while (std::min(layer.w, layer.h) >= 4 * size) layer = halved(layer);
  // At size 100 a shorter side of 1024 leaves the loop at 256, and this step makes it 128.
  if (std::min(layer.w, layer.h) >= 2 * size) layer = halved(layer);
  return layer;
}

// Bilinear sample with straight alpha, premultiplied for the blend.
void sample(const Layer& l, float u, float v, float out[4]) {
  // The half texel puts texel centres on whole numbers: with 4 texels, u = 0.5 gives x = 1.5, an
  // even mix of texels 1 and 2. At u = 0, x is -0.5; floor gives -1, where a plain cast would give
  // 0 and a negative weight, and the clamp repeats the edge texel.
  const float x = u * static_cast<float>(l.w) - 0.5f;
  const float y = v * static_cast<float>(l.h) - 0.5f;
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0);
  const float fy = y - static_cast<float>(y0);
  for (int c = 0; c < 4; ++c) out[c] = 0.0f;
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      const int px = std::clamp(x0 + dx, 0, l.w - 1);
      const int py = std::clamp(y0 + dy, 0, l.h - 1);
      const float w = (dx ? fx : 1.0f - fx) * (dy ? fy : 1.0f - fy);
      const std::uint8_t* p = &l.rgba[(static_cast<size_t>(py) * l.w + px) * 4];
      const float a = p[3] / 255.0f;
      out[0] += w * p[0] / 255.0f * a;
      out[1] += w * p[1] / 255.0f * a;
      out[2] += w * p[2] / 255.0f * a;
      out[3] += w * a;
    }
  }
}

}  // namespace

struct PostLayerSet::Kept {
  // The size is part of the key because one file is shrunk differently for different picture
  // sizes.
  std::map<std::pair<std::string, int>, Layer> layers;
};

PostLayerSet::PostLayerSet() : kept_(std::make_unique<Kept>()) {}
// Defaulted here, where Kept is complete: unique_ptr cannot delete an incomplete type.
PostLayerSet::~PostLayerSet() = default;

size_t PostLayerSet::size() const {
  return kept_->layers.size();
}

struct PostLayerAccess {
  static std::map<std::pair<std::string, int>, Layer>& layers(PostLayerSet& set) { return set.kept_->layers; }
};

PostPixels composePostPixels(const std::string& assetFolder, std::int64_t n, int size, PostLayerSet* kept) {
  const content::PostComposition comp = content::composePostPicture(n);
  std::vector<float> canvas(static_cast<size_t>(size) * size * 4, 0.0f);  // premultiplied
  std::map<std::pair<std::string, int>, Layer> own;
  auto& layers = kept ? PostLayerAccess::layers(*kept) : own;
  for (const content::PostLayerUse& use : comp.layers) {
    const std::string path = assetFolder + "/" + content::postLayerPath(use.kind, use.index);
    auto it = layers.find({path, size});
    // A layer used twice is decoded once. Nothing locks the map, so calls that share a set must
    // not overlap.
    if (it == layers.end()) it = layers.emplace(std::make_pair(path, size), layerFor(path, size)).first;
    const Layer& layer = it->second;
    const float tint[4] = {use.tint.r / 255.0f, use.tint.g / 255.0f, use.tint.b / 255.0f, use.tint.a / 255.0f};
    const float side = use.size * static_cast<float>(size);
    const float cx = use.centerX * static_cast<float>(size);
    const float cy = use.centerY * static_cast<float>(size);
    // Clockwise on screen, with y growing downward.
    const float a = use.rotationDegrees * 3.14159265f / 180.0f;
    const float ca = std::cos(a), sa = std::sin(a);
    // Half the diagonal of a square is about 0.71 of its side, so 0.75 covers the layer at any
    // rotation; the u and v test below drops the box's corners.
    const float reach = side * 0.75f;
    const int x0 = std::max(0, static_cast<int>(cx - reach)), x1 = std::min(size, static_cast<int>(cx + reach) + 1);
    const int y0 = std::max(0, static_cast<int>(cy - reach)), y1 = std::min(size, static_cast<int>(cy + reach) + 1);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - cx;
        const float dy = static_cast<float>(y) + 0.5f - cy;
        // Into the layer's own frame: undo the rotation.
        const float lx = ca * dx + sa * dy;
        const float ly = -sa * dx + ca * dy;
        const float u = lx / side + 0.5f;
        const float v = ly / side + 0.5f;
        if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) continue;
        float s[4];
        sample(layer, u, v, s);
        // The colours are premultiplied, so they take the tint's alpha as well as its colour.
        for (int c = 0; c < 4; ++c) s[c] *= tint[c] * (c < 3 ? tint[3] : 1.0f);
        float* d = &canvas[(static_cast<size_t>(y) * size + x) * 4];
        // Source over: a layer at alpha 0.5 on an opaque canvas adds its colour to half of what
        // was there, and alpha stays 0.5 + 0.5 = 1.
        for (int c = 0; c < 4; ++c) d[c] = s[c] + d[c] * (1.0f - s[3]);
      }
    }
  }
  PostPixels out;
  out.size = size;
  out.rgba.resize(canvas.size());
  for (size_t i = 0; i < canvas.size(); i += 4) {
    const float alpha = canvas[i + 3];
    for (int c = 0; c < 3; ++c) {
      // A pixel no layer touched has alpha 0 and comes out as clear black, without a division by
      // zero.
      const float straight = alpha > 0.0f ? canvas[i + c] / alpha : 0.0f;
      out.rgba[i + c] = static_cast<std::uint8_t>(std::clamp(straight, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    out.rgba[i + 3] = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  return out;
}

}  // namespace tp
