// The post start screen: the coming post as it will look in the feed (the
// account, its number, its picture, the followers it offers) with Boost Post
// and the way back.

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/ui_start_plat.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"

namespace tp {

// Builds the preview card of a coming post under an object name chosen by the caller. Labels and
// pictures start with placeholders, and the last step hands the five that vary to the component,
// which can then fill them without searching the tree. The Boost and Back buttons are bound to the
// same component.
UI_StartPlat* buildUiStartPlat(Transform* canvas, const std::string& name) {
  GameObject* screen = UiKit::screen(name, canvas);
  auto* start = screen->addComponent<UI_StartPlat>();
  Image* card = UiKit::image("Card", &screen->transform(), Place::at({0.5f, 0.5f}, {940.0f, 1480.0f}), "panel_white");
  Transform* c = &card->transform();

  // With no sprite and a radius of half its 150 size, this is a plain accent circle. The avatar
  // inside is inset by 7, so a band of that width stays visible as the ring.
  Image* ring =
      UiKit::image("Ring", c, Place::at({0.0f, 1.0f}, {150.0f, 150.0f}, {50.0f, -50.0f}), "white", palette::kAccent);
  ring->sprite = nullptr;
  ring->cornerRadius = 75.0f;
  Image* avatar = UiKit::image("profileImage", &ring->transform(), Place::fill(7.0f, 7.0f, 7.0f, 7.0f), "white");
  avatar->preserveAspect = true;
  Text* user = UiKit::label("userName", c, Place::at({0.0f, 1.0f}, {640.0f, 70.0f}, {230.0f, -60.0f}), "@UserName",
                            52.0f, palette::kInk, Alignment::Left, true);
  // The name has one line of 640, ending at 870 on a 940 card; a longer one is cut with an
  // ellipsis and does not wrap onto the post number below.
  user->wrap = false;
  user->overflow = TextOverflow::Ellipsis;
  Text* number = UiKit::label("curPost", c, Place::at({0.0f, 1.0f}, {640.0f, 60.0f}, {230.0f, -135.0f}), "-", 42.0f,
                              palette::kSoftInk, Alignment::Left);

  // The white frame stays visible wherever a picture that is not square, kept in proportion,
  // leaves part of the 840 square empty.
  Image* frame =
      UiKit::image("Frame", c, Place::at({0.5f, 1.0f}, {840.0f, 840.0f}, {0.0f, -240.0f}), "white", palette::kWhite);
  frame->sprite = nullptr;
  frame->cornerRadius = 24.0f;
  Image* shot = UiKit::image("postImage", &frame->transform(), Place::fill(), "white");
  shot->preserveAspect = true;

  UiKit::image("FollowerIcon", c, Place::at({0.0f, 1.0f}, {70.0f, 70.0f}, {60.0f, -1110.0f}), "icon_follower",
               palette::kAccent);
  Text* followers = UiKit::label("followerIndex", c, Place::at({0.0f, 1.0f}, {300.0f, 80.0f}, {150.0f, -1105.0f}), "0",
                                 64.0f, palette::kAccent, Alignment::Left, true);
  // The number has a fixed box from 150 to 450 and the caption starts at 460, so the caption does
  // not move with the digits. Wrapping is off to keep a long number on one line.
  followers->wrap = false;
  UiKit::label("FollowerCaption", c, Place::at({0.0f, 1.0f}, {420.0f, 60.0f}, {460.0f, -1115.0f}), "followers to win",
               40.0f, palette::kSoftInk, Alignment::Left);

  // Boost spans 50 to 610 and Back 630 to 890, so the pair fills the card between equal margins of
  // 50.
  Button* boost = UiKit::button("BoostPostButton", c, Place::at({0.0f, 0.0f}, {560.0f, 140.0f}, {50.0f, 50.0f}),
                                "button_accent", bind(start, &UI_StartPlat::OnClickBoostPost));
  UiKit::label("Label", &boost->transform(), Place::fill(20.0f, 8.0f, 20.0f, 8.0f), "Boost Post", 60.0f,
               palette::kWhite, Alignment::Centre, true);
  Button* back = UiKit::button("BackButton", c, Place::at({1.0f, 0.0f}, {260.0f, 140.0f}, {-50.0f, 50.0f}),
                               "button_grey", bind(start, &UI_StartPlat::OnClickBack));
  UiKit::label("Label", &back->transform(), Place::fill(20.0f, 8.0f, 20.0f, 8.0f), "Back", 52.0f, palette::kInk,
               Alignment::Centre, true);
  // Back, not Boost, is the way back, so leaving the screen that way does not start the post.
  UiKit::backOf(screen, back);

  start->userName = user;
  start->curPost = number;
  start->followerIndex = followers;
  start->profileImage = avatar;
  start->postImage = shot;
  return start;
}

}  // namespace tp
