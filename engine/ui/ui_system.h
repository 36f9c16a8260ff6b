#pragma once
// UiSystem: the UI of one runtime. It draws every canvas after the 3D world
// (renderOrder 100) and takes pointer presses before the 3D world does
// (pointerPriority 0): a press goes to the top-most visible raycast target
// under the pointer, or rather to its nearest object (itself or an ancestor)
// with an enabled pointer handler; a press on UI without a handler is taken
// all the same, so it never reaches the colliders in the world behind it.
// It also holds what the UI shares: fonts, the glyph atlas, sprites, and the
// input field that has the keyboard.
//
// Drawing walks each canvas depth first in sibling order: a parent before its
// children, later siblings on top. Inactive objects and disabled graphics are
// neither drawn nor pressed; a ScrollRect, a RectMask and an InputField clip
// their children to their own rectangle. The items of a scroll list (the
// children of its content) that lie wholly outside the list's viewport are not
// drawn at all, their children neither: an item's children stay within it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/object.h"
#include "engine/runtime/subsystem.h"
#include "engine/ui/sprite_cache.h"
#include "engine/ui/ui_types.h"

namespace tp {

class Canvas;
class Card;
class FontLibrary;
class GameObject;
class GlyphAtlas;
class InputField;
class Runtime;
class UiBatch;
struct CanvasMapping;
struct UiClip;
struct UiDrawContext;
struct UiPlacement;

// What the last render drew, for tests and benchmarks.
struct UiRenderStats {
  int canvases = 0;
  int graphics = 0;
  int drawCalls = 0;
  int triangles = 0;
  int glyphsRendered = 0;  // new glyphs put into the atlas during the last render
  int culled = 0;          // list items left out, wholly outside their scroll view
  bool uploaded = false;   // the triangles changed since the frame before and were uploaded
};

class UiSystem final : public Subsystem {
 public:
  explicit UiSystem(Runtime& runtime);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  int pointerPriority() const override { return 0; }
  // The press target (see above); a press that lands anywhere but the focused
  // input field ends its editing.
  GameObject* pickPointer(glm::vec2 screenPoint) override;
  int renderOrder() const override { return 100; }
  void render() override;
  // Uploads the textures of every sprite the new scene's builder asked for, so
  // no picture is first uploaded in the middle of play (with a GL context only).
  // At launch, before the first frame has been drawn, the first frame uploads
  // what it shows and the rest follow, kUploadsAFrame a frame.
  void sceneBuilt() override;
  static constexpr int kUploadsAFrame = 4;
  void sceneUnloading() override;

  // Presses wait while a card has just opened, closed or been replaced
  // (Card::kPressPause of unscaled time) and while a shown part still
  // settles into place: a new press then goes nowhere.
  bool holdsPresses() const override;
  // A card opened, closed or was replaced just now.
  void cardChanged();
  // The top-most shown card or page in drawing order, or null.
  Card* topCard() const;
  // The same in the current runtime (null with no UI).
  static Card* currentTopCard();

  // The object a press at this screen point would go to, or null; changes nothing.
  GameObject* raycast(glm::vec2 screenPoint) const;
  // The top-most raycast target's own object under the point, or null.
  GameObject* elementAt(glm::vec2 screenPoint) const;
  // The screen point at the centre of an element: where tests and the
  // autoplay bot press it.
  glm::vec2 screenPointOf(const GameObject& element) const;

  // Enabled canvases in drawing order.
  std::vector<Canvas*> canvasesInOrder() const;
  void add(Canvas& canvas);
  void remove(Canvas& canvas);

  FontLibrary& fonts();
  SpriteCache& sprites() { return sprites_; }
  // The pictures of the current runtime's UI, loaded once per file.
  static SpriteCache& currentSprites();
  // Whether a text field of the current runtime has the keyboard (false with no UI).
  static bool currentlyTyping();
  // Needs GL: only valid during render.
  GlyphAtlas& glyphAtlas();

  InputField* focusedField() const;
  // Gives the keyboard to `field` (null for none), ending the previous field's editing.
  void setFocus(InputField* field);
  // Called by a field whose editing ended.
  void releaseFocus(InputField* field);

  // Reads the clipboard for paste; SDL's clipboard unless a test replaces it.
  std::function<std::string()> clipboardReader;

  const UiRenderStats& stats() const { return stats_; }
  // False until the first render made the GL objects, and after a failure to make them.
  bool glReady() const { return gl_ != nullptr; }

 private:
  struct Gl;
  struct Visit;
  bool ensureGl();
  // The end of every render: uploads a few of the launch scene's pictures still waiting.
  void afterDrawing();
  void drawObject(GameObject& object, const UiPlacement& where, const UiDrawContext& parentCtx,
                  const std::optional<UiRect>& clip, const CanvasMapping& mapping, bool listItems = false);
  GameObject* hitObject(GameObject& object, const UiPlacement& where, glm::vec2 point,
                        const std::optional<UiRect>& clip) const;
  static GameObject* handlerFor(GameObject* hit);

  Runtime& runtime_;
  std::vector<Canvas*> canvases_;  // in the order they were enabled
  std::unique_ptr<FontLibrary> fonts_;
  SpriteCache sprites_;
  std::unique_ptr<Gl> gl_;
  bool glFailed_ = false;
  bool drawn_ = false;           // a frame has been drawn since the runtime began
  bool uploadsPending_ = false;  // the launch scene's sprites still to upload
  Ref<InputField> focused_;
  UiRenderStats stats_;
  // Unscaled time until which presses wait after a card change.
  double pressesHeldUntil_ = -1.0;
};

}  // namespace tp
