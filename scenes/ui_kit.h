#pragma once
// Shorthands for building screens in scene data: panels, labels, icons and
// buttons from the baked sprites, in the game's palette.

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/ui_types.h"

namespace tp {

class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;

namespace palette {
inline const glm::vec4 kInk{0.20f, 0.18f, 0.26f, 1.0f};
inline const glm::vec4 kSoftInk{0.45f, 0.42f, 0.52f, 1.0f};
inline const glm::vec4 kAccent{1.0f, 0.353f, 0.529f, 1.0f};  // coral, #FF5A87
inline const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const glm::vec4 kDim{0.12f, 0.10f, 0.18f, 0.55f};
}  // namespace palette

class UiKit {
 public:
  // A baked UI sprite by its name ("panel_white", "icon_pause" ...).
  static std::shared_ptr<Sprite> sprite(const std::string& name);

  static RectTransform* element(const std::string& name, Transform* parent);
  static Image* image(const std::string& name, Transform* parent, const std::string& spriteName,
                      glm::vec4 colour = palette::kWhite);
  static Text* label(const std::string& name, Transform* parent, const std::string& text, float size,
                     glm::vec4 colour = palette::kInk, Alignment alignment = Alignment::Centre, bool bold = false);
  // A pill or round button with a label or an icon; onClick calls `action`.
  static Button* button(const std::string& name, Transform* parent, const std::string& spriteName,
                        std::function<void()> action);
  // A full-screen screen object: a dimmed backdrop that takes every press, hidden.
  static GameObject* screen(const std::string& name, Transform* canvas);
};

}  // namespace tp
