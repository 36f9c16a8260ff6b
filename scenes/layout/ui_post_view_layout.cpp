// The post view over the gallery: the post's picture on a card, "Post {n}"
// and its heart with the likes, a close button; a tap beside the card closes
// it as well.

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/ui_post_view.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"
#include "screens/pop_in.h"

namespace tp {

UI_PostView* buildUiPostView(Transform* canvas) {
  GameObject* screen = UiKit::screen("postView", canvas);
  auto* view = screen->addComponent<UI_PostView>();
  // The dim backdrop is the close button beside the card; the card, drawn over
  // it, takes its own presses and does nothing with them.
  Image* backdrop = screen->getComponent<Image>();
  Button* outside = UiKit::button("CloseButton", &screen->transform(), Place::fill(), "white",
                                  bind(view, &UI_PostView::OnClickClose));
  outside->gameObject()->getComponent<Image>()->color = backdrop->color;
  outside->pressedScale = 1.0f;
  outside->pressedTint = glm::vec4(1.0f);
  backdrop->color.a = 0.0f;
  backdrop->raycastTarget = false;

  Image* card = UiKit::image("Card", &screen->transform(), Place::at({0.5f, 0.5f}, {960.0f, 1240.0f}), "panel_white");
  card->gameObject()->addComponent<PopIn>();
  Transform* c = &card->transform();
  Image* picture = UiKit::image("postImage", c, Place::at({0.5f, 1.0f}, {880.0f, 880.0f}, {0.0f, -40.0f}), "white");
  picture->cornerRadius = 28.0f;
  picture->preserveAspect = true;
  view->postImage = picture;
  view->postTitle = UiKit::label("postTitle", c, Place::at({0.0f, 0.0f}, {480.0f, 90.0f}, {50.0f, 200.0f}), "Post 1",
                                 60.0f, palette::kInk, Alignment::Left, true);
  RectTransform* row = UiKit::element("likesRow", c, Place::at({0.0f, 0.0f}, {460.0f, 90.0f}, {50.0f, 100.0f}));
  UiKit::image("Heart", &row->transform(), Place::at({0.0f, 0.5f}, {70.0f, 70.0f}), "icon_heart", palette::kAccent);
  view->likesText =
      UiKit::label("likesText", &row->transform(), Place::at({0.0f, 0.5f}, {360.0f, 80.0f}, {90.0f, 0.0f}), "0", 54.0f,
                   palette::kAccent, Alignment::Left, true);
  view->likesRow = row->gameObject();
  Button* close = UiKit::button("CloseButton", c, Place::at({1.0f, 0.0f}, {150.0f, 150.0f}, {-50.0f, 80.0f}),
                                "button_round_white", bind(view, &UI_PostView::OnClickClose));
  UiKit::image("Icon", &close->transform(), Place::at({0.5f, 0.5f}, {70.0f, 70.0f}), "icon_close", palette::kInk);
  UiKit::backOf(screen, close);
  return view;
}

}  // namespace tp
