/*
 * Turns the loaded scenes into one JSON document and writes it to a file. After the scene, time
 * and screen values, the walk goes from each root down and appends one entry per object to a
 * single flat array, parents first, so the hierarchy shows only in the path strings. An entry has
 * optional keys only where the object has the matching component or state, and takes visibility
 * and canvas places from SceneProbe. Numbers are rounded or shortened on the way, so float noise
 * does not make two dumps differ.
 */
#include "engine/script/tree_dump.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include <charconv>

#include "engine/gfx/camera.h"
#include "engine/gfx/screen_box.h"
#include "engine/runtime/files.h"
#include "engine/runtime/runtime.h"
#include "engine/script/scene_probe.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace tp {

namespace {

using Json = nlohmann::ordered_json;

// Values rounded so the file reads well and compares stably: float noise
// such as 0.10000000149 becomes 0.1.
double rounded(double v, double step) {
  // JSON has no way to write NaN or infinity, so they become 0.
  if (!std::isfinite(v)) return 0.0;
  const double r = std::round(v / step) * step;
  // Turns negative zero into plain zero: -0.00001 at step 0.0001 rounds to -0.0, which would
  // otherwise be written with its sign.
  return r == 0.0 ? 0.0 : r;
}

// A 32-bit float in its shortest exact form (0.8205128, 0.341796875), so a
// check compares the value the game computed, not a double near it.
double shortestFloat(float v) {
  if (!std::isfinite(v)) return 0.0;
  char buffer[32];
#ifdef __EMSCRIPTEN__
  // The browser build's C++ library has no floating-point to_chars: the
  // fewest digits that read back as the same float.
  for (int digits = 1; digits <= 9; ++digits) {
    // Nine significant digits are enough to restore any 32-bit float, so the loop ends with an
    // exact text at the latest then. For 0.1f the first try, "0.1", already reads back the same.
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buffer, nullptr) == v) break;
  }
  return std::strtod(buffer, nullptr);
#else
  // Without a precision argument, to_chars writes the fewest digits that still read back as the
  // same float.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
  if (error != std::errc()) return v;
  // to_chars writes no terminating zero, so the range is copied into a string before strtod reads
  // it. Parsing as a double makes 0.1f come out as 0.1 and not 0.10000000149.
  return std::strtod(std::string(buffer, end).c_str(), nullptr);
#endif
}

// Uses the shortest exact form and not a fixed step, so a check on a viewport sees the full
// precision of the camera's rectangle.
Json viewport(const ViewportRect& r) {
  return {{"x", shortestFloat(r.x)},
          {"y", shortestFloat(r.y)},
          {"width", shortestFloat(r.width)},
          {"height", shortestFloat(r.height)}};
}

Json vec3(const glm::vec3& v) {
  return Json::array({rounded(v.x, 1e-4), rounded(v.y, 1e-4), rounded(v.z, 1e-4)});
}

std::string spriteName(const Sprite& s) {
  if (s.path().empty()) return {};
  // Keeps the file name without folder or extension: "ui/ok.png" gives "ok".
  return std::filesystem::path(s.path()).stem().string();
}

// Path segments of a list of siblings: "Name", then "Name#2" for the second of a name.
std::vector<std::string> segmentsOf(const std::vector<GameObject*>& siblings) {
  std::map<std::string, int> seen;
  std::vector<std::string> out;
  out.reserve(siblings.size());
  for (GameObject* go : siblings) {
    // A name not met before starts at 0, so its first holder gets 1 and stays plain. Siblings A,
    // B, A become "A", "B", "A#2", the numbering that object paths use.
    const int k = ++seen[go->name()];
    out.push_back(k > 1 ? go->name() + "#" + std::to_string(k) : go->name());
  }
  return out;
}

Json canvasRect(const UiRect& r) {
  return {{"x", rounded(r.x, 0.01)},
          {"y", rounded(r.y, 0.01)},
          {"width", rounded(r.width, 0.01)},
          {"height", rounded(r.height, 0.01)}};
}

// Where the main camera shows a 3D object: its pivot, and for what takes
// presses the box of its parts.
void addScreenPlace(const GameObject& go, Json& o) {
  const Camera* cam = Camera::main();
  if (!cam) {
    o["screenPoint"] = nullptr;
    return;
  }
  const Runtime& rt = go.runtime();
  const glm::vec3 s = cam->WorldToScreenPoint(go.transform().position());
  // A point nearer than the near plane or behind the camera has no meaningful place on screen, so
  // it is written as null.
  if (s.z > cam->nearClipPlane) {
    const glm::vec2 p = SceneProbe::canvasPointOfScreen(rt, {s.x, s.y});
    o["screenPoint"] = Json::array({rounded(p.x, 0.01), rounded(p.y, 0.01)});
  } else {
    o["screenPoint"] = nullptr;
  }
  if (!SceneProbe::takesPresses(go)) return;
  if (const std::optional<ScreenBox> box = screenBoxOf(go, *cam)) {
    // Screen y runs up while canvas y runs down, so the top left corner pairs the smallest x with
    // the largest y. Converting both corners and subtracting then gives a positive width and
    // height.
    const glm::vec2 topLeft = SceneProbe::canvasPointOfScreen(rt, {box->min.x, box->max.y});
    const glm::vec2 bottomRight = SceneProbe::canvasPointOfScreen(rt, {box->max.x, box->min.y});
    o["screenRect"] = canvasRect({topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y});
  }
}

void addObject(GameObject& go, const std::string& path, Json& objects) {
  objects.push_back(TreeDump::objectEntry(go, path));
  std::vector<GameObject*> children;
  for (Transform* t : go.transform().children()) {
    // Objects being destroyed are dropped before the names are numbered, so they use up no "#k".
    // Inactive children stay in and are counted.
    if (!t->gameObject()->isDestroying()) children.push_back(t->gameObject());
  }
  const std::vector<std::string> names = segmentsOf(children);
  for (size_t i = 0; i < children.size(); ++i) addObject(*children[i], path + "/" + names[i], objects);
}

}  // namespace

// Keys appear in the order they are set here, because the JSON type keeps insertion order. `path`
// is written as given; the caller must make it match the object's place in the tree.
Json TreeDump::objectEntry(const GameObject& go, const std::string& path) {
  Json o;
  o["path"] = path;
  o["activeSelf"] = go.activeSelf();
  o["activeInHierarchy"] = go.activeInHierarchy();
  // Null for an object without a rect transform, whose plain transform position is used instead.
  const RectTransform* rect = RectTransform::of(&go);
  o["position"] = vec3(rect ? rect->worldPosition() : go.transform().position());
  Json components = Json::array();
  // Disabled components are listed too, with nothing here to tell them apart.
  for (const auto& c : go.components()) components.push_back(c->typeName());
  o["components"] = std::move(components);

  const Text* text = go.getComponent<Text>();
  const Image* image = go.getComponent<Image>();
  const Graphic* graphic = go.getComponent<Graphic>();
  const Button* button = go.getComponent<Button>();
  const InputField* field = go.getComponent<InputField>();
  if (text) o["text"] = SceneProbe::shownText(*text);
  if (image && image->sprite) {
    const std::string name = spriteName(*image->sprite);
    if (!name.empty()) o["sprite"] = name;
  }
  // This is the graphic's own colour alpha; whether the element can really be seen is told by
  // `visible`.
  if (graphic) o["alpha"] = rounded(graphic->color.a, 1e-4);
  if (image && image->type == ImageType::Filled) o["fillAmount"] = rounded(image->fillAmount(), 1e-4);
  // If an object has both a button and an input field, the button decides this key.
  if (button) {
    o["interactable"] = button->interactable();
  } else if (field) {
    o["interactable"] = field->interactable;
  }
  if (field) o["inputText"] = field->text();
  if (const Camera* camera = go.getComponent<Camera>()) o["viewport"] = viewport(camera->rect);
  std::string state;
  // Several components may report a state. Their texts are joined in component order, as in "a;
  // b", and the key is left out when nothing was reported.
  for (const auto& c : go.components()) {
    if (const auto* reporter = dynamic_cast<const StateReporter*>(c.get())) {
      state += (state.empty() ? "" : "; ") + reporter->stateText();
    }
  }
  if (!state.empty()) o["state"] = state;
  if (SceneProbe::isUiElement(go)) {
    o["rect"] = canvasRect(SceneProbe::canvasRect(go));
    o["visible"] = SceneProbe::uiVisible(go);
  } else {
    // An object without renderers gets no `visible` key, which differs from false.
    if (const std::optional<bool> seen = SceneProbe::worldVisible(go)) o["visible"] = *seen;
    addScreenPlace(go, o);
  }
  return o;
}

Json TreeDump::of(const Runtime& rt) {
  Json out;
  out["scene"] = rt.activeSceneName();
  out["buildIndex"] = rt.activeSceneBuildIndex();
  out["timeScale"] = rounded(rt.time().timeScale, 1e-6);
  out["gameTime"] = rounded(rt.time().time, 1e-6);
  out["unscaledTime"] = rounded(rt.time().unscaledTime, 1e-6);
  Json screen;
  screen["width"] = rt.screenWidth();
  screen["height"] = rt.screenHeight();
  if (const auto& asked = rt.resolutionRequest()) {
    screen["resolutionRequest"] = {
        {"width", asked->width}, {"height", asked->height}, {"fullScreen", asked->fullScreen}};
  } else {
    screen["resolutionRequest"] = nullptr;
  }
  // Takes the first active and enabled main camera in scene object order. If there is none, the
  // viewport is written as null so that the key is still present.
  const Camera* main = nullptr;
  for (GameObject* go : rt.sceneObjects()) {
    const Camera* c = go->getComponent<Camera>();
    if (c && go->activeInHierarchy() && c->enabled() && c->isMainCamera()) {
      main = c;
      break;
    }
  }
  screen["mainCameraViewport"] = main ? viewport(main->rect) : Json(nullptr);
  out["screen"] = std::move(screen);
  Json objects = Json::array();
  std::vector<GameObject*> roots;
  for (GameObject* go : rt.sceneObjects()) {
    // The object list holds children as well; keeping only parentless objects here prevents them
    // from being written twice, since addObject() reaches them from their roots.
    if (!go->transform().parent()) roots.push_back(go);
  }
  const std::vector<std::string> names = segmentsOf(roots);
  for (size_t i = 0; i < roots.size(); ++i) addObject(*roots[i], names[i], objects);
  out["objects"] = std::move(objects);
  return out;
}

// The whole document is built in memory and handed over in one call, indented by four spaces and
// ended with a newline.
std::optional<std::string> TreeDump::write(const Runtime& rt, const std::string& path) {
  // Broken UTF-8 in a label is written as U+FFFD rather than failing the dump.
  return Files::writeWhole(path, of(rt).dump(4, ' ', false, Json::error_handler_t::replace) + "\n");
}

}  // namespace tp
