/*
 * Builds UI elements in layers: element makes a rectangle and lays it out through Place, image and
 * label add what is drawn, button makes an image pressable, and textButton puts a label and
 * perhaps an icon on a button. Sprites are loaded by name and get their 9-slice borders from the
 * baked manifest, which decides whether an image is drawn sliced. screen, page and backOf set up
 * the Card that holds the back button; screen leaves that button unset, so backOf follows once the
 * button exists.
 */
#include "scenes/ui_kit.h"

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "content/asset_catalog.h"
#include "engine/runtime/files.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/card.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_cache.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace tp {

namespace {

// The 9-slice borders the baker wrote into its manifest, by sprite name, as
// (left, bottom, right, top) texture pixels.
const std::unordered_map<std::string, glm::vec4>& sliceBorders() {
  // The manifest is read once, on the first call, and the result is kept for the life of the
  // program. A failed read is logged and not tried again; the borders gathered before the failure
  // still count.
  static const std::unordered_map<std::string, glm::vec4> borders = [] {
    std::unordered_map<std::string, glm::vec4> out;
    try {
      const auto manifest =
          nlohmann::json::parse(Files::readText(content::assetDir() + "/" + std::string(content::kManifestPath)));
      for (const auto& [name, entry] : manifest.at("ui").items()) {
        if (!entry.contains("border")) continue;
        const auto& b = entry.at("border");  // left, top, right, bottom
        // The manifest order is turned into the sprite order: 10, 20, 30, 40 in the file becomes
        // left 10, bottom 40, right 30, top 20.
        out[name] = {b.at(0).get<float>(), b.at(3).get<float>(), b.at(2).get<float>(), b.at(1).get<float>()};
      }
    } catch (const std::exception& e) {
      Debug::logError(std::string("UI sprites: cannot read the asset manifest: ") + e.what());
    }
    return out;
  }();
  return borders;
}

}  // namespace

std::shared_ptr<Sprite> UiKit::sprite(const std::string& name) {
  const std::string path = content::assetDir() + "/" + content::uiSpritePath(name);
  std::shared_ptr<Sprite> s = Runtime::current().system<UiSystem>().sprites().load(path);
  const auto& borders = sliceBorders();
  // A sprite with no manifest border keeps the one it was loaded with, and a null sprite passes
  // through to the caller.
  if (auto it = borders.find(name); it != borders.end() && s) s->border = it->second;
  return s;
}

Place Place::at(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
  Place p;
  p.anchor = anchor;
  p.size = size;
  p.position = position;
  return p;
}

Place Place::fill(float left, float bottom, float right, float top) {
  Place p;
  p.insets = glm::vec4(left, bottom, right, top);
  return p;
}

Place Place::withPivot(glm::vec2 newPivot) const {
  Place p = *this;
  p.pivot = newPivot;
  return p;
}

// Insets choose the layout: when they are set, anchor, size and position are ignored.
void Place::applyTo(RectTransform& rect) const {
  if (insets) {
    if (pivot) rect.setPivot(*pivot);
    rect.stretch(insets->x, insets->y, insets->z, insets->w);
    return;
  }
  rect.place(anchor, size, position);
  // Comes after place because the anchor serves as the pivot by default, and a pivot given on its
  // own has to win over it.
  if (pivot) rect.setPivot(*pivot);
}

RectTransform* UiKit::element(const std::string& name, Transform* parent, const Place& place) {
  RectTransform* rt = RectTransform::create(name, parent);
  place.applyTo(*rt);
  return rt;
}

Image* UiKit::image(const std::string& name, Transform* parent, const Place& place, const std::string& spriteName,
                    glm::vec4 colour) {
  RectTransform* rt = element(name, parent, place);
  auto* img = rt->gameObject()->addComponent<Image>();
  img->sprite = sprite(spriteName);
  // This needs the border that sprite has just set; without it the corners would stretch with the
  // rectangle.
  if (img->sprite && img->sprite->hasBorder()) img->type = ImageType::Sliced;
  img->color = colour;
  return img;
}

Text* UiKit::label(const std::string& name, Transform* parent, const Place& place, const std::string& text, float size,
                   glm::vec4 colour, Alignment alignment, bool bold) {
  RectTransform* rt = element(name, parent, place);
  auto* t = rt->gameObject()->addComponent<Text>(text);
  t->fontSize = size;
  t->color = colour;
  t->alignment = alignment;
  t->bold = bold;
  return t;
}

Button* UiKit::button(const std::string& name, Transform* parent, const Place& place, const std::string& spriteName,
                      std::function<void()> action) {
  Image* img = image(name, parent, place, spriteName);
  auto* b = img->gameObject()->addComponent<Button>();
  b->onClick.addListener(std::move(action));
  return b;
}

Button* UiKit::textButton(const std::string& name, Transform* parent, const Place& place, const std::string& spriteName,
                          const std::string& text, float size, glm::vec4 colour, std::function<void()> action,
                          const std::string& icon) {
  Button* b = button(name, parent, place, spriteName, std::move(action));
  if (icon.empty()) {
    label("Label", &b->transform(), Place::fill(20.0f, 8.0f, 20.0f, 8.0f), text, size, colour, Alignment::Centre, true);
    return b;
  }
  // The icon and the label as one group, centred on the button.
  const float iconSize = std::min(place.size.y * 0.5f, size * 1.2f);
  const float gap = size * 0.35f;
  const float half = (iconSize + gap) * 0.5f;
  // The left inset grows by the icon and its gap, which moves the label's centre right by half of
  // that. With an icon of 48 and a gap of 14, half is 31 and the inset is 82.
  Text* t = label("Label", &b->transform(), Place::fill(20.0f + 2.0f * half, 8.0f, 20.0f, 8.0f), text, size, colour,
                  Alignment::Centre, true);
  float textWidth = t->preferredWidth();
  // When the text gives no width, it is estimated from its byte count: 5 bytes at size 40 make
  // 124.
  if (textWidth <= 0.0f) textWidth = size * 0.62f * static_cast<float>(text.size());
  // Continuing those numbers with a text 200 wide: the text spans -69 to 131 from the button's
  // centre, and the icon's centre is 31 - 100 - 62 + 24 = -107, so it spans -131 to -83. That
  // leaves the gap of 14 between them and 131 on either side of the centre.
  image("Icon", &b->transform(),
        Place::at({0.5f, 0.5f}, {iconSize, iconSize}, {half - textWidth * 0.5f - half * 2.0f + iconSize * 0.5f, 0.0f}),
        icon, colour);
  return b;
}

GameObject* UiKit::screen(const std::string& name, Transform* canvas) {
  RectTransform* rt = element(name, canvas, Place::fill());
  rt->gameObject()->addComponent<Card>();
  auto* dim = rt->gameObject()->addComponent<Image>();
  dim->sprite = sprite("white");
  dim->color = palette::kDim;
  // Hidden last, once the card and the backdrop are in place; whoever opens the screen activates
  // it.
  rt->gameObject()->setActive(false);
  return rt->gameObject();
}

void UiKit::page(GameObject* object, Button* back, bool home) {
  // Adds a new Card on each call, so an object is made a page once; backOf, by contrast, reuses a
  // Card it finds.
  Card* card = object->addComponent<Card>();
  card->page = true;
  card->home = home;
  card->backButton = back;
}

void UiKit::backOf(GameObject* screen, Button* back) {
  Card* card = screen->getComponent<Card>();
  if (!card) card = screen->addComponent<Card>();
  card->backButton = back;
}

}  // namespace tp
