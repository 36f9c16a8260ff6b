// The main menu's screens on a small scene: a game manager with short
// catalogues, the real layouts, no stage. The follower fold, the gallery's
// order and its missing pictures, the picker's slots, the name rules and the
// post start screen past the catalogues.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "content/asset_catalog.h"
#include "core/catalogues.h"
#include "core/data_mgr.h"
#include "core/game_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "menu/post_thumbnail.h"
#include "menu/ui_main_menu.h"
#include "menu/ui_option.h"
#include "menu/ui_post_view.h"
#include "menu/ui_profile.h"
#include "menu/ui_reset_question.h"
#include "menu/ui_start_plat.h"
#include "scenes/layout/screens.h"
#include "tests/core/core_fixture.h"

namespace tp::test {
namespace {

// Builds the menu's screens in code under one canvas, with a game manager whose catalogues are as
// short as a test wants, and checks them from the outside. A MenuTest calls start() first: it
// writes a record as the save file, loads the scene, which fills the pointers of Built, and runs
// one frame. After that a test changes the live record or calls what a button would call, steps
// frames, and looks at the screens' texts, the gallery's tiles, the captured log and the save file
// read anew. The plain TEST cases check static rules of the profile picker and the option screen
// and need no scene.
struct Built {
  UI_MainMenu* menu = nullptr;
  UI_MainMenu_Posts* posts = nullptr;
};

// Post pictures and stage figures of the game itself: the baked catalogue
// and its rule for every later post.
constexpr int kGameCatalogues = -1;

// The record's pictures: `postPictures` post pictures (or the game's
// catalogues), nine profile pictures.
void buildMenuScene(int postPictures, Built& out) {
  GameObject* go = GameObject::create("GameManager");
  auto* data = go->addComponent<DataMgr>();
  auto* gm = go->addComponent<GameManager>();
  gm->DataManager = data;
  if (postPictures == kGameCatalogues) {
    // The figure rule is the same as for the short catalogues below, so post 0 gives 50 and post
    // 100000 gives 1000050.
    fillCatalogues(*gm, content::assetDir(), [](int post) { return 50 + 10 * post; });
  } else {
    // Both lists get the same length, so the index equal to postPictures is the first with neither
    // a picture nor a figure. The figure at index 3 is 50 + 10 * 3 = 80.
    gm->postImageData = std::make_shared<ImageData>();
    for (int i = 0; i < postPictures; ++i) gm->postImageData->images.push_back({"post_" + std::to_string(i) + ".png"});
    gm->stageData = std::make_shared<StageData>();
    for (int i = 0; i < postPictures; ++i) gm->stageData->Stage.push_back(50 + 10 * i);
  }
  // Nine pictures, one for each of the picker's nine slots.
  gm->profileImageData = std::make_shared<ImageData>();
  for (int i = 0; i < 9; ++i) gm->profileImageData->images.push_back({"profile_" + std::to_string(i) + ".png"});

  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<RectTransform>();
  canvas->addComponent<Canvas>();
  // Every screen hangs under this one transform, and the links between the screens are set by hand
  // below.
  Transform* c = &canvas->transform();
  UI_MainMenu* menu = buildUiMainMenu(c, false);
  menu->platStartUI = buildUiStartPlat(c, "platStartUI");
  UI_Option* option = buildUiOption(c);
  option->Credit = buildUiCredit(c);
  UI_ResetQuestion* reset = buildResetQuestion(c);
  reset->mainMenu = menu;
  reset->optionUI = option->gameObject();
  option->resetQuestion = reset->gameObject();
  menu->optionUI = option;
  menu->profileUI = buildUiProfile(c);
  // The menu goes active only after its start, option and profile screens are linked, so whatever
  // runs on activation finds them set. The gallery's postView is linked after that, before the
  // first frame.
  menu->gameObject()->setActive(true);
  out.menu = menu;
  out.posts = menu->gameObject()->getComponentInChildren<UI_MainMenu_Posts>();
  out.posts->postView = buildUiPostView(c);
}

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() : rt(optionsFor(folder)) {}
  // The file has to be written before the scene loads, as the record is read from it on the way
  // up. loadSceneNow runs the builder, so `built` is filled by the time a test goes on.
  void start(const GameData& saved, int postPictures = 20) {
    writeSaveFile(folder.path(), saved);
    rt.scenes().add("MainScene", 1, [this, postPictures](Runtime&) { buildMenuScene(postPictures, built); });
    ASSERT_TRUE(rt.loadSceneNow("MainScene"));
    frame();
  }
  // One frame is 0.02 s, so 50 of them make a second; the timed tests below count on that.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) rt.frame(0.02f);
  }
  // Parses the file again on each call and returns a copy, so it shows what has been stored, not
  // what is in memory. The file must hold a readable record, since the result is dereferenced
  // unchecked.
  GameData saved() const { return *parseRecordText<GameData>(folder.read("QBPlayerSave.json")).record; }
  // The record in memory. Writing to it changes what the running menu sees without touching the
  // file.
  GameData& live() { return *GameManager::Instance()->gameData; }
  // Child 0 is the start tile, so the child count is one more than the number of post tiles.
  Transform& tiles() { return built.posts->parent->transform(); }
  // Counts log entries that contain the text, so an entry holding it twice still counts once.
  static int countLogged(const std::string& part) {
    const auto texts = Debug::capturedTexts();
    return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                          [&](const std::string& t) { return t.find(part) != std::string::npos; }));
  }

  // The order matters: `rt` is constructed from `folder`, so the folder comes first and, with
  // members destroyed in reverse, also outlasts the runtime.
  QuietLog quiet;
  SaveFolder folder;
  Runtime rt;
  Built built;
};

TEST_F(MenuTest, StartFoldsTheFollowersSavesAndLogsTheTotal) {
  GameData record;
  // The sum would be 490 past INT_MAX, so the fold has to stop at the limit instead of wrapping to
  // a negative total. The followers are zeroed all the same, which keeps a later start from adding
  // them again.
  record.TotalScore = INT_MAX - 10;
  record.FollowerScore = 500;
  start(record);
  EXPECT_EQ(saved().TotalScore, INT_MAX);
  EXPECT_EQ(saved().FollowerScore, 0);
  EXPECT_EQ(built.menu->totalFollowersText->text, std::to_string(INT_MAX));
  // A count of zero posts is shown as a dash, not as 0.
  EXPECT_EQ(built.menu->totalPostsText->text, "-");
  EXPECT_EQ(countLogged(std::to_string(INT_MAX)), 1);
}

TEST_F(MenuTest, GalleryPutsTheNewestFirstBehindTheStartTileAndGrowsInFront) {
  GameData record;
  record.Posts = 3;
  start(record);
  frame(3);
  ASSERT_EQ(tiles().childCount(), 4);
  EXPECT_EQ(tiles().children()[0]->gameObject(), built.posts->startPost->gameObject());
  const auto& catalogue = GameManager::Instance()->postImageData->images;
  // Tiles in view order: posts 2, 1, 0.
  for (int k = 1; k <= 3; ++k) {
    Image* image = tiles().children()[static_cast<size_t>(k)]->gameObject()->getComponent<Image>();
    // Tile 1 pairs with catalogue entry 2 and tile 3 with entry 0. The check relies on
    // PostThumbnails::of giving an equal result each time it is asked for the same entry.
    EXPECT_EQ(image->sprite, PostThumbnails::of(catalogue[static_cast<size_t>(3 - k)])) << "tile " << k;
  }
  EXPECT_EQ(countLogged("parent.childCount - 1 : 3, pictures.Count : 3"), 1);
  EXPECT_EQ(built.posts->pictures.size(), 3u);

  // Posts rising while the menu stays: the new ones go in front of the old tiles.
  Button* oldNewest = built.posts->pictures.back().get();
  // `pictures` runs in post order, oldest first, the reverse of the tiles, which is why its last
  // entry was the newest one.
  live().Posts = 5;
  frame();
  ASSERT_EQ(tiles().childCount(), 6);
  EXPECT_EQ(tiles().children()[0]->gameObject(), built.posts->startPost->gameObject());
  // Posts 4 and 3 take places 1 and 2, so the tile of post 2 moves from place 1 to place 3 and is
  // the same object as before.
  EXPECT_EQ(tiles().children()[3]->gameObject(), oldNewest->gameObject());
  EXPECT_EQ(countLogged("parent.childCount - 1 : 5, pictures.Count : 5"), 1);

  // A lower count leaves the tiles as they are.
  live().Posts = 1;
  frame();
  EXPECT_EQ(tiles().childCount(), 6);
}

TEST_F(MenuTest, APostWithNoPictureInTheCatalogueStillHasItsTileLoggedOnce) {
  GameData record;
  record.Posts = 4;
  start(record, /*postPictures=*/2);
  frame(10);
  ASSERT_EQ(tiles().childCount(), 5);
  EXPECT_EQ(tiles().children()[0]->gameObject(), built.posts->startPost->gameObject());
  // Tiles in view order: posts 3 and 2 without pictures, then 1 and 0.
  for (int k = 1; k <= 4; ++k) {
    Image* image = tiles().children()[static_cast<size_t>(k)]->gameObject()->getComponent<Image>();
    EXPECT_EQ(image->sprite == nullptr, k <= 2) << "tile " << k;
  }
  // Posts 2 and 3 both lack a picture, yet only the first of them is named, and ten frames do not
  // repeat the line.
  EXPECT_EQ(countLogged("Gallery: post 2 has no picture"), 1);
  EXPECT_EQ(countLogged("has no picture"), 1);
  EXPECT_EQ(countLogged("parent.childCount - 1"), 1);
}

// A tile's own likes child: hidden where the record holds none.
GameObject* likesOf(Transform& tile) {
  // Gives null for a tile without such a child; the callers expect one on every tile they ask
  // about.
  Transform* row = tile.find("Likes");
  return row ? row->gameObject() : nullptr;
}

TEST_F(MenuTest, TilesShowTheirLikesAndOpenThePostViewWhichBackCloses) {
  start(GameData{});
  // The live record one like entry short (a file read makes one per post).
  live().LikeScore = {10, 240};
  // Likes are matched by post index: post 0 has 10, post 1 has 240, and post 2, the newest, has no
  // entry.
  live().Posts = 3;
  frame(2);
  ASSERT_EQ(tiles().childCount(), 4);
  Transform& newest = *tiles().children()[1];
  Transform& middle = *tiles().children()[2];
  EXPECT_FALSE(likesOf(newest)->activeSelf());
  ASSERT_TRUE(likesOf(middle)->activeSelf());
  EXPECT_EQ(likesOf(middle)->getComponentInChildren<Text>()->text, "240");
  EXPECT_EQ(likesOf(*tiles().children()[3])->getComponentInChildren<Text>()->text, "10");

  UI_PostView* view = built.posts->postView.get();
  // Runs the button's handler directly, with no pointer involved. The middle tile is post index 1,
  // and the title counts from one, hence "Post 2".
  middle.gameObject()->getComponent<Button>()->onClick.invoke();
  frame();
  ASSERT_TRUE(view->gameObject()->activeSelf());
  EXPECT_EQ(view->postTitle->text, "Post 2");
  EXPECT_TRUE(view->likesRow->activeSelf());
  EXPECT_EQ(view->likesText->text, "240");
  EXPECT_NE(view->postImage->sprite, nullptr);
  // Press and release each get a frame of their own, so the menu sees the key go down before it
  // comes up.
  rt.input().pressKey(Key::Escape);
  frame();
  rt.input().releaseKey(Key::Escape);
  frame();
  EXPECT_FALSE(view->gameObject()->activeSelf()) << "the back key closes it";

  // The newest post's likes are not in the record: none are shown, logged once.
  for (int twice = 0; twice < 2; ++twice) {
    newest.gameObject()->getComponent<Button>()->onClick.invoke();
    frame();
    EXPECT_EQ(view->postTitle->text, "Post 3");
    EXPECT_FALSE(view->likesRow->activeSelf());
    // Closing here lets the second pass open the view afresh, which shows that the log line is not
    // repeated per opening.
    view->OnClickClose();
  }
  EXPECT_EQ(countLogged("LikeScore has no entry 2"), 1);
}

TEST_F(MenuTest, ALongHistoryOpensTheNewestPageAndTheNextFollowsNearTheEnd) {
  GameData record;
  record.Posts = 100000;
  start(record, kGameCatalogues);
  frame(3);
  UI_MainMenu_Posts& gallery = *built.posts;
  // Only one page of tiles is made, however many posts the record holds; the 1 is the start tile.
  ASSERT_EQ(tiles().childCount(), 1 + UI_MainMenu_Posts::kPage);
  // newestTile() is one past the newest post index and oldestTile() is the oldest index shown, so
  // their difference is the number of post tiles.
  EXPECT_EQ(gallery.newestTile(), 100000);
  EXPECT_EQ(gallery.oldestTile(), 100000 - UI_MainMenu_Posts::kPage);
  // The newest tile is post 99999 with its picture from the catalogue's rule.
  Image* top = tiles().children()[1]->gameObject()->getComponent<Image>();
  EXPECT_EQ(top->sprite, PostThumbnails::of(GameManager::Instance()->postImageData->GetImage(99999)));
  // A vertical position of 1 is the far end of the list, by the oldest tiles, and reaching it
  // brings in the next page. Two frames later exactly one page has been added, not one per frame.
  gallery.scroll->setNormalizedPosition({0.0f, 1.0f});
  frame(2);
  EXPECT_EQ(gallery.oldestTile(), 100000 - 2 * UI_MainMenu_Posts::kPage);
  EXPECT_EQ(tiles().childCount(), 1 + 2 * UI_MainMenu_Posts::kPage);
  EXPECT_EQ(gallery.pictures.front().get()->gameObject(), tiles().children().back()->gameObject()) << "oldest last";
  EXPECT_EQ(countLogged("has no picture"), 0);
}

// Past the listed posts every screen answers through the catalogues' rule.
TEST_F(MenuTest, PostsPastTheListedOnesHaveTheirPictureAndFigureOnThePostStartScreen) {
  for (const std::int32_t posts : {kCataloguePosts, kCataloguePosts + 1, 100000}) {
    SCOPED_TRACE(posts);
    GameData record;
    record.Posts = posts;
    // Each round has a runtime of its own instead of the fixture's, on the same folder, so the
    // save file is replaced before that round's scene reads it.
    Runtime run(optionsFor(folder));
    writeSaveFile(folder.path(), record);
    Built menu;
    run.scenes().add("MainScene", 1, [&menu](Runtime&) { buildMenuScene(kGameCatalogues, menu); });
    ASSERT_TRUE(run.loadSceneNow("MainScene"));
    run.frame(0.02f);
    menu.menu->OnStartPlat();
    run.frame(0.02f);
    UI_StartPlat* screen = menu.menu->platStartUI.get();
    // The number of posts made is also the index of the next one, and titles count from one:
    // 100000 posts lead to "Post 100001".
    EXPECT_EQ(screen->curPost->text, "Post " + std::to_string(posts + 1));
    EXPECT_EQ(screen->followerIndex->text, std::to_string(50 + 10 * posts));
    EXPECT_NE(screen->postImage->sprite, nullptr);
    EXPECT_EQ(countLogged("Post start"), 0);
  }
}

TEST_F(MenuTest, ResetKeepsNameSwitchesAndPictureAndShowsTheNewNumbersAtOnce) {
  GameData record;
  record.Posts = 2;
  record.TotalScore = 3000;
  record.UserName = "kim";
  record.profileImageID = 3;
  record.BGMSound = false;
  record.LikeScore = {10, 20};
  record.StageData = {7};
  start(record);
  // Calls the reset itself, without going through the question screen.
  built.menu->OnResetScore();
  frame();
  const GameData after = saved();
  EXPECT_EQ(after.Posts, 0);
  EXPECT_EQ(after.TotalScore, 0);
  EXPECT_TRUE(after.LikeScore.empty());
  EXPECT_EQ(after.UserName, "kim");
  EXPECT_EQ(after.profileImageID, 3);
  EXPECT_FALSE(after.BGMSound);
  EXPECT_EQ(after.StageData, std::vector<std::int32_t>{7});
  EXPECT_EQ(built.menu->totalFollowersText->text, "0");
  EXPECT_EQ(built.menu->totalPostsText->text, "-");
  // Just the start tile is left. The reset has to clear the gallery itself, because a lower post
  // count alone leaves the tiles standing.
  EXPECT_EQ(tiles().childCount(), 1);
  EXPECT_TRUE(built.posts->pictures.empty());
  // Posts made after the reset get their tiles again.
  live().Posts = 1;
  frame();
  EXPECT_EQ(tiles().childCount(), 2);
}

// The rule is 1 + total / 1000, held between 1 and 9: 1999 gives 2, 2000 gives 3, and 8000 reaches
// the last slot. Negative totals still leave one slot open.
TEST(UI_ProfileSlots, OneBelowAThousandThenOneMoreForEveryThousandUpToNine) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{INT_MIN, 1}, {-5, 1},   {0, 1},    {999, 1},  {1000, 2},
                                                         {1999, 2},    {2000, 3}, {7999, 8}, {8000, 9}, {INT_MAX, 9}};
  for (const auto& [total, slots] : cases) EXPECT_EQ(UI_Profile::unlockedSlots(total), slots) << total;
}

TEST_F(MenuTest, PickerWithAChosenIndexPastTheSlotsStillSetsUpEverySlot) {
  GameData record;
  record.profileImageID = 12;
  record.TotalScore = 2500;
  start(record);
  built.menu->OnClickProfileUI();
  frame(3);
  UI_Profile* picker = built.menu->profileUI.get();
  // 2500 followers open 1 + 2 = 3 slots, whatever index the record has chosen.
  EXPECT_EQ(picker->viewSlot, 3);
  EXPECT_EQ(countLogged("profileImageID 12 is outside the 9 slots"), 1);
  for (int i = 0; i < 9; ++i) {
    GameObject* slot = picker->Slots[static_cast<size_t>(i)]->gameObject();
    EXPECT_EQ(slot->activeSelf(), i < 3) << i;
    // Closed slots get their picture too, although they are inactive.
    EXPECT_NE(slot->getComponent<Image>()->sprite, nullptr) << i;
  }
  // Slots past viewSlot are bound too: pressing one (by the game) chooses it.
  picker->Slots[7]->onClick.invoke();
  // The choice is in the file as soon as the handler returns; no frame is needed in between.
  EXPECT_EQ(saved().profileImageID, 7);
  // A slot's first child is its chosen mark. Choosing slot 1 afterwards has to take the mark off
  // slot 7.
  EXPECT_TRUE(picker->Slots[7]->transform().children().front()->gameObject()->activeSelf());
  picker->Slots[1]->onClick.invoke();
  EXPECT_EQ(saved().profileImageID, 1);
  EXPECT_FALSE(picker->Slots[7]->transform().children().front()->gameObject()->activeSelf());
}

TEST(UI_ProfileRule, TellsThePicturesLeftAndTheFollowersToTheNext) {
  struct Case {
    std::int32_t shown, total;
    const char* line;
  };
  // The pictures left are 9 minus those shown, and the next goal is shown * 1000: with 3 shown, 6
  // are left and the goal is 3000. One left takes the singular, and none left drops the numbers.
  for (const Case& c :
       {Case{1, 640, "8 more pictures to unlock \u00b7 640 / 1000"},
        Case{3, 2500, "6 more pictures to unlock \u00b7 2500 / 3000"},
        Case{8, 7999, "1 more picture to unlock \u00b7 7999 / 8000"}, Case{9, 8000, "Every picture is unlocked"}}) {
    EXPECT_EQ(UI_Profile::ruleLine(c.shown, 9, c.total), c.line) << c.total;
  }
}

TEST_F(MenuTest, ALockedPictureShakesAndTellsHowFarOffItIs) {
  GameData record;
  record.TotalScore = 640;
  start(record);
  built.menu->OnClickProfileUI();
  frame(3);
  UI_Profile* picker = built.menu->profileUI.get();
  EXPECT_EQ(picker->ruleText->text, "8 more pictures to unlock \u00b7 640 / 1000");
  EXPECT_FALSE(picker->lockedSlots[0]->gameObject()->activeSelf()) << "slot 0 is open";
  // Locked slots share the index of the slots they cover. Slot 3 opens at 3000 followers, which is
  // the figure its text names, not the nearer goal of 1000 in the rule line.
  Button* locked = picker->lockedSlots[3].get();
  ASSERT_TRUE(locked->gameObject()->activeInHierarchy());
  // Taken before the press, so the shake can be told from the resting place and its exact return
  // checked.
  const glm::vec2 rest = RectTransform::of(locked->gameObject())->anchoredPosition();
  EXPECT_FALSE(picker->lockedText->gameObject()->activeSelf());
  locked->onClick.invoke();
  frame(3);
  EXPECT_EQ(picker->lockedText->text, "640 / 3000 followers");
  EXPECT_TRUE(picker->lockedText->gameObject()->activeInHierarchy());
  EXPECT_NE(RectTransform::of(locked->gameObject())->anchoredPosition(), rest) << "it shakes";
  // The division is cut to whole frames, so two more are added to be past the end; the three
  // frames above come on top.
  frame(static_cast<int>(UI_Profile::kLockedTextSeconds / 0.02f) + 2);
  EXPECT_FALSE(picker->lockedText->gameObject()->activeSelf());
  EXPECT_EQ(RectTransform::of(locked->gameObject())->anchoredPosition(), rest);
  EXPECT_EQ(saved().profileImageID, 0) << "nothing is chosen";
}

TEST_F(MenuTest, TheNameSaveButtonSaysSavedForASecondAndAHalf) {
  start(GameData{});
  built.menu->OnOption();
  frame();
  UI_Option* option = built.menu->optionUI.get();
  EXPECT_EQ(option->saveLabel->text, "Save");
  option->OnClickUserNameEdit();
  EXPECT_EQ(option->saveLabel->text, "Saved");
  // 70 frames are 1.4 s and the next 10 make 1.6 s, one check on either side of the second and a
  // half.
  frame(70);
  EXPECT_EQ(option->saveLabel->text, "Saved");
  frame(10);
  EXPECT_EQ(option->saveLabel->text, "Save");
}

TEST(UI_OptionName, KeepsOnlyLettersDigitsAndUnderscore) {
  // Only ASCII letters count: an accented or Korean letter goes with all its bytes, leaving
  // nothing of it in the name.
  const std::pair<std::string, std::string> cases[] = {{"a b-c!", "abc"},  {"Zoë_9", "Zo_9"}, {"한글name", "name"},
                                                       {"__x__", "__x__"}, {"", ""},          {"+-*/ ", ""}};
  for (const auto& [typed, kept] : cases) EXPECT_EQ(UI_Option::filterName(typed), kept) << typed;
}

TEST_F(MenuTest, NameFieldCutsAStoredNameBeforeFilteringAndStoresOnlyOnSave) {
  GameData record;
  record.UserName = "ab cd ef gh ij kl";
  start(record);
  built.menu->OnOption();
  frame();
  UI_Option* option = built.menu->optionUI.get();
  // Shows the order of the two steps. The stored name has twelve letters among its spaces; the cut
  // counts the spaces, so only eight letters are left once the filter has dropped them.
  EXPECT_EQ(option->changeUserName->text(), "abcdefgh");
  // Opening the options shows a shortened name but leaves the stored one as it was.
  EXPECT_EQ(saved().UserName, "ab cd ef gh ij kl");
  option->changeUserName->setText("");
  option->OnClickUserNameEdit();
  // An empty name is accepted and stored, and the menu then shows the bare "@".
  EXPECT_EQ(saved().UserName, "");
  frame();
  EXPECT_EQ(built.menu->UserName->text, "@");
}

TEST_F(MenuTest, PostStartScreenPastTheCataloguesShowsNoFigureAndLogsOnce) {
  GameData record;
  record.Posts = 4;
  // Four entries cover posts 0 to 3, and the next post has index 4, so it has neither picture nor
  // figure while its title still works.
  start(record, /*postPictures=*/4);
  built.menu->OnStartPlat();
  frame(5);
  UI_StartPlat* screen = built.menu->platStartUI.get();
  EXPECT_EQ(screen->curPost->text, "Post 5");
  EXPECT_EQ(screen->followerIndex->text, "-");
  EXPECT_EQ(screen->postImage->sprite, nullptr);
  EXPECT_EQ(countLogged("Post start: post 4 has no picture"), 1);
  // The open screen follows the live record: the next post is now index 3, which is listed, with a
  // figure of 50 + 10 * 3 = 80.
  live().Posts = 3;
  frame();
  EXPECT_EQ(screen->followerIndex->text, "80");
  EXPECT_NE(screen->postImage->sprite, nullptr);
}

}  // namespace
}  // namespace tp::test
