// The clear screen as a freshly published post: the account's header with its
// counts, the post picture, the like line, and the ways on.

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"
#include "screens/pop_in.h"
#include "screens/ui_clear.h"

namespace tp {

// The component goes on the screen root before the card is built, because the labels and pictures
// are stored in its fields and the buttons bind to it as they are created.
UI_Clear* buildUiClear(Transform* canvas) {
  GameObject* screen = UiKit::screen("ClearPanel", canvas);
  auto* clear = screen->addComponent<UI_Clear>();
  Image* card = UiKit::image("Post", &screen->transform(), Place::at({0.5f, 0.5f}, {980.0f, 1470.0f}), "panel_white");
  // Attached to the card and not to the screen root, so the effect belongs to the post alone.
  card->gameObject()->addComponent<PopIn>();
  Transform* c = &card->transform();

  Image* avatar = UiKit::image("profileImage", c, Place::at({0.0f, 1.0f}, {150.0f, 150.0f}, {40.0f, -40.0f}), "white");
  // Half of the 150 side, which rounds the square into a circle.
  avatar->cornerRadius = 75.0f;
  clear->profileImage = avatar;
  clear->userName = UiKit::label("userName", c, Place::at({0.0f, 1.0f}, {700.0f, 70.0f}, {215.0f, -45.0f}),
                                 "@ UserName", 50.0f, palette::kInk, Alignment::Left, true);
  // Profile counts under the name: the number, its caption beneath.
  clear->postsText = UiKit::label("postsText", c, Place::at({0.0f, 1.0f}, {160.0f, 56.0f}, {215.0f, -108.0f}), "0",
                                  46.0f, palette::kInk, Alignment::Left, true);
  UiKit::label("PostsCaption", c, Place::at({0.0f, 1.0f}, {160.0f, 40.0f}, {215.0f, -160.0f}), "posts", 30.0f,
               palette::kSoftInk, Alignment::Left);
  // The icon spans 400 to 452 and the number starts at 462. The caption below starts at 400 again,
  // so it lines up with the icon and not with the number.
  UiKit::image("FollowerIcon", c, Place::at({0.0f, 1.0f}, {52.0f, 52.0f}, {400.0f, -110.0f}), "icon_follower",
               palette::kAccent);
  clear->followersText = UiKit::label("followersText", c, Place::at({0.0f, 1.0f}, {240.0f, 56.0f}, {462.0f, -108.0f}),
                                      "0", 46.0f, palette::kAccent, Alignment::Left, true);
  UiKit::label("FollowersCaption", c, Place::at({0.0f, 1.0f}, {300.0f, 40.0f}, {400.0f, -160.0f}), "new followers",
               30.0f, palette::kSoftInk, Alignment::Left);

  // The picture runs from 225 to 1125 below the card's top. The like line follows at 1150 to 1220,
  // and the buttons start at 1260, so a taller picture would need all of these moved.
  Image* picture = UiKit::image("postImage", c, Place::at({0.5f, 1.0f}, {900.0f, 900.0f}, {0.0f, -225.0f}), "white");
  picture->cornerRadius = 28.0f;
  clear->postImage = picture;

  UiKit::image("LikeIcon", c, Place::at({0.0f, 1.0f}, {70.0f, 70.0f}, {45.0f, -1150.0f}), "icon_heart",
               palette::kAccent);
  // The tags make just the name and the count bold; any text that replaces this sample needs the
  // same markup to look alike.
  clear->likeByText = UiKit::label("likeByText", c, Place::at({0.0f, 1.0f}, {820.0f, 70.0f}, {135.0f, -1150.0f}),
                                   "Like By <b>lunoxa</b> and <b>0 others</b>", 40.0f, palette::kInk, Alignment::Left);

  Button* home = UiKit::button("HomeButton", c, Place::at({0.0f, 0.0f}, {160.0f, 160.0f}, {50.0f, 50.0f}),
                               "button_round_white", bind(clear, &UI_Clear::OnHome));
  UiKit::image("Icon", &home->transform(), Place::at({0.5f, 0.5f}, {84.0f, 84.0f}), "icon_home", palette::kInk);
  // On the 980 wide card the home button ends at 210 and this one starts at 270 (980 - 50 - 660),
  // so there are 60 units to spare between them.
  UiKit::textButton("NextPostsButton", c, Place::at({1.0f, 0.0f}, {660.0f, 160.0f}, {-50.0f, 50.0f}), "button_accent",
                    "Next post", 58.0f, palette::kWhite, bind(clear, &UI_Clear::OnNextPosts), "icon_plus");
  return clear;
}

}  // namespace tp
