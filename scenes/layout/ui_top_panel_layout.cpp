// The top panel over a running stage: the account header with the profile
// picture, the user name, the followers won and the pause button, and under it
// the comment area where the match zone's bubbles stack up.

#include "engine/ui/button.h"
#include "engine/ui/draw_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"
#include "screens/ui_top_panel.h"

namespace tp {

UI_TopPanel* buildUiTopPanel(Transform* canvas) {
  GameObject* panel =
      UiKit::image("TopStagePanel", canvas, Place::at({0.5f, 1.0f}, {1040.0f, 250.0f}, {0.0f, -20.0f}), "panel_white")
          ->gameObject();
  Transform* header =
      &UiKit::element("Header", &panel->transform(), Place::fill(30.0f, 20.0f, 30.0f, 20.0f))->transform();
  RectTransform* comments =
      UiKit::element("CommentArea", &panel->transform(),
                     Place::at({0.0f, 0.0f}, {600.0f, 520.0f}, {20.0f, -130.0f}).withPivot({0.0f, 1.0f}));
  comments->gameObject()->addComponent<VerticalLayoutGroup>()->spacing = 12.0f;

  Image* avatar =
      UiKit::image("ProfileImage", header, Place::at({0.0f, 0.5f}, {170.0f, 170.0f}, {10.0f, 0.0f}), "white");
  avatar->cornerRadius = 80.0f;
  Text* name = UiKit::label("UserName", header, Place::at({0.0f, 0.5f}, {560.0f, 70.0f}, {210.0f, 38.0f}), "@ UserName",
                            52.0f, palette::kInk, Alignment::Left, true);
  // A name read from a save may be far longer than the name field allows.
  name->wrap = false;
  name->overflow = TextOverflow::Ellipsis;
  UiKit::image("FollowerIcon", header, Place::at({0.0f, 0.5f}, {60.0f, 60.0f}, {210.0f, -40.0f}), "icon_follower",
               palette::kAccent);
  Text* followers = UiKit::label("FollowerText", header, Place::at({0.0f, 0.5f}, {190.0f, 70.0f}, {285.0f, -40.0f}),
                                 "0", 56.0f, palette::kAccent, Alignment::Left, true);
  followers->gameObject()->addComponent<DrawGroup>();  // the count-up's pop
  UiKit::label("FollowerCaption", header, Place::at({0.0f, 0.5f}, {260.0f, 50.0f}, {410.0f, -42.0f}), "followers",
               34.0f, palette::kSoftInk, Alignment::Left);

  auto* top = panel->addComponent<UI_TopPanel>();
  top->profileImage = avatar;
  top->userNameText = name;
  top->followerText = followers;
  Button* pause = UiKit::button("PauseButton", header, Place::at({1.0f, 0.5f}, {150.0f, 150.0f}, {-10.0f, 0.0f}),
                                "button_round_accent", bind(top, &UI_TopPanel::OnPause));
  UiKit::image("Icon", &pause->transform(), Place::at({0.5f, 0.5f}, {80.0f, 80.0f}), "icon_pause");
  // Back on a stage in play pauses it.
  UiKit::page(panel, pause);

  // The match zone finds the comment area as the panel's second child.
  comments->transform().setSiblingIndex(1);
  panel->setActive(false);
  return top;
}

Image* buildCommentBubble() {
  GameObject* bubble = GameObject::createPrefab("CommentBubble");
  bubble->addComponent<RectTransform>()->setSizeDelta({600.0f, 160.0f});
  auto* image = bubble->addComponent<Image>();
  image->preserveAspect = true;
  image->raycastTarget = false;  // bubbles never keep a press from the crowd under them
  return image;
}

}  // namespace tp
