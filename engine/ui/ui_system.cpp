/*
 * Runs the UI of one runtime: it draws the canvases' object trees, finds the element under a
 * pointer and keeps track of focus and cards. Drawing goes by canvas order, then parent before
 * children; hit testing walks the same trees backwards, so what is drawn last is hit first. Both
 * work out placements from the root down, arranging each object's children on the way. The GL
 * objects are made by the first render that has a canvas, and the sprite textures are uploaded
 * either when a scene is built or, before anything has been drawn, in small portions after each
 * frame.
 */
#include "engine/ui/ui_system.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/runtime/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/card.h"
#include "engine/ui/draw_group.h"
#include "engine/ui/font_library.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_batch.h"

namespace tp {

// [SECTION] parts of an element

namespace {

// The UI components of one object, sorted out in one pass over its components.
struct Parts {
  // Borrowed pointers, good only while the object keeps its components. The fixed array spares an
  // allocation for every object visited.
  Graphic* graphics[4] = {nullptr, nullptr, nullptr, nullptr};
  int graphicCount = 0;
  Button* button = nullptr;
  const DrawGroup* group = nullptr;
  InputField* field = nullptr;
  const ScrollRect* scroll = nullptr;
  bool clips = false;
};

Parts partsOf(const GameObject& go) {
  Parts parts;
  for (const auto& owned : go.components()) {
    Component* c = owned.get();
    // A disabled component counts as absent, so a disabled mask does not clip and a disabled group
    // does not fade.
    if (!c->enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c)) {
      // Graphics past the fourth are neither drawn nor hit.
      if (parts.graphicCount < 4) parts.graphics[parts.graphicCount++] = g;
    } else if (auto* b = dynamic_cast<Button*>(c)) {
      parts.button = b;
    } else if (auto* dg = dynamic_cast<DrawGroup*>(c)) {
      parts.group = dg;
    } else if (auto* f = dynamic_cast<InputField*>(c)) {
      parts.field = f;
      parts.clips = true;
    } else if (auto* sr = dynamic_cast<ScrollRect*>(c)) {
      parts.scroll = sr;
      parts.clips = true;
    } else if (dynamic_cast<RectMask*>(c)) {
      parts.clips = true;
    }
  }
  return parts;
}

UiClip toClip(const UiRect& screen) {
  // Rounds the edges, not the width, so rectangles that share an edge still meet on the same
  // pixel. With x = 10.4 and width 20.3 the edges become 10 and 31, 21 pixels wide; rounding the
  // width would end it at 30.
  const int x0 = static_cast<int>(std::lround(screen.x));
  const int y0 = static_cast<int>(std::lround(screen.y));
  const int x1 = static_cast<int>(std::lround(screen.xMax()));
  const int y1 = static_cast<int>(std::lround(screen.yMax()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

UiRect screenRectOf(const UiDrawContext& ctx, const UiRect& canvasRect) {
  const glm::vec2 a = ctx.toScreen(canvasRect.min());
  const glm::vec2 b = ctx.toScreen(canvasRect.max());
  // The corners are sorted again in case the context's scale flips them.
  return UiRect::fromMinMax(glm::min(a, b), glm::max(a, b));
}

}  // namespace

// The batch and the atlas live and die together, so the batch's stale() answers for both.
struct UiSystem::Gl {
  explicit Gl(FontLibrary& fonts) : atlas(fonts) {}
  UiBatch batch;
  GlyphAtlas atlas;
};

// [SECTION] set-up

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {
  // Gives an empty string when SDL's video part is not running or the clipboard holds no text. SDL
  // hands over a buffer that must go back through SDL_free.
  clipboardReader = [] {
    std::string out;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return out;
    if (char* text = SDL_GetClipboardText()) {
      out = text;
      SDL_free(text);
    }
    return out;
  };
}

// Defaulted here because Gl is a complete type only in this file.
UiSystem::~UiSystem() = default;

SpriteCache& UiSystem::currentSprites() {
  return Runtime::current().system<UiSystem>().sprites();
}

Card* UiSystem::currentTopCard() {
  Runtime* rt = Runtime::currentOrNull();
  // Null both without a runtime and without a UI system, so callers need no check of their own
  // first.
  const UiSystem* ui = rt ? rt->findSystem<UiSystem>() : nullptr;
  return ui ? ui->topCard() : nullptr;
}

bool UiSystem::currentlyTyping() {
  Runtime* rt = Runtime::currentOrNull();
  const UiSystem* ui = rt ? rt->findSystem<UiSystem>() : nullptr;
  return ui && ui->focusedField();
}

FontLibrary& UiSystem::fonts() {
  if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
  return *fonts_;
}

GlyphAtlas& UiSystem::glyphAtlas() {
  if (!gl_) throw std::logic_error("the glyph atlas exists only while the UI draws");
  return gl_->atlas;
}

bool UiSystem::ensureGl() {
  // After a lost context the batch and the glyph atlas are made anew.
  if (gl_ && gl_->batch.stale()) gl_.reset();
  if (gl_) return true;
  // A failure is remembered because render asks every frame and would otherwise try, fail and log
  // each time.
  if (glFailed_) return false;
  try {
    gl_ = std::make_unique<Gl>(fonts());
  } catch (const std::exception& e) {
    Debug::logError(std::string("The UI cannot draw: ") + e.what());
    glFailed_ = true;
  }
  return gl_ != nullptr;
}

void UiSystem::add(Canvas& canvas) {
  // Adding a canvas twice has no effect, so it is never drawn twice. Only the pointer is kept: a
  // canvas must be removed before it is destroyed.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::remove(Canvas& canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

std::vector<Canvas*> UiSystem::canvasesInOrder() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_) {
    // A canvas belongs on a root object; one further down is part of its parent's drawing.
    if (!c->transform().parent() && !c->gameObject()->isDestroying()) out.push_back(c);
  }
  // Stable, so canvases of equal order stay in the order they were added: A, B, C with orders 0,
  // 5, 0 come out as A, C, B.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

// [SECTION] focus

InputField* UiSystem::focusedField() const {
  return focused_.get();
}

void UiSystem::setFocus(InputField* field) {
  InputField* previous = focused_.get();
  // The new field is stored before the old one is deactivated. Should deactivating lead to
  // releaseFocus for the old field, it no longer matches and cannot clear the new focus.
  focused_ = field;
  if (previous && previous != field) previous->deactivate();
}

void UiSystem::releaseFocus(InputField* field) {
  // A late call from a field that has already lost the focus changes nothing.
  if (focused_.get() == field) focused_ = nullptr;
}

// [SECTION] cards

namespace {

// Walks the shown objects under `object` in drawing order.
template <class Visit>
void walkShown(GameObject& object, const Visit& visit) {
  // The starting object is visited unchecked, so callers test the root's activeInHierarchy first.
  // Below it, a hidden child cuts off its whole subtree.
  visit(object);
  for (Transform* t : object.transform().children()) {
    GameObject& child = *t->gameObject();
    if (child.activeSelf() && !child.isDestroying()) walkShown(child, visit);
  }
}

}  // namespace

void UiSystem::cardChanged() {
  // Each change starts the pause afresh from now, on the same unscaled clock that holdsPresses
  // reads.
  pressesHeldUntil_ = runtime_.time().unscaledTime + static_cast<double>(Card::kPressPause);
}

bool UiSystem::holdsPresses() const {
  // The cheap time check comes first and spares the walk over all objects.
  if (runtime_.time().unscaledTime < pressesHeldUntil_) return true;
  bool settling = false;
  for (Canvas* canvas : canvasesInOrder()) {
    GameObject& root = *canvas->gameObject();
    // Once something is found to be settling, the remaining canvases are skipped.
    if (settling || !root.activeInHierarchy()) continue;
    walkShown(root, [&](GameObject& go) {
      for (const auto& owned : go.components()) {
        const auto* part = dynamic_cast<const Settling*>(owned.get());
        if (part && owned->enabled() && part->settling()) settling = true;
      }
    });
  }
  return settling;
}

Card* UiSystem::topCard() const {
  Card* top = nullptr;
  for (Canvas* canvas : canvasesInOrder()) {
    GameObject& root = *canvas->gameObject();
    if (!root.activeInHierarchy()) continue;
    walkShown(root, [&](GameObject& go) {
      // Every later match replaces the earlier one, so the result is the card drawn last. A card
      // nested in another therefore wins over the outer one.
      if (Card* card = go.getComponent<Card>(); card && card->enabled()) top = card;
    });
  }
  return top;
}

// [SECTION] pointer

GameObject* UiSystem::hitObject(GameObject& object, const UiPlacement& where, glm::vec2 point,
                                const std::optional<UiRect>& clip) const {
  const Parts parts = partsOf(object);
  std::optional<UiRect> childClip = clip;
  // Clips here are in canvas units, like `point`; drawObject keeps its clips in screen pixels.
  if (parts.clips) childClip = clip ? clip->intersect(where.world()) : where.world();
  if (!childClip || childClip->contains(point)) {
    // Arranged here as well as in drawObject, so that the placements tested follow the layout even
    // if nothing has been drawn since it changed.
    LayoutGroup::arrangeChildrenOf(object, where.local);
    // Hit tests and drawing never change the hierarchy, so the children are walked in place.
    const std::vector<Transform*>& children = object.transform().children();
    // Last child first, and children before the object's own graphics: the reverse of the drawing
    // order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      GameObject& child = *(*it)->gameObject();
      if (!child.activeSelf() || child.isDestroying()) continue;
      if (GameObject* hit = hitObject(child, RectTransform::placeChild(where, child), point, childClip)) return hit;
    }
  }
  // The object's own graphics answer only to the clip handed down; its own mask limits just its
  // children, as in drawing.
  if (clip && !clip->contains(point)) return nullptr;
  for (int i = parts.graphicCount - 1; i >= 0; --i) {
    const Graphic* g = parts.graphics[i];
    if (g->raycastTarget && g->hitTest(where, point)) return &object;
  }
  return nullptr;
}

GameObject* UiSystem::handlerFor(GameObject* hit) {
  // Climbs to the nearest object with an active handler, so a hit on a picture inside a button
  // yields the button.
  for (Transform* t = &hit->transform(); t; t = t->parent()) {
    for (const auto& owned : t->gameObject()->components()) {
      if (dynamic_cast<PointerHandler*>(owned.get()) && owned->isActiveAndEnabled()) return t->gameObject();
    }
  }
  return hit;  // taken all the same: the UI covers the world here
}

GameObject* UiSystem::elementAt(glm::vec2 screenPoint) const {
  const std::vector<Canvas*> order = canvasesInOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Canvas* canvas = *it;
    const CanvasMapping m = canvas->mapping();
    // Converted anew for each canvas, since each has its own mapping.
    const glm::vec2 p = m.toCanvas(screenPoint);
    const UiPlacement root = RectTransform::rootPlacement(*canvas->gameObject());
    if (GameObject* hit = hitObject(*canvas->gameObject(), root, p, root.world())) return hit;
  }
  return nullptr;
}

GameObject* UiSystem::raycast(glm::vec2 screenPoint) const {
  GameObject* hit = elementAt(screenPoint);
  return hit ? handlerFor(hit) : nullptr;
}

GameObject* UiSystem::pickPointer(glm::vec2 screenPoint) {
  GameObject* target = raycast(screenPoint);
  if (InputField* field = focused_.get()) {
    GameObject* own = field->gameObject();
    // A press on the field or anything inside it keeps the focus. Any other target, or none at
    // all, ends the typing; raycast alone leaves the focus as it is.
    const bool onField = target && (target == own || target->transform().isChildOf(&own->transform()));
    if (!onField) field->deactivate();
  }
  return target;
}

glm::vec2 UiSystem::screenPointOf(const GameObject& element) const {
  const Transform* root = &element.transform();
  while (root->parent()) root = root->parent();
  const Canvas* canvas = root->gameObject()->getComponent<Canvas>();
  // Without a canvas on the root object, the mapping of the reference size stands in, as in
  // Text::pixelScale.
  const CanvasMapping m =
      canvas ? canvas->mapping()
             : Canvas::mappingFor(Canvas::kReferenceSize, runtime_.screenWidth(), runtime_.screenHeight());
  return m.toScreen(RectTransform::placementOf(element).world().centre());
}

// [SECTION] drawing

namespace {

// What the context draws from here on grows by k around the centre of the
// element's rectangle.
void scaleAround(UiDrawContext& ctx, const UiPlacement& where, float k) {
  if (k == 1.0f) return;
  // The offset makes up for the changed scale so that c stays put. With offset 0, scale 2, c = 100
  // and k = 0.9, the offset becomes 20 and the scale 1.8, and the centre remains at 20 + 180 =
  // 200.
  const glm::vec2 c = where.world().centre();
  ctx.offset += ctx.scale * c * (1.0f - k);
  ctx.scale *= k;
}

}  // namespace

void UiSystem::drawObject(GameObject& object, const UiPlacement& where, const UiDrawContext& parentCtx,
                          const std::optional<UiRect>& clip, const CanvasMapping& mapping, bool listItems) {
  const Parts parts = partsOf(object);
  // Works on a copy, so tint and scale reach everything below this object but not its siblings.
  UiDrawContext ctx = parentCtx;
  if (parts.button) {
    ctx.tint *= parts.button->visualTint();
    // The stronger value wins, so nested buttons do not add up their greying.
    ctx.desaturate = std::max(ctx.desaturate, parts.button->visualDesaturate());
    // Press feedback shrinks the button around its centre.
    scaleAround(ctx, where, parts.button->visualScale());
  }
  if (parts.group) {
    // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 shows at 0.25. At 0 the
    // whole subtree is skipped.
    ctx.tint.a *= std::clamp(parts.group->alpha, 0.0f, 1.0f);
    if (ctx.tint.a <= 0.0f) return;
    scaleAround(ctx, where, std::max(parts.group->scale, 0.0f));
  }
  UiBatch& batch = gl_->batch;
  if (parts.graphicCount > 0) {
    // Set again for every object with graphics, because an earlier sibling's subtree may have left
    // a narrower clip behind.
    batch.setClip(clip ? std::optional<UiClip>(toClip(*clip)) : std::nullopt);
    for (int i = 0; i < parts.graphicCount; ++i) {
      if (ctx.tint.a <= 0.0f) break;
      parts.graphics[i]->draw(ctx, where);
      ++stats_.graphics;
    }
  }
  std::optional<UiRect> childClip = clip;
  if (parts.clips) {
    // Uses the context after press feedback and group scale, so a mask shrinks together with what
    // it holds.
    const UiRect own = screenRectOf(ctx, where.world());
    childClip = clip ? clip->intersect(own) : own;
  }
  // With nothing visible inside, the children and the caret are left out altogether.
  if (childClip && childClip->empty()) return;
  LayoutGroup::arrangeChildrenOf(object, where.local);
  const GameObject* content = parts.scroll && parts.scroll->content ? parts.scroll->content->gameObject() : nullptr;
  for (Transform* t : object.transform().children()) {
    GameObject& child = *t->gameObject();
    if (!child.activeSelf() || child.isDestroying()) continue;
    const UiPlacement placement = RectTransform::placeChild(where, child);
    // A list's items wholly outside its viewport are skipped with all they hold,
    // so their pictures are neither drawn nor made.
    if (listItems && childClip && screenRectOf(ctx, placement.world()).intersect(*childClip).empty()) {
      ++stats_.culled;
      continue;
    }
    // Only the scroll rectangle's content object gets listItems set, so culling applies to that
    // object's direct children and no deeper. The content must itself be a direct child of the
    // scrolling object for this to take effect.
    drawObject(child, placement, ctx, childClip, mapping, &child == content);
  }
  if (parts.field) {
    // Set again because the children may have changed it. The caret comes after them so that it
    // lies on top of the text.
    batch.setClip(childClip ? std::optional<UiClip>(toClip(*childClip)) : std::nullopt);
    parts.field->drawCaret(ctx);
  }
}

void UiSystem::sceneUnloading() {
  // Has to run before the new scene's first load, or those sprites would be stamped with the old
  // scene's number.
  sprites_.beginScene();
}

void UiSystem::sceneBuilt() {
  // What the new scene asked for stays; the last scene's pictures go.
  sprites_.releaseUnused();
  // Textures cannot be made without a current context.
  if (!SDL_GL_GetCurrentContext()) return;
  // Before the first drawn frame the uploads are put off, so they do not delay it; afterDrawing
  // then works through them. Later scenes upload everything at once.
  if (!drawn_) {
    uploadsPending_ = true;
    return;
  }
  const std::uint64_t start = SDL_GetPerformanceCounter();
  const int uploaded = sprites_.uploadAll();
  if (uploaded > 0) {
    const double ms = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    Debug::log("UI: " + std::to_string(uploaded) + " textures uploaded with the scene in " +
               std::to_string(static_cast<int>(std::lround(ms))) + " ms");
  }
}

void UiSystem::render() {
  stats_ = {};
  ++Sprite::renderCount;
  const std::vector<Canvas*> order = canvasesInOrder();
  // afterDrawing runs on this path too, so put-off uploads go on even while there is nothing to
  // draw.
  if (order.empty() || !ensureGl()) {
    afterDrawing();
    return;
  }
  // The atlas and the batch count from their creation, so the frame's share is the difference
  // between before and after.
  const int rendered = gl_->atlas.rendered();
  UiBatch& batch = gl_->batch;
  const int uploads = batch.uploads();
  batch.begin(runtime_.screenWidth(), runtime_.screenHeight());
  for (Canvas* canvas : order) {
    GameObject& root = *canvas->gameObject();
    if (!root.activeInHierarchy()) continue;
    const CanvasMapping m = canvas->mapping();
    UiDrawContext ctx{batch, *this};
    ctx.offset = m.centre;
    ctx.scale = glm::vec2(m.scale);
    ctx.pixelScale = m.scale;
    ctx.time = runtime_.time().unscaledTime;
    const UiPlacement placement = RectTransform::rootPlacement(root);
    // Nothing of a canvas draws outside its 9:16 area.
    const UiRect area = screenRectOf(ctx, placement.world());
    try {
      drawObject(root, placement, ctx, area, m);
    } catch (const std::exception& e) {
      // A failure costs only the rest of this canvas: what it had queued is still drawn, the other
      // canvases follow, and batch.end() still runs.
      Debug::logError("Drawing the canvas " + root.name() + " failed: " + e.what());
    }
    ++stats_.canvases;
  }
  batch.end();
  // Read after end(), because the queued triangles are drawn and counted there.
  stats_.drawCalls = batch.drawCalls();
  stats_.triangles = batch.triangles();
  stats_.uploaded = batch.uploads() != uploads;
  stats_.glyphsRendered = gl_->atlas.rendered() - rendered;
  afterDrawing();
}

void UiSystem::afterDrawing() {
  if (!SDL_GL_GetCurrentContext()) return;
  // From here on sceneBuilt uploads directly. Uploads still pending continue until a call makes no
  // texture.
  drawn_ = true;
  // The launch scene's other pictures, a few a frame after its first.
  if (uploadsPending_ && sprites_.uploadSome(kUploadsAFrame) == 0) uploadsPending_ = false;
}

}  // namespace tp
