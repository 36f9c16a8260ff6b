/*
 * Reads the live scene afresh on each call and keeps no state between calls. Element placement is
 * measured from the canvas centre with y up, and is converted here to top-left, y-down canvas
 * coordinates or to screen points. The label and button searches share one walk: canvases in the
 * UI system's order, each parent before its children, with hidden labels filtered out.
 * pressPointOf() draws on most of the rest: it finds a screen point, asks the UI what takes a
 * press there, and turns to the physics world only when the UI takes nothing.
 */
#include "engine/script/scene_probe.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/gfx/camera.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/component.h"
#include "engine/runtime/runtime.h"
#include "engine/script/object_path.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace tp {

namespace {

// Both directions count: a press may land on a child of the target, or on a parent that takes
// presses for it.
bool related(const GameObject& a, const GameObject& b) {
  return &a == &b || a.transform().isChildOf(&b.transform()) || b.transform().isChildOf(&a.transform());
}

std::string describePoint(glm::vec2 p) {
  return fmt::format("({0:.0f}, {1:.0f})", p.x, p.y);
}

// Only the topmost ancestor is asked for a canvas. An object under a root without one is treated
// as a 3D object throughout, even if a canvas sits somewhere in between.
const Canvas* rootCanvas(const GameObject& object) {
  const Transform* t = &object.transform();
  while (t->parent()) t = t->parent();
  return t->gameObject()->getComponent<Canvas>();
}

// A disabled component is skipped, so switching a mask off lets its children show outside it
// again.
bool clipsChildren(const GameObject& go) {
  for (const auto& c : go.components()) {
    if (!c->enabled()) continue;
    if (dynamic_cast<const ScrollRect*>(c.get()) || dynamic_cast<const RectMask*>(c.get()) ||
        dynamic_cast<const InputField*>(c.get())) {
      return true;
    }
  }
  return false;
}

// The part of the element's rectangle that can show: inside the canvas area
// and every clipping parent; reference pixels from the canvas centre.
UiRect shownRect(const GameObject& object, const Canvas& canvas) {
  // Placement has its origin at the canvas centre, so a 1080 x 1920 canvas spans (-540, -960) to
  // (540, 960).
  const glm::vec2 half = canvas.referenceResolution * 0.5f;
  UiRect r = RectTransform::placementOf(object).world().intersect(UiRect::fromMinMax(-half, half));
  // Starts at the parent, because an element's own mask clips its children and not itself.
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    if (clipsChildren(*t->gameObject())) r = r.intersect(RectTransform::placementOf(*t->gameObject()).world());
  }
  return r;
}

// Parents come before children and siblings keep their order, so a later entry is drawn over an
// earlier one. Checking activeSelf is enough here: the caller has checked the root, and an
// inactive child drops its whole subtree.
void collectDrawOrder(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* t : go.transform().children()) {
    GameObject& child = *t->gameObject();
    if (child.activeSelf() && !child.isDestroying()) collectDrawOrder(child, out);
  }
}

}  // namespace

std::string SceneProbe::shownText(const Text& label) {
  // Without rich text, tags are ordinary characters that the player sees, so the text is returned
  // untouched.
  if (!label.richText) return label.text;
  std::string out;
  for (const TextRun& run : parseRichText(label.text, label.fontSize, label.bold)) out += run.text;
  return out;
}

bool SceneProbe::isUiElement(const GameObject& object) {
  return rootCanvas(object) != nullptr;
}

bool SceneProbe::takesPresses(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (dynamic_cast<const PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
  }
  return false;
}

bool SceneProbe::uiVisible(const GameObject& object) {
  if (!object.activeInHierarchy() || object.isDestroying()) return false;
  const Canvas* canvas = rootCanvas(object);
  if (!canvas || !canvas->isActiveAndEnabled()) return false;
  // Empty when the element lies wholly outside the canvas or is scrolled out of its list.
  if (shownRect(object, *canvas).empty()) return false;
  bool hasGraphic = false;
  for (const auto& c : object.components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (!g) continue;
    hasGraphic = true;
    if (g->enabled() && g->color.a > 0.001f) return true;
  }
  // Reached with graphics only when each of them is disabled or transparent, which means hidden.
  // An element without graphics is a container and counts as visible.
  return !hasGraphic;
}

std::optional<bool> SceneProbe::worldVisible(const GameObject& object) {
  const std::vector<MeshRenderer*> renderers = object.getComponents<MeshRenderer>();
  // Looks at the object's own renderers, not its children's. "No renderer" stays distinct from
  // "not visible", so a caller can leave the answer out.
  if (renderers.empty()) return std::nullopt;
  if (!object.activeInHierarchy() || object.isDestroying()) return false;
  const Camera* cam = Camera::main();
  if (!cam) return false;
  const glm::vec4 view = cam->pixelRect();
  for (MeshRenderer* r : renderers) {
    if (!r->enabled() || !r->mesh || r->tint.a <= 0.001f || r->dissolve >= 1.0f) continue;
    // Only the centre of the bounds is tested, so a large object whose edge alone reaches into
    // view counts as not visible. Other objects in front of it are not considered.
    const glm::vec3 s = cam->WorldToScreenPoint(r->worldBounds().centre());
    if (s.z > cam->nearClipPlane && s.x >= view.x && s.y >= view.y && s.x <= view.x + view.z &&
        s.y <= view.y + view.w) {
      return true;
    }
  }
  return false;
}

bool SceneProbe::labelVisible(const Text& label) {
  return label.enabled() && label.color.a > 0.001f && uiVisible(*label.gameObject());
}

UiRect SceneProbe::canvasRect(const GameObject& object) {
  const Canvas* canvas = rootCanvas(object);
  const glm::vec2 ref = canvas ? canvas->referenceResolution : Canvas::kReferenceSize;
  const UiRect r = RectTransform::placementOf(object).world();
  // Moves the origin to the top left corner and flips y, which is why the top edge yMax() is used.
  // On a 1080 x 1920 canvas a centred 200 x 100 element has x -100 and yMax 50, giving x 440 and y
  // 910.
  return {r.x + ref.x * 0.5f, ref.y * 0.5f - r.yMax(), r.width, r.height};
}

glm::vec2 SceneProbe::screenPointOfCanvas(const Runtime& runtime, glm::vec2 canvasPoint) {
  const glm::vec2 ref = Canvas::kReferenceSize;
  const CanvasMapping m = Canvas::mappingFor(ref, runtime.screenWidth(), runtime.screenHeight());
  // The mapping expects centre-based points with y up: (0, 0) becomes (-540, 960) on a 1080 x 1920
  // reference.
  return m.toScreen({canvasPoint.x - ref.x * 0.5f, ref.y * 0.5f - canvasPoint.y});
}

glm::vec2 SceneProbe::canvasPointOfScreen(const Runtime& runtime, glm::vec2 screenPoint) {
  const glm::vec2 ref = Canvas::kReferenceSize;
  const glm::vec2 c = Canvas::mappingFor(ref, runtime.screenWidth(), runtime.screenHeight()).toCanvas(screenPoint);
  // Undoes screenPointOfCanvas(): the mapping gives a centre-based point, then the origin moves to
  // the top left and y is flipped.
  return {c.x + ref.x * 0.5f, ref.y * 0.5f - c.y};
}

std::optional<glm::vec2> SceneProbe::screenPointOf(const GameObject& object) {
  if (const Canvas* canvas = rootCanvas(object)) {
    return canvas->mapping().toScreen(RectTransform::placementOf(object).world().centre());
  }
  const Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  glm::vec3 world = object.transform().position();
  // The collider comes first because it is what a pointer pick can hit; the drawn bounds may be
  // centred elsewhere.
  if (const Collider* c = object.getComponent<Collider>()) {
    world = object.transform().transformPoint(c->shapeCenter());
  } else {
    bool any = false;
    Bounds all;
    for (MeshRenderer* r : object.getComponentsInChildren<MeshRenderer>()) {
      if (!r->mesh) continue;
      const Bounds& b = r->worldBounds();
      // The first box is taken as it is, so the default value of `all` never enters the union.
      // Boxes spanning x 0 to 2 and 4 to 6 merge to 0 to 6, with the centre at 3.
      all = any ? Bounds{glm::min(all.min, b.min), glm::max(all.max, b.max)} : b;
      any = true;
    }
    if (any) world = all.centre();
  }
  const glm::vec3 s = cam->WorldToScreenPoint(world);
  // A point at or behind the camera plane can still project to plausible x and y, so depth has to
  // be checked.
  if (s.z <= 0.0f) return std::nullopt;
  return glm::vec2(s.x, s.y);
}

bool SceneProbe::onScreen(const Runtime& runtime, glm::vec2 p) {
  return p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(runtime.screenWidth()) &&
         p.y <= static_cast<float>(runtime.screenHeight());
}

// The checks run from the cheapest and most telling reason to the most specific, and the first
// that fails is reported. When the object is inactive or has no screen point, `at` stays at zero
// and must not be used.
SceneProbe::PressPoint SceneProbe::pressPointOf(Runtime& rt, GameObject& target) {
  const std::string path = ObjectPath::of(target);
  if (!target.activeInHierarchy()) return {{}, path + " is inactive"};
  const std::optional<glm::vec2> p = screenPointOf(target);
  if (!p) return {{}, "no camera shows " + path};
  if (!onScreen(rt, *p)) return {*p, path + " is off the screen at " + describePoint(*p)};
  UiSystem& ui = rt.system<UiSystem>();
  GameObject* landed = ui.elementAt(*p);
  if (isUiElement(target)) {
    if (!uiVisible(target)) return {*p, path + " is not visible on screen"};
    if (!landed) return {*p, "nothing at the centre of " + path + " takes a press"};
    // Landing on a relative of the target is accepted; anything else found there covers it.
    if (!related(*landed, target)) return {*p, "the centre of " + path + " is covered by " + ObjectPath::of(*landed)};
    return {*p, {}};
  }
  // The UI takes a press before any collider does, so an element at this point blocks a 3D target.
  if (landed) return {*p, path + " is behind the UI element " + ObjectPath::of(*landed)};
  // A 3D object that takes no presses skips the pick, so its point is returned even when another
  // collider is in front of it.
  if (takesPresses(target)) {
    PhysicsWorld* physics = rt.findSystem<PhysicsWorld>();
    GameObject* picked = physics ? physics->pickPointer(*p) : nullptr;
    if (!picked) return {*p, "a press at " + describePoint(*p) + " does not reach " + path};
    // Unlike in the UI case, the picked object must be the target itself; a parent or child is not
    // enough.
    if (picked != &target) return {*p, ObjectPath::of(*picked) + " is in front of " + path};
  }
  return {*p, {}};
}

std::vector<GameObject*> SceneProbe::uiDrawOrder(const Runtime& runtime) {
  std::vector<GameObject*> out;
  const UiSystem* ui = runtime.findSystem<UiSystem>();
  if (!ui) return out;
  for (Canvas* canvas : ui->canvasesInOrder()) {
    GameObject& root = *canvas->gameObject();
    if (root.activeInHierarchy()) collectDrawOrder(root, out);
  }
  return out;
}

std::vector<Text*> SceneProbe::visibleLabels(const Runtime& runtime) {
  std::vector<Text*> out;
  for (GameObject* go : uiDrawOrder(runtime)) {
    for (Text* t : go->getComponents<Text>()) {
      if (labelVisible(*t)) out.push_back(t);
    }
  }
  return out;
}

bool SceneProbe::anyLabelShows(const Runtime& runtime, const std::string& text) {
  for (Text* t : visibleLabels(runtime)) {
    // This is a substring match that respects case. An empty `text` is found in every string, so
    // one visible label is then enough.
    if (shownText(*t).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string SceneProbe::describeVisibleLabels(const Runtime& runtime) {
  std::vector<std::string> seen;
  for (Text* t : visibleLabels(runtime)) {
    std::string s = shownText(*t);
    // Repeated texts are listed once, in the drawing order of their first appearance.
    if (s.empty() || std::find(seen.begin(), seen.end(), s) != seen.end()) continue;
    seen.push_back(std::move(s));
  }
  if (seen.empty()) return "no label is visible";
  // Keeps messages readable: with 35 distinct texts, 30 are quoted and the message ends with "(and
  // 5 more)".
  constexpr size_t kShown = 30;
  std::string out = "visible labels: ";
  for (size_t i = 0; i < seen.size() && i < kShown; ++i) out += (i ? ", \"" : "\"") + seen[i] + "\"";
  if (seen.size() > kShown) out += " (and " + std::to_string(seen.size() - kShown) + " more)";
  return out;
}

// The walk runs to its end instead of stopping at the first match, since the last match is the one
// on top.
Button* SceneProbe::buttonShowing(const Runtime& runtime, const std::string& text) {
  Button* found = nullptr;
  for (GameObject* go : uiDrawOrder(runtime)) {
    Button* b = go->getComponent<Button>();
    if (!b || !b->isActiveAndEnabled()) continue;
    for (Text* t : go->getComponentsInChildren<Text>()) {
      if (labelVisible(*t) && shownText(*t).find(text) != std::string::npos) {
        found = b;  // later in drawing order is further on top
        // One matching label settles this button; the outer loop goes on to look for a button
        // above it.
        break;
      }
    }
  }
  return found;
}

bool SceneProbe::pressesHeld(const Runtime& runtime) {
  const UiSystem* ui = runtime.findSystem<UiSystem>();
  // Without a UI system nothing can hold presses, so the answer is false.
  return ui && ui->holdsPresses();
}

}  // namespace tp
