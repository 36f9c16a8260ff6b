// The top panel over a running stage: the account header with the profile
// picture, the user name, the followers won and the pause button, and under it
// the comment area where the match zone's bubbles line up.
//
// The comment area is one row over the sky, between the countdown bar and the
// floor's far edge, so a bubble never hides a character on the floor: the
// newest bubble comes in at the right and pushes the older ones left, and one
// pushed past the row's left end (still fading out) is cut off there.

#include "engine/ui/button.h"
#include "engine/ui/draw_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"
#include "screens/ui_top_panel.h"

namespace tp {

namespace {

// A comment picture at four fifths of its baked size (600 x 160) still reads
// at a glance; two of them fill the row.
constexpr glm::vec2 kCommentSize{480.0f, 128.0f};
constexpr float kCommentRowWidth = 1040.0f;  // the panel's width
// From the panel's bottom edge to the row, past the countdown bar.
constexpr float kCommentRowGap = 108.0f;

}  // namespace

UI_TopPanel* buildUiTopPanel(Transform* canvas) {
  GameObject* panel =
      UiKit::image("TopStagePanel", canvas, Place::at({0.5f, 1.0f}, {1040.0f, 250.0f}, {0.0f, -20.0f}), "panel_white")
          ->gameObject();
  Transform* header =
      &UiKit::element("Header", &panel->transform(), Place::fill(30.0f, 20.0f, 30.0f, 20.0f))->transform();
  RectTransform* comments = UiKit::element(
      "CommentArea", &panel->transform(),
      Place::at({0.0f, 0.0f}, {kCommentRowWidth, kCommentSize.y}, {0.0f, -kCommentRowGap}).withPivot({0.0f, 1.0f}));
  auto* row = comments->gameObject()->addComponent<HorizontalLayoutGroup>();
  row->spacing = 16.0f;
  row->childAlignment = Alignment::Right;
  comments->gameObject()->addComponent<RectMask>();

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
  bubble->addComponent<RectTransform>()->setSizeDelta(kCommentSize);
  auto* image = bubble->addComponent<Image>();
  image->preserveAspect = true;
  image->raycastTarget = false;  // bubbles never keep a press from the crowd under them
  return image;
}

}  // namespace tp
