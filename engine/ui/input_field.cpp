/*
 * Holds the text, caret and focus of a one-line field. Update handles keys first and typed text
 * second; these edits and setText all end in apply, which cuts the text, places the caret,
 * refreshes the label and fires onValueChanged. Listeners run inside apply and may change the text
 * or end the focus, so code after such a call must look at the state afresh. The caret and the
 * limit count code points, and utf8::byteOffset turns them into byte positions before the string
 * is touched.
 */
#include "engine/ui/input_field.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/gfx/gl_util.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite_cache.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_batch.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace tp {

namespace {
// Seconds until a held key first repeats, then seconds between repeats.
constexpr double kRepeatDelay = 0.45;
constexpr double kRepeatEvery = 0.05;

int count(const std::string& s) {
  return static_cast<int>(utf8::length(s));
}

// Typed or pasted text without line breaks and other control characters.
std::string printable(const std::string& s) {
  std::string out;
  // No increment here: decode moves i past the character it read.
  for (size_t i = 0; i < s.size();) {
    const char32_t cp = utf8::decode(s, i);
    if (cp < 0x20 || cp == 0x7F) continue;
    utf8::append(out, cp);
  }
  return out;
}

// Without SDL's video subsystem the field still takes focus and edits; just the calls to SDL's
// text input are left out.
bool platformTextInput() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

double InputField::now() const {
  return runtime().time().unscaledTime;
}

std::string InputField::cut(std::string value) const {
  if (limit_ > 0) value.resize(utf8::byteOffset(value, static_cast<size_t>(limit_)));
  return value;
}

void InputField::setText(std::string value) {
  apply(std::move(value), 0, false);
}

void InputField::setCharacterLimit(int limit) {
  // A negative limit becomes 0, no limit. Passing the present text through apply cuts it at once:
  // 8 characters with the caret at 7 and a new limit of 5 leave 5 characters and the caret at 5.
  limit_ = std::max(0, limit);
  apply(text_, caret_, true);
}

void InputField::setCaretPosition(int index) {
  caret_ = std::clamp(index, 0, count(text_));
  // Restarts the blink in its shown half, so the caret stays visible while it is being moved.
  lastEdit_ = now();
}

void InputField::apply(std::string value, int caret, bool caretGiven) {
  value = cut(std::move(value));
  // Setting the same text fires nothing and leaves the caret alone, but the label and hint are
  // still brought in line with text_.
  if (value == text_) {
    showText();
    return;
  }
  // Counted before text_ is replaced, since the distance from the end needs the old length: 5
  // characters with the caret at 3, rewritten to 7, put it at 5.
  const int before = count(text_);
  text_ = std::move(value);
  const int after = count(text_);
  if (caretGiven) {
    caret_ = std::clamp(caret, 0, after);
  } else if (focus_.on) {
    // Code that rewrites the text while it is edited (a filter) keeps the
    // caret at the same distance from the end.
    caret_ = std::clamp(after - (before - caret_), 0, after);
  } else {
    caret_ = after;
  }
  lastEdit_ = now();
  showText();
  // Each listener that sets a new text from inside the event nests one level deeper. At the limit
  // the new text is kept and shown, but no further event fires, which ends the recursion.
  if (eventDepth_ >= kMaxEventDepth) {
    Debug::logError("InputField " + name() + ": its value-changed listeners keep changing the text; stopped at \"" +
                    text_ + "\"");
    return;
  }
  ++eventDepth_;
  // Listeners get a copy, because one that calls setText replaces text_ while the event is still
  // being delivered.
  const std::string current = text_;
  onValueChanged.invoke(current);
  --eventDepth_;
}

void InputField::showText() {
  if (Text* t = textComponent.get()) {
    t->richText = false;
    t->text = text_;
  }
  if (Text* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::Awake() {
  showText();
}

void InputField::activate() {
  if (focus_.on || !interactable) return;
  runtime().system<UiSystem>().setFocus(this);
  focus_.on = true;
  caret_ = count(text_);
  lastEdit_ = now();
  // Forgets a key held during earlier editing, so it does not start repeating in this one.
  repeatKey_ = -1;
  if (platformTextInput()) SDL_StartTextInput();
}

void InputField::deactivate() {
  if (!focus_.on) return;
  // Cleared before anything else is called, so a nested deactivate returns at once and onEndEdit
  // fires once per editing session.
  focus_.on = false;
  if (UiSystem* ui = runtime().findSystem<UiSystem>()) ui->releaseFocus(this);
  if (platformTextInput()) SDL_StopTextInput();
  const std::string current = text_;
  onEndEdit.invoke(current);
}

void InputField::OnDisable() {
  deactivate();
}

void InputField::OnPointerDown(const PointerEventData& e) {
  if (!interactable) return;
  activate();
  Text* t = textComponent.get();
  const RectTransform* rt = t ? t->rectTransform() : nullptr;
  if (!rt) return;
  const Canvas* canvas = rt->canvas();
  const CanvasMapping m =
      canvas ? canvas->mapping()
             : Canvas::mappingFor(Canvas::kReferenceSize, runtime().screenWidth(), runtime().screenHeight());
  const UiPlacement p = rt->placement();
  // The press goes from screen to canvas to the label's local space, where the label finds the
  // nearest caret index. This replaces the end position set by activate.
  setCaretPosition(t->caretIndexAt(p.toLocal(m.toCanvas(e.position))));
}

void InputField::insert(const std::string& typed) {
  std::string add = printable(typed);
  if (add.empty()) return;
  const int len = count(text_);
  // Shortens the new part rather than letting apply cut the end of the existing text: with a limit
  // of 10 and 8 characters present, 5 typed ones are reduced to 2.
  if (limit_ > 0) add.resize(utf8::byteOffset(add, static_cast<size_t>(std::max(0, limit_ - len))));
  if (add.empty()) return;
  const size_t at = utf8::byteOffset(text_, static_cast<size_t>(caret_));
  std::string next = text_;
  next.insert(at, add);
  apply(std::move(next), caret_ + count(add), true);
}

void InputField::handleKeys() {
  InputState& in = runtime().input();
  const double t = now();
  // Keys that repeat while held.
  const Key repeating[] = {Key::Backspace, Key::Delete, Key::Left, Key::Right};
  Key act = Key::Other;
  // One key acts per frame; if several go down together, the last in the list wins and becomes the
  // repeating one.
  for (Key k : repeating) {
    if (in.keyDown(k)) {
      act = k;
      repeatKey_ = static_cast<int>(k);
      repeatAt_ = t + kRepeatDelay;
    }
  }
  // A key held from time 0 acts at 0, at about 0.45, then about every 0.05 seconds, at most once a
  // frame.
  if (act == Key::Other && repeatKey_ >= 0) {
    const Key held = static_cast<Key>(repeatKey_);
    if (!in.keyHeld(held)) {
      repeatKey_ = -1;
    } else if (t >= repeatAt_) {
      act = held;
      repeatAt_ = t + kRepeatEvery;
    }
  }
  const int len = count(text_);
  switch (act) {
    case Key::Backspace:
      if (caret_ > 0) {
        std::string next = text_;
        // The bytes between two neighbouring caret places are one whole code point, so a character
        // of several bytes is never split.
        const size_t a = utf8::byteOffset(text_, static_cast<size_t>(caret_ - 1));
        const size_t b = utf8::byteOffset(text_, static_cast<size_t>(caret_));
        next.erase(a, b - a);
        apply(std::move(next), caret_ - 1, true);
      }
      break;
    case Key::Delete:
      if (caret_ < len) {
        std::string next = text_;
        const size_t a = utf8::byteOffset(text_, static_cast<size_t>(caret_));
        const size_t b = utf8::byteOffset(text_, static_cast<size_t>(caret_ + 1));
        next.erase(a, b - a);
        apply(std::move(next), caret_, true);
      }
      break;
    case Key::Left:
      setCaretPosition(caret_ - 1);
      break;
    case Key::Right:
      setCaretPosition(caret_ + 1);
      break;
    default:
      break;
  }
  // A value-changed listener may have ended the editing during the switch; the remaining keys then
  // no longer belong to this field.
  if (!focus_.on) return;
  if (in.keyDown(Key::Home)) setCaretPosition(0);
  // Counted again because the edit above may have made len out of date.
  if (in.keyDown(Key::End)) setCaretPosition(count(text_));
  if (in.keyDown(Key::Paste)) {
    UiSystem& ui = runtime().system<UiSystem>();
    if (ui.clipboardReader) insert(ui.clipboardReader());
  }
  if (in.keyDown(Key::Escape)) {
    // Like a phone's back key with the keyboard up: it closes the keyboard only.
    in.consumeKey(Key::Escape);
    deactivate();
  } else if (in.keyDown(Key::Return)) {
    deactivate();
  }
}

void InputField::Update() {
  if (!focus_.on) return;
  if (!interactable) {
    deactivate();
    return;
  }
  // The keys first: a backspace and new letters in one frame happened in that order more often than not.
  handleKeys();
  // Escape or Return may just have ended the editing, in which case letters from the same frame
  // are dropped.
  if (focus_.on && !runtime().input().text().empty()) insert(runtime().input().text());
}

void InputField::drawCaret(UiDrawContext& ctx) {
  Text* t = textComponent.get();
  if (!focus_.on || !t || !t->isActiveAndEnabled()) return;
  const double since = ctx.time - lastEdit_;
  // With 0.53 seconds the caret shows until 0.53, hides until 1.06, and so on; zero or less keeps
  // it steady.
  if (caretBlinkSeconds > 0.0f && std::fmod(since, 2.0 * caretBlinkSeconds) >= caretBlinkSeconds) return;
  const UiPlacement p = RectTransform::placementOf(*t->gameObject());
  UiRect r = t->caretRect(caret_);
  // A little shorter than the line, at least one screen pixel wide, just right of the character before it.
  const float inset = r.height * 0.12f;
  const float px = 1.0f / std::max(ctx.pixelScale, 1e-4f);
  const float w = std::max(caretWidth, px);
  r = {r.x + px * 0.5f, r.y + inset, w, r.height - 2.0f * inset};
  glm::vec2 lo = ctx.toScreen(p.toWorld(r.min()));
  glm::vec2 hi = ctx.toScreen(p.toWorld(r.max()));
  if (ctx.pixelExact()) {
    // Snaps to whole pixels, keeping at least one in each direction so rounding cannot make a thin
    // caret vanish.
    lo = glm::round(lo);
    hi = glm::max(glm::round(hi), lo + glm::vec2(1.0f));
  }
  Texture2D* tex = ctx.ui.sprites().white()->texture();
  if (!tex) return;
  const std::uint32_t c = packPremultiplied(ctx.shade(caretColor));
  const glm::vec2 q[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  // All corners sample the same point of the white sprite, which gives one flat colour.
  const glm::vec2 uv[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
  ctx.batch.setTexture(tex);
  ctx.batch.quad(q, uv, c);
}

}  // namespace tp
