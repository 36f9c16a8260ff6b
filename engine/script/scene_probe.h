#pragma once
// SceneProbe: what a player sees of the loaded scenes, for scripts and the
// object tree: which labels show which text, whether an element is on screen,
// where it is on the reference canvas, and the screen point a finger would
// press to reach an object.
//
// A UI element is visible when it is active in the hierarchy under an enabled
// canvas, some of its rectangle lies inside the canvas area and inside every
// clipping parent (scroll list, mask, input field), and it draws something:
// an element with graphics needs one enabled graphic with a colour alpha above
// zero (an element without graphics, a container, counts when it is on screen).
// A 3D object with renderers is visible when one enabled renderer, not fully
// transparent, has the centre of its bounds inside the main camera's view.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ui_types.h"

namespace tp {

class Button;
class GameObject;
class Runtime;
class Text;

class SceneProbe {
 public:
  // A label's text as shown: rich-text tags stripped.
  static std::string shownText(const Text& label);
  static bool isUiElement(const GameObject& object);
  // Whether the object has an enabled component that takes pointer presses.
  static bool takesPresses(const GameObject& object);
  static bool uiVisible(const GameObject& object);
  // Null when the object has no renderer.
  static std::optional<bool> worldVisible(const GameObject& object);
  static bool labelVisible(const Text& label);

  // The rectangle on the 1080 x 1920 reference canvas: x, y of the top left
  // corner from the canvas's top left, y down, as a designer reads a mock-up.
  static UiRect canvasRect(const GameObject& object);
  // A reference-canvas point (top left origin, y down) as a screen point.
  static glm::vec2 screenPointOfCanvas(const Runtime& runtime, glm::vec2 canvasPoint);
  // The other way: a surface pixel (bottom left origin) on the reference canvas.
  static glm::vec2 canvasPointOfScreen(const Runtime& runtime, glm::vec2 screenPoint);
  // Where a press reaches the object: a UI element's centre, or a 3D object's
  // collider centre (else the centre of its drawn bounds, else its position)
  // seen from the main camera. Empty when no camera sees the point.
  static std::optional<glm::vec2> screenPointOf(const GameObject& object);
  static bool onScreen(const Runtime& runtime, glm::vec2 screenPoint);
  // The screen point at which a finger reaches `target` now, or why it cannot:
  // inactive, off the screen, hidden, covered by another element or collider.
  struct PressPoint {
    glm::vec2 at{0.0f};
    std::string problem;  // empty when a press there reaches the target
  };
  static PressPoint pressPointOf(Runtime& runtime, GameObject& target);
  // A new press would go nowhere now: a card has just opened, closed or been
  // replaced, or is still settling (Card).
  static bool pressesHeld(const Runtime& runtime);

  // Visible labels of every canvas in drawing order (the last drawn is on top).
  static std::vector<Text*> visibleLabels(const Runtime& runtime);
  // Whether a visible label shows `text` (a substring of its shown text).
  static bool anyLabelShows(const Runtime& runtime, const std::string& text);
  // The visible labels' texts quoted, for messages: "\"Paused\", \"@ lunoxa\"".
  static std::string describeVisibleLabels(const Runtime& runtime);
  // The top-most active button whose own label or a label under it shows
  // `text` visibly; null when there is none.
  static Button* buttonShowing(const Runtime& runtime, const std::string& text);
  // UI elements of every enabled canvas in drawing order.
  static std::vector<GameObject*> uiDrawOrder(const Runtime& runtime);
};

}  // namespace tp
