#pragma once
// Shorthands for building screens in scene data: panels, labels, icons and
// buttons from the baked sprites, in the game's palette. Every element maker
// takes its place in the parent, so one line of layout makes and places one
// element; buttons are bound to a screen's public operation with bind().

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include <glm/glm.hpp>

#include "content/house_palette.h"
#include "engine/runtime/object.h"
#include "engine/ui/ui_types.h"

namespace tp {

class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;

// The house palette (content/house_palette.h) as UI colours.
namespace palette {
constexpr glm::vec4 colour(std::uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
          static_cast<float>(rgb & 0xFFu) / 255.0f, alpha};
}
inline const glm::vec4 kInk = colour(house::kInk);
inline const glm::vec4 kSoftInk = colour(house::kInkMuted);
inline const glm::vec4 kAccent = colour(house::kAccent);
inline const glm::vec4 kWhite = colour(house::kWhite);
inline const glm::vec4 kDim = colour(house::kNight, 0.55f);
inline const glm::vec4 kAlert = colour(house::kAlert);
}  // namespace palette

// Where an element sits in its parent, in reference pixels.
struct Place {
  // Anchored at one point of the parent (0.5,1 is the top centre), which is also
  // the element's pivot, with a size and an offset from that point.
  static Place at(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));
  // Over the whole parent, inset by the given margins.
  static Place fill(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
  // The same place with another pivot (a fraction of the element's own rectangle).
  Place withPivot(glm::vec2 pivot) const;

  void applyTo(RectTransform& rect) const;

  glm::vec2 anchor{0.5f};
  glm::vec2 size{100.0f};
  glm::vec2 position{0.0f};
  std::optional<glm::vec2> pivot;   // the anchor when not given
  std::optional<glm::vec4> insets;  // set for fill(): left, bottom, right, top
};

// A button's action that calls a public operation of a screen, for as long as
// the screen lives: UiKit::button(..., bind(panel, &UI_TopPanel::OnPause)).
// A copy of the screen made by Instantiate calls its own copy. The operation
// may be one the screen's class inherits: it is called on that base.
template <class T, class Base>
requires std::is_base_of_v<Base, T> std::function<void()> bind(T* screen, void (Base::*operation)()) {
  return [target = Ref<T>(screen), operation] {
    if (T* t = target.get()) (static_cast<Base*>(t)->*operation)();
  };
}

class UiKit {
 public:
  // A baked UI sprite by its name ("panel_white", "icon_pause" ...).
  static std::shared_ptr<Sprite> sprite(const std::string& name);

  static RectTransform* element(const std::string& name, Transform* parent, const Place& place);
  static Image* image(const std::string& name, Transform* parent, const Place& place, const std::string& spriteName,
                      glm::vec4 colour = palette::kWhite);
  static Text* label(const std::string& name, Transform* parent, const Place& place, const std::string& text,
                     float size, glm::vec4 colour = palette::kInk, Alignment alignment = Alignment::Centre,
                     bool bold = false);
  // A pill or round button with a label or an icon; onClick calls `action`.
  static Button* button(const std::string& name, Transform* parent, const Place& place, const std::string& spriteName,
                        std::function<void()> action);
  // A pill button with a bold label, and an icon left of it when `icon` is given.
  static Button* textButton(const std::string& name, Transform* parent, const Place& place,
                            const std::string& spriteName, const std::string& text, float size, glm::vec4 colour,
                            std::function<void()> action, const std::string& icon = "");
  // A full-screen screen object: a dimmed backdrop that takes every press,
  // hidden. It is a Card: presses wait while it opens or closes, and the back
  // key does nothing over it until backOf names its button.
  static GameObject* screen(const std::string& name, Transform* canvas);
  // What the back key presses over `screen`.
  static void backOf(GameObject* screen, Button* back);
  // Makes `object` a page, the card under every other: the back key presses
  // `back` when nothing is open over it; on the home page (none) it asks
  // twice before the game quits.
  static void page(GameObject* object, Button* back, bool home = false);
};

}  // namespace tp
