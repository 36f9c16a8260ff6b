// The main menu: the account's profile page in the main panel. A header with
// the game's name and the options, the profile card (picture, the post and
// follower counts, "@name", the way into a post), and under it
// the gallery: a start-post tile, then one tile per post, newest first.

#include "engine/runtime/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "menu/ui_main_menu.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"

namespace tp {

namespace {

inline const glm::vec4 kPage{1.0f, 0.973f, 0.957f, 1.0f};  // #FFF8F4
inline const glm::vec4 kLine{0.93f, 0.90f, 0.95f, 1.0f};
// Partly transparent, so the post's picture shows through behind the likes.
inline const glm::vec4 kLikesPill = palette::colour(house::kNight, 0.55f);

Text* caption(Transform* parent, const std::string& name, const Place& place, const std::string& text, float size,
              glm::vec4 colour, bool bold = false) {
  return UiKit::label(name, parent, place, text, size, colour, Alignment::Centre, bold);
}

void pillLabel(Button* button, const std::string& text, float size, glm::vec4 colour) {
  UiKit::label("Label", &button->transform(), Place::fill(20.0f, 8.0f, 20.0f, 8.0f), text, size, colour,
               Alignment::Centre, true);
}

// One count with its caption under it, as a profile page shows them.
Text* stat(Transform* parent, const std::string& name, float x, const std::string& what) {
  // The box is 170 high: the number takes the top 100, and the caption takes 60 starting 10 above
  // the foot, so the two meet without overlapping. Changing one height means changing the others.
  RectTransform* box = UiKit::element(name + "Box", parent, Place::at({0.0f, 1.0f}, {250.0f, 170.0f}, {x, -70.0f}));
  Text* number =
      caption(&box->transform(), name, Place::at({0.5f, 1.0f}, {250.0f, 100.0f}), "0", 76.0f, palette::kInk, true);
  // A count stays on one line and shrinks from 76 towards 36 as it gains digits, instead of
  // breaking inside its 250 wide box.
  number->wrap = false;
  number->bestFit = true;
  number->bestFitMinSize = 36.0f;
  caption(&box->transform(), "Caption", Place::at({0.5f, 0.0f}, {250.0f, 60.0f}, {0.0f, 10.0f}), what, 38.0f,
          palette::kSoftInk);
  // The number is returned, not the box, because the menu rewrites only the count; the caption
  // stays fixed.
  return number;
}

}  // namespace

// Builds the page from the top down, binding each button to the one UI_MainMenu on the page and
// storing in its fields the widgets it fills. The gallery has a component of its own,
// UI_MainMenu_Posts, which gets the scrolling content, the start tile and the tile to copy. The
// counts and the name set here are only starting text.
UI_MainMenu* buildUiMainMenu(Transform* canvas, bool debug) {
  Image* page = UiKit::image("MainPanel", canvas, Place::fill(), "white", kPage);
  Transform* t = &page->transform();
  auto* menu = page->gameObject()->addComponent<UI_MainMenu>();
  UiKit::page(page->gameObject(), nullptr, /*home=*/true);

  // [SECTION] header
  RectTransform* header = UiKit::element("Header", t, Place::at({0.5f, 1.0f}, {1080.0f, 170.0f}));
  Transform* h = &header->transform();
  UiKit::image("Logo", h, Place::at({0.0f, 0.5f}, {110.0f, 110.0f}, {40.0f, 0.0f}), "app_icon");
  UiKit::label("Title", h, Place::at({0.0f, 0.5f}, {520.0f, 110.0f}, {170.0f, 0.0f}), "TwinPost", 72.0f,
               palette::kAccent, Alignment::Left, true);
  Button* option = UiKit::button("OptionButton", h, Place::at({1.0f, 0.5f}, {130.0f, 130.0f}, {-35.0f, 0.0f}),
                                 "button_round_white", bind(menu, &UI_MainMenu::OnOption));
  UiKit::image("Icon", &option->transform(), Place::at({0.5f, 0.5f}, {70.0f, 70.0f}), "icon_settings", palette::kInk);
  // The right edge is 190 in from the header's, 25 clear of the options button, whose left edge is
  // at 35 + 130 = 165. The left edge is at 1080 - 390 = 690, just where the title's box ends (170
  // + 520), so a wider button would run into the title.
  if (debug) {
    // Testers only: the game shows it when started with --debug.
    Button* dbg = UiKit::button("DebugButton", h,
                                Place::at({1.0f, 0.5f}, {200.0f, 124.0f}, {-190.0f, 0.0f}).withPivot({1.0f, 0.5f}),
                                "button_grey", bind(menu, &UI_MainMenu::OnClickDebug));
    pillLabel(dbg, "Debug", 42.0f, palette::kInk);
  }

  // [SECTION] profile card
  Image* card = UiKit::image("Profile", t, Place::at({0.5f, 1.0f}, {1020.0f, 660.0f}, {0.0f, -170.0f}), "panel_white");
  Transform* c = &card->transform();
  Button* avatar = UiKit::button("ProfileUIButton", c, Place::at({0.0f, 1.0f}, {270.0f, 270.0f}, {50.0f, -45.0f}),
                                 "white", bind(menu, &UI_MainMenu::OnClickProfileUI));
  // The button's own image serves as the ring: with no sprite it is a plain shape, and a radius of
  // 135 on a 270 square makes it a circle.
  Image* ring = avatar->gameObject()->getComponent<Image>();
  ring->sprite = nullptr;
  ring->cornerRadius = 135.0f;
  ring->color = palette::kAccent;
  // Inset by 10 on each side, so the picture is 250 across and the accent colour shows as a 10
  // wide ring. It takes no presses itself; the button's image behind it does.
  Image* picture = UiKit::image("profileImage", &avatar->transform(), Place::fill(10.0f, 10.0f, 10.0f, 10.0f), "white");
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  // Part of the picture's button: a press on it opens the picker too.
  Image* badge = UiKit::image("Badge", &avatar->transform(),
                              Place::at({1.0f, 0.0f}, {86.0f, 86.0f}, {-4.0f, 4.0f}).withPivot({1.0f, 0.0f}),
                              "button_round_white");
  badge->raycastTarget = false;
  UiKit::image("Icon", &badge->transform(), Place::at({0.5f, 0.5f}, {52.0f, 52.0f}), "icon_camera", palette::kAccent)
      ->raycastTarget = false;

  menu->profileImage = picture;
  // The picture ends at 50 + 270 = 320, so the counts start at 360 and 660, each 250 wide, and the
  // second ends at 910 inside the 1020 wide card.
  menu->totalPostsText = stat(c, "totalPostsText", 360.0f, "posts");
  menu->totalFollowersText = stat(c, "totalFollowersText", 660.0f, "followers");

  Text* name = UiKit::label("UserName", c, Place::at({0.0f, 1.0f}, {930.0f, 80.0f}, {50.0f, -335.0f}), "@UserName",
                            56.0f, palette::kInk, Alignment::Left, true);
  // A long name is cut with an ellipsis at 930 instead of wrapping down into the line below it.
  name->wrap = false;
  name->overflow = TextOverflow::Ellipsis;
  menu->UserName = name;
  UiKit::label("Bio", c, Place::at({0.0f, 1.0f}, {930.0f, 60.0f}, {50.0f, -410.0f}),
               "Twins found, posts made, followers won.", 38.0f, palette::kSoftInk, Alignment::Left);

  // Runs the same handler as the gallery's start tile, so both ways into a post behave alike.
  Button* start = UiKit::button("StartPlatButton", c, Place::at({0.0f, 0.0f}, {600.0f, 130.0f}, {50.0f, 35.0f}),
                                "button_accent", bind(menu, &UI_MainMenu::OnStartPlat));
  pillLabel(start, "New post", 54.0f, palette::kWhite);

  // [SECTION] gallery
  RectTransform* tabs = UiKit::element("PostsTab", t, Place::at({0.5f, 1.0f}, {1020.0f, 90.0f}, {0.0f, -850.0f}));
  UiKit::label("Label", &tabs->transform(), Place::fill(), "Posts", 46.0f, palette::kAccent, Alignment::Centre, true);
  UiKit::image("Underline", &tabs->transform(), Place::at({0.5f, 0.0f}, {160.0f, 8.0f}), "white", palette::kAccent);
  UiKit::image("Line", t, Place::at({0.5f, 1.0f}, {1020.0f, 3.0f}, {0.0f, -940.0f}), "white", kLine);

  // Fills the page below the top 955, which clears the header, card and tab. The side insets of 30
  // leave 1020 of a 1080 wide page, the same width as the content.
  RectTransform* view = UiKit::element("Gallery", t, Place::fill(30.0f, 0.0f, 30.0f, 955.0f));
  auto* scroll = view->gameObject()->addComponent<ScrollRect>();
  // Held at its top edge with no height yet; the grid's fitToContent sizes it to the tiles, so it
  // grows downwards as posts are added.
  RectTransform* content =
      UiKit::element("parent", &view->transform(), Place::at({0.5f, 1.0f}, {1020.0f, 0.0f}, {0.0f, -10.0f}));
  auto* grid = content->gameObject()->addComponent<GridLayoutGroup>();
  // Three cells and two gaps fill the content exactly: 3 * 330 + 2 * 15 = 1020. A change to the
  // cell, the gap or the column count has to keep that sum, and the start tile and the post tile
  // repeat the 330.
  grid->cellSize = {330.0f, 330.0f};
  grid->spacing = {15.0f, 15.0f};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->padding.bottom = 40.0f;
  grid->fitToContent = true;
  scroll->content = content;

  auto* posts = view->gameObject()->addComponent<UI_MainMenu_Posts>();
  // The same object the ScrollRect moves, so tiles put under it are both laid out by the grid and
  // scrolled.
  posts->parent = content;
  // Made here as the content's first child, so it takes the first cell, ahead of the post tiles
  // added later.
  posts->startPost = UiKit::button("startPost", &content->transform(), Place::at({0.0f, 1.0f}, {330.0f, 330.0f}),
                                   "new_post_tile", bind(menu, &UI_MainMenu::OnStartPlat));

  posts->scroll = scroll;

  // The tile every post copies: its picture, in the card's soft colour until
  // made, and its likes on a dark pill at the lower left.
  GameObject* tile = GameObject::createPrefab("picture");
  tile->addComponent<RectTransform>()->setSizeDelta({330.0f, 330.0f});
  tile->addComponent<Image>()->color = palette::kWhite;
  // The field holds the prefab's Button, not its object, so the tile must keep that component.
  posts->picture = tile->addComponent<Button>();
  Image* pill = UiKit::image("Likes", &tile->transform(), Place::at({0.0f, 0.0f}, {170.0f, 62.0f}, {12.0f, 12.0f}),
                             "white", kLikesPill);
  pill->sprite = nullptr;  // a plain rounded shape
  // Half the pill's height of 62, which makes the ends fully round.
  pill->cornerRadius = 31.0f;
  pill->raycastTarget = false;
  UiKit::image("Heart", &pill->transform(), Place::at({0.0f, 0.5f}, {38.0f, 38.0f}, {14.0f, 0.0f}), "icon_heart")
      ->raycastTarget = false;
  // The heart ends at 14 + 38 = 52, and the number runs from 58 to 168 in a pill 170 wide. There
  // is no room to grow, so a long count shrinks towards 20 on its one line.
  Text* count = UiKit::label("Text", &pill->transform(), Place::at({0.0f, 0.5f}, {110.0f, 50.0f}, {58.0f, 0.0f}), "0",
                             32.0f, palette::kWhite, Alignment::Left, true);
  count->raycastTarget = false;
  count->wrap = false;
  count->bestFit = true;
  count->bestFitMinSize = 20.0f;

  // The menu component sits on this same object, so showing the page means activating the returned
  // menu's own object.
  page->gameObject()->setActive(false);
  return menu;
}

}  // namespace tp
