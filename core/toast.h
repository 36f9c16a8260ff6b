#pragma once
// Toast: a short notice in a dark pill near the bottom of the picture ("Press
// back again to quit"). It lives across scene loads above every screen, fades
// in and out on real time (so it also shows over a paused stage) and takes no
// presses. A newer notice replaces the one showing.

#include <string>

#include "engine/runtime/game_api.h"

namespace tp {

class Image;
class Text;

class Toast : public Component {
 public:
  static constexpr float kDefaultSeconds = 2.5f;
  static constexpr float kFadeSeconds = 0.2f;

  // Makes the toast's objects (a canvas of its own, kept across loads) and returns it.
  using Maker = Toast* (*)();

  // The live toast, or nullptr when none has been made yet.
  static Toast* Instance();
  // Shows `text` for `seconds` of real time, making the toast on first use with
  // the maker the scenes registered; only logged when there is none.
  static void Show(const std::string& text, float seconds = kDefaultSeconds);
  static void setMaker(Maker maker) { maker_ = maker; }

  Ref<Image> backdrop;
  Ref<Text> message;

  void show(const std::string& text, float seconds = kDefaultSeconds);
  bool showing() const { return left_ > 0.0f; }

  void Awake() override;
  void Update() override;

 private:
  void applyAlpha(float alpha);

  static Ref<Toast> instance;
  static Maker maker_;
  float left_ = 0.0f;
  float shown_ = 0.0f;
  // The pill's own opacity at full strength (set by the layout).
  float backdropAlpha_ = 1.0f;
};

}  // namespace tp
