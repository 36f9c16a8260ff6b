// The post start screen, as a titled card until it gets its
// component: then its entry point moves to a layout file of its own and
// returns the component.

#include "engine/runtime/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"

namespace tp {

namespace {

GameObject* titledCard(const std::string& name, Transform* canvas, const std::string& title) {
  GameObject* screen = UiKit::screen(name, canvas);
  Image* card = UiKit::image("Card", &screen->transform(), Place::at({0.5f, 0.5f}, {860.0f, 420.0f}), "panel_white");
  UiKit::label("Title", &card->transform(), Place::fill(40.0f, 40.0f, 40.0f, 40.0f), title, 76.0f, palette::kInk,
               Alignment::Centre, true);
  return screen;
}

}  // namespace

GameObject* buildPlatStartPanel(Transform* canvas) {
  return titledCard("PlatStartPanel", canvas, "New post");
}

}  // namespace tp
