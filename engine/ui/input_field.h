#pragma once
// InputField: a one-line text field. A press focuses it:
// typed text, Backspace, Delete, Left, Right, Home, End and paste edit it at the
// blinking caret; Return, Escape, a press elsewhere or hiding it end the
// editing. While focused it asks the platform for text input, which opens the
// on-screen keyboard on phones.
//
// Every change of the text fires onValueChanged with the new text, a change
// made by code included. The character limit counts characters (code points)
// and applies to text set by code too: the text is cut before the event
// fires. A listener that sets the text from inside the event makes the event
// fire once more with that text; setting the same text again fires nothing.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/runtime/component.h"
#include "engine/runtime/object.h"
#include "engine/ui/ui_event.h"

namespace tp {

class Text;
struct UiDrawContext;

class InputField final : public Component, public PointerHandler {
 public:
  // The label that shows the text (its markup is switched off), and an
  // optional hint shown while the text is empty.
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  UiEvent<const std::string&> onValueChanged;
  // When editing ends, with the text at that moment.
  UiEvent<const std::string&> onEndEdit;
  bool interactable = true;
  glm::vec4 caretColor{0.2f, 0.22f, 0.3f, 1.0f};
  float caretWidth = 4.0f;          // reference pixels
  float caretBlinkSeconds = 0.53f;  // shown this long, then hidden as long

  const std::string& text() const { return text_; }
  void setText(std::string value);
  // 0 means no limit.
  int characterLimit() const { return limit_; }
  void setCharacterLimit(int limit);
  // A caret place between characters, 0 .. the number of characters.
  int caretPosition() const { return caret_; }
  void setCaretPosition(int index);

  bool isFocused() const { return focus_.on; }
  void activate();
  void deactivate();

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;

  // Called by the drawing pass after the field's children.
  void drawCaret(UiDrawContext& ctx);

  static constexpr int kMaxEventDepth = 8;

 private:
  // A copy starts without focus.
  struct Focus {
    bool on = false;
    Focus() = default;
    Focus(const Focus&) {}
    Focus& operator=(const Focus&) { return *this; }
  };
  void apply(std::string value, int caret, bool caretGiven);
  void showText();
  void insert(const std::string& typed);
  void handleKeys();
  std::string cut(std::string value) const;
  double now() const;

  std::string text_;
  int limit_ = 0;
  int caret_ = 0;
  Focus focus_;
  int eventDepth_ = 0;
  double lastEdit_ = 0.0;
  int repeatKey_ = -1;
  double repeatAt_ = 0.0;
};

}  // namespace tp
