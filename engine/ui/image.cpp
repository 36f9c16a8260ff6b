/*
 * Turns an image into triangles for the UI batch. Drawing settles on a sprite and texture first,
 * then builds convex polygons in local coordinates, either one quad or up to nine slices. A
 * partial fill cuts those polygons with half-planes, interpolating texture coordinates along with
 * positions, so the picture is cropped and not squeezed. What remains is moved to screen space and
 * sent as triangle fans in one shaded colour.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gfx/gl_util.h"
#include "engine/ui/sprite_cache.h"
#include "engine/ui/ui_batch.h"
#include "engine/ui/ui_system.h"

namespace tp {

namespace {

struct Corner {
  glm::vec2 p;  // local position
  glm::vec2 uv;
};
using Polygon = std::vector<Corner>;

// Keeps the part of a convex polygon where dot(n, p) <= k.
void clip(Polygon& poly, glm::vec2 n, float k) {
  if (poly.empty()) return;
  Polygon out;
  // One cut adds at most one corner to a convex polygon, so this never reallocates.
  out.reserve(poly.size() + 2);
  for (size_t i = 0; i < poly.size(); ++i) {
    const Corner& a = poly[i];
    const Corner& b = poly[(i + 1) % poly.size()];
    const float da = glm::dot(n, a.p) - k;
    const float db = glm::dot(n, b.p) - k;
    if (da <= 0.0f) out.push_back(a);
    // Strict signs on both sides: a corner exactly on the line was already kept above and must not
    // be added twice.
    if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) {
      // Fraction of the way from a to b where the edge meets the line: distances -1 and 3 give
      // 0.25.
      const float t = da / (da - db);
      out.push_back({a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t});
    }
  }
  poly.swap(out);
}

Polygon quadPolygon(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi) {
  // uv y runs down the picture: the top edge has the smaller v.
  return {{{lo.x, lo.y}, {uvLo.x, uvHi.y}},
          {{hi.x, lo.y}, {uvHi.x, uvHi.y}},
          {{hi.x, hi.y}, {uvHi.x, uvLo.y}},
          {{lo.x, hi.y}, {uvLo.x, uvLo.y}}};
}

glm::vec2 direction(float degrees) {
  const float r = glm::radians(degrees);
  return {std::cos(r), std::sin(r)};
}

}  // namespace

void Image::setFillAmount(float amount) {
  // NaN would pass through std::clamp unchanged, so it is turned into an empty fill first.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::draw(UiDrawContext& ctx, const UiPlacement& where) {
  SpriteCache& cache = ctx.ui.sprites();
  Sprite* s = sprite.get();
  const bool made = !s && (cornerRadius > 0.0f || softEdge > 0.0f);
  if (made) {
    // The sprite is chosen by the soft share of the border: radius 30 with soft edge 10 asks for
    // 0.25.
    s = cache.rounded(softEdge / (cornerRadius + softEdge)).get();
  } else if (!s) {
    s = cache.white().get();
  }
  Texture2D* tex = s->texture();
  if (!tex) {  // a picture that cannot be read shows as its plain colour
    s = cache.white().get();
    tex = s->texture();
    if (!tex) return;
  }
  const glm::vec2 texSize{static_cast<float>(std::max(tex->width(), 1)),
                          static_cast<float>(std::max(tex->height(), 1))};

  UiRect r = where.local;
  if (r.empty()) return;
  if (preserveAspect && type == ImageType::Simple && !made) {
    const float aspect = texSize.x / texSize.y;
    glm::vec2 size = r.size();
    // Shrinks the side that is too long: a square picture in a 200 x 100 rectangle becomes 100 x
    // 100, centred.
    if (size.x / size.y > aspect)
      size.x = size.y * aspect;
    else
      size.y = size.x / aspect;
    const glm::vec2 c = r.centre();
    r = {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
  }

  // The pieces: one quad, or nine slices.
  std::vector<Polygon> pieces;
  const bool sliced = made || (s->hasBorder() && type != ImageType::Simple);
  if (sliced) {
    // Border order is left, bottom, right, top. These are the sizes on the canvas; tb below holds
    // the same borders in texture pixels.
    glm::vec4 b = made ? glm::vec4(cornerRadius + softEdge) : s->border / std::max(s->pixelsPerUnit, 1e-4f);
    // Borders wider than the rectangle shrink together, keeping their proportions.
    const float fitX = (b.x + b.z) > r.width ? r.width / (b.x + b.z) : 1.0f;
    const float fitY = (b.y + b.w) > r.height ? r.height / (b.y + b.w) : 1.0f;
    // For example, borders of 60 and 60 in a width of 90 are scaled by 0.75 to 45 each, leaving no
    // middle column.
    b.x *= fitX, b.z *= fitX, b.y *= fitY, b.w *= fitY;
    const glm::vec4 tb = made ? glm::vec4(static_cast<float>(SpriteCache::kRoundBorder)) : s->border;
    const float xs[4] = {r.x, r.x + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.y, r.y + b.y, r.yMax() - b.w, r.yMax()};
    const float us[4] = {0.0f, tb.x / texSize.x, 1.0f - tb.z / texSize.x, 1.0f};
    // v runs from the top of the picture.
    const float vs[4] = {1.0f, 1.0f - tb.y / texSize.y, tb.w / texSize.y, 0.0f};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        // Skips columns and rows without extent, such as the middle when the borders meet or a
        // side that has no border.
        if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
        pieces.push_back(quadPolygon({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}));
      }
    }
  } else {
    pieces.push_back(quadPolygon(r.min(), r.max(), {0.0f, 0.0f}, {1.0f, 1.0f}));
  }

  // The fill keeps part of every piece.
  std::vector<Polygon> shown;
  // drawnFill, when set, overrides the stored amount; it has not passed through setFillAmount, so
  // it is held to the range here.
  const float fill = drawnFill ? (std::isnan(*drawnFill) ? 0.0f : std::clamp(*drawnFill, 0.0f, 1.0f)) : fillAmount_;
  if (type != ImageType::Filled || fill >= 1.0f) {
    shown = std::move(pieces);
  } else if (fill > 0.0f) {
    const float f = fill;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
      for (Polygon& p : pieces) {
        if (fillMethod == FillMethod::Horizontal) {
          // Origin 1 fills from the far edge. Negating both normal and limit turns the test into x
          // >= limit: at x 0, width 200 and fill 0.25, the part from 150 on stays.
          if (fillOrigin == 1)
            clip(p, {-1.0f, 0.0f}, -(r.xMax() - f * r.width));
          else
            clip(p, {1.0f, 0.0f}, r.x + f * r.width);
        } else {
          if (fillOrigin == 1)
            clip(p, {0.0f, -1.0f}, -(r.yMax() - f * r.height));
          else
            clip(p, {0.0f, 1.0f}, r.y + f * r.height);
        }
        // A piece wholly outside the fill comes back with too few corners to have any area.
        if (p.size() >= 3) shown.push_back(std::move(p));
      }
    } else {
      // A pie from the origin's direction, cut into sectors of at most 90 degrees (each convex).
      static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
      // Angles grow counter-clockwise from the right, so origins 0 to 3 mean bottom, right, top
      // and left.
      const float start = kStart[std::clamp(fillOrigin, 0, 3)];
      const float sweep = f * 360.0f;
      // The sectors below always run counter-clockwise, so a clockwise fill begins at its far end:
      // origin 2 with fill 0.25 covers 0 to 90 degrees, the upper right quarter.
      const float from = fillClockwise ? start - sweep : start;
      const glm::vec2 c = r.centre();
      // The small margin keeps rounding from adding a sliver of a sector at the end.
      for (float a0 = from; a0 < from + sweep - 1e-3f; a0 += 90.0f) {
        const float a1 = std::min(a0 + 90.0f, from + sweep);
        const glm::vec2 d0 = direction(a0);
        const glm::vec2 d1 = direction(a1);
        const glm::vec2 n0{d0.y, -d0.x};  // keeps the side counter-clockwise of d0
        const glm::vec2 n1{-d1.y, d1.x};  // keeps the side clockwise of d1
        for (const Polygon& piece : pieces) {
          // Cut a copy, since the following sectors need the whole piece again.
          Polygon p = piece;
          // Taking the limit from the centre puts the cutting line through it.
          clip(p, n0, glm::dot(n0, c));
          clip(p, n1, glm::dot(n1, c));
          if (p.size() >= 3) shown.push_back(std::move(p));
        }
      }
    }
  }
  if (shown.empty()) return;

  const std::uint32_t packed = packPremultiplied(ctx.shade(color));
  // The top byte is the alpha; a fully transparent image queues nothing.
  if ((packed >> 24) == 0) return;
  ctx.batch.setTexture(tex);
  for (const Polygon& p : shown) {
    if (p.size() < 3) continue;
    // A fan around the first corner covers the polygon only because every piece is convex and
    // clipping keeps it so; five corners give three triangles.
    UiVertex v0{ctx.toScreen(where.toWorld(p[0].p)), p[0].uv, packed};
    for (size_t i = 1; i + 1 < p.size(); ++i) {
      const UiVertex v1{ctx.toScreen(where.toWorld(p[i].p)), p[i].uv, packed};
      const UiVertex v2{ctx.toScreen(where.toWorld(p[i + 1].p)), p[i + 1].uv, packed};
      ctx.batch.triangle(v0, v1, v2);
    }
  }
}

}  // namespace tp
