#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_library.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_batch.h"
#include "engine/ui/ui_system.h"

namespace tp {

TextSettings Text::settingsFor(glm::vec2 box, float scale) const {
  TextSettings s;
  s.text = text;
  s.fontSize = fontSize;
  s.bold = bold;
  s.richText = richText;
  s.alignment = alignment;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  s.bestFit = bestFit;
  s.bestFitMinSize = bestFitMinSize;
  s.overflow = overflow;
  s.box = box;
  s.pixelScale = scale;
  return s;
}

// Compares every setting, so a field changed directly on the label needs no dirty flag. The
// reference returned points at the single cached layout: the next call with other settings
// overwrites it, so use it before asking for another.
const TextLayout& Text::layoutFor(const TextSettings& s) const {
  if (hasCache_ && s == cachedSettings_) return cached_;
  cached_ = layoutText(runtime().system<UiSystem>().fonts(), s);
  cachedSettings_ = s;
  hasCache_ = true;
  return cached_;
}

namespace {
// A label scaled by its object (a card popping in, a pulsing counter) is laid
// out and rendered at the nearest step of a quarter octave and its glyphs
// drawn scaled from there: the few frames of a scale animation then reuse the
// same glyphs instead of rendering every glyph at a new size each frame.
float layoutScale(float transformScale) {
  const float s = std::abs(transformScale);
  if (std::abs(s - 1.0f) < 1e-4f || s <= 0.0f) return s;
  return std::exp2(std::round(std::log2(s) * 4.0f) / 4.0f);
}
}  // namespace

float Text::pixelScale() const {
  const UiPlacement p = RectTransform::placementOf(*gameObject());
  const RectTransform* rt = rectTransform();
  const Canvas* canvas = rt ? rt->canvas() : nullptr;
  const CanvasMapping m =
      canvas ? canvas->mapping()
             : Canvas::mappingFor(Canvas::kReferenceSize, runtime().screenWidth(), runtime().screenHeight());
  return m.scale * layoutScale(p.scale.y);
}

const TextLayout& Text::layout() const {
  const UiPlacement p = RectTransform::placementOf(*gameObject());
  return layoutFor(settingsFor(p.local.size(), pixelScale()));
}

float Text::preferredWidth() const {
  const UiPlacement p = RectTransform::placementOf(*gameObject());
  TextSettings s = settingsFor({0.0f, p.local.height}, pixelScale());
  s.wrap = false;
  s.bestFit = false;
  // Calls layoutText() directly, so that measuring does not push the drawn layout out of the
  // cache.
  const TextLayout l = layoutText(runtime().system<UiSystem>().fonts(), s);
  return l.size.x / s.pixelScale;
}

float Text::preferredHeight() const {
  const UiPlacement p = RectTransform::placementOf(*gameObject());
  TextSettings s = settingsFor(p.local.size(), pixelScale());
  s.bestFit = false;
  const TextLayout l = layoutText(runtime().system<UiSystem>().fonts(), s);
  return l.size.y / s.pixelScale;
}

UiRect Text::caretRect(int index) const {
  const UiPlacement p = RectTransform::placementOf(*gameObject());
  const TextLayout& l = layoutFor(settingsFor(p.local.size(), pixelScale()));
  // layoutFor() has just made cachedSettings_ equal to the settings asked for, so this is the
  // scale of the layout in hand. The floor keeps the divisions below from dividing by zero.
  const float ps = std::max(cachedSettings_.pixelScale, 1e-4f);
  if (l.lines.empty() || l.carets.empty()) {
    // No fonts: a caret of the font's height at the aligned edge.
    return {p.local.x, p.local.yMax() - fontSize * 1.2f, 0.0f, fontSize * 1.2f};
  }
  const CaretStop c = l.carets[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(l.carets.size()) - 1))];
  const TextLine& line = l.lines[static_cast<size_t>(std::clamp(c.line, 0, static_cast<int>(l.lines.size()) - 1))];
  const float x = p.local.x + c.x / ps;
  // Flips from y down in pixels to y up in reference pixels: with ps = 2, a line top of 30 lies 15
  // below the rectangle's top.
  const float top = p.local.yMax() - line.top / ps;
  return {x, top - line.height / ps, 0.0f, line.height / ps};
}

int Text::caretIndexAt(glm::vec2 localPoint) const {
  const UiPlacement p = RectTransform::placementOf(*gameObject());
  const TextLayout& l = layoutFor(settingsFor(p.local.size(), pixelScale()));
  const float ps = std::max(cachedSettings_.pixelScale, 1e-4f);
  if (l.lines.empty()) return 0;
  // The line under the point (or the nearest), then the nearest place on it.
  const float y = (p.local.yMax() - localPoint.y) * ps;
  int line = 0;
  for (size_t i = 0; i < l.lines.size(); ++i) {
    if (y >= l.lines[i].top) line = static_cast<int>(i);
  }
  const float x = (localPoint.x - p.local.x) * ps;
  int best = 0;
  float bestDist = 1e30f;
  for (size_t i = 0; i < l.carets.size(); ++i) {
    // The place after a wrapped line's last character belongs to the next line, so a press far to
    // the right of a wrapped line gives the place before its last character. On equal distances
    // the lowest index wins.
    if (l.carets[i].line != line) continue;
    const float d = std::abs(l.carets[i].x - x);
    if (d < bestDist) bestDist = d, best = static_cast<int>(i);
  }
  return best;
}


void Text::draw(UiDrawContext& ctx, const UiPlacement& where) {
  if (text.empty()) return;
  const float ps = ctx.pixelScale * layoutScale(where.scale.y);
  if (ps <= 0.0f) return;
  const TextLayout& l = layoutFor(settingsFor(where.local.size(), ps));
  if (l.glyphs.empty()) return;
  GlyphAtlas& atlas = ctx.ui.glyphAtlas();
  const auto flush = [&ctx] { ctx.batch.flush(); };
  // Screen pixels per layout pixel: 1 unless a button's press feedback or a
  // scale between the layout's steps scales the label.
  const glm::vec2 k = ctx.scale / ctx.pixelScale * (std::abs(where.scale.y) * ctx.pixelScale / ps);
  const bool snap = ctx.pixelExact() && where.scale == glm::vec2(1.0f);
  const glm::vec2 topLeft{where.local.x, where.local.yMax()};

  const auto drawPass = [&](glm::vec2 shift, const glm::vec4* overrideColor) {
    for (const PlacedGlyph& g : l.glyphs) {
      const GlyphAtlas::Glyph& a = atlas.get(g.face, g.pixelSize, g.cp, flush);
      if (a.size.x == 0) continue;
      glm::vec2 pen = ctx.toScreen(where.toWorld(topLeft + glm::vec2(g.pen.x, -g.pen.y) / ps + shift));
      if (snap) pen = glm::round(pen);
      glm::vec4 c =
          overrideColor ? *overrideColor : (g.ownColor ? glm::vec4(glm::vec3(g.color), g.color.a * color.a) : color);
      const std::uint32_t packed = packPremultiplied(ctx.shade(c));
      if ((packed >> 24) == 0) continue;
      const float left = pen.x + static_cast<float>(a.offset.x) * k.x;
      const float top = pen.y - static_cast<float>(a.offset.y) * k.y;
      const float right = left + static_cast<float>(a.size.x) * k.x;
      const float bottom = top - static_cast<float>(a.size.y) * k.y;
      const glm::vec2 p[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
      const glm::vec2 uv[4] = {{a.uv.x, a.uv.w}, {a.uv.z, a.uv.w}, {a.uv.z, a.uv.y}, {a.uv.x, a.uv.y}};
      // The atlas may have started over inside get(); bind whatever it holds now.
      ctx.batch.setTexture(&atlas.texture());
      ctx.batch.quad(p, uv, packed);
    }
  };
  if (shadowColor.a > 0.0f) {
    const glm::vec4 sc{glm::vec3(shadowColor), shadowColor.a * color.a};
    drawPass(shadowOffset / glm::max(glm::abs(where.scale), glm::vec2(1e-4f)), &sc);
  }
  drawPass(glm::vec2(0.0f), nullptr);
}

}  // namespace tp
