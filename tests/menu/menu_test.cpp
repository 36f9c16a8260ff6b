// The main menu's screens on a small scene: a game manager with short
// catalogues, the real layouts, no stage. The follower fold, the gallery's
// order and its missing pictures, the picker's slots, the name rules and the
// post start screen past the catalogues.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "core/data_mgr.h"
#include "core/game_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menu/post_thumbnail.h"
#include "menu/ui_main_menu.h"
#include "menu/ui_option.h"
#include "menu/ui_profile.h"
#include "menu/ui_start_plat.h"
#include "scenes/layout/screens.h"
#include "tests/core/core_fixture.h"

namespace tp::test {
namespace {

struct Built {
  UI_MainMenu* menu = nullptr;
  UI_MainMenu_Posts* posts = nullptr;
};

// The record's pictures: `postPictures` post pictures, nine profile pictures.
void buildMenuScene(int postPictures, Built& out) {
  GameObject* go = GameObject::create("GameManager");
  auto* data = go->addComponent<DataMgr>();
  auto* gm = go->addComponent<GameManager>();
  gm->DataManager = data;
  gm->profileImageData = std::make_shared<ImageData>();
  for (int i = 0; i < 9; ++i) gm->profileImageData->images.push_back({"profile_" + std::to_string(i) + ".png"});
  gm->postImageData = std::make_shared<ImageData>();
  for (int i = 0; i < postPictures; ++i) gm->postImageData->images.push_back({"post_" + std::to_string(i) + ".png"});
  gm->stageData = std::make_shared<StageData>();
  for (int i = 0; i < postPictures; ++i) gm->stageData->Stage.push_back(50 + 10 * i);

  GameObject* canvas = GameObject::create("Canvas");
  canvas->addComponent<RectTransform>();
  Transform* c = &canvas->transform();
  UI_MainMenu* menu = buildUiMainMenu(c, false);
  menu->platStartUI = buildUiStartPlat(c, "platStartUI");
  UI_Option* option = buildUiOption(c);
  option->Credit = buildUiCredit(c);
  menu->optionUI = option;
  menu->profileUI = buildUiProfile(c);
  menu->gameObject()->setActive(true);
  out.menu = menu;
  out.posts = menu->gameObject()->getComponentInChildren<UI_MainMenu_Posts>();
}

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() : rt(optionsFor(folder)) {}
  void start(const GameData& saved, int postPictures = 20) {
    writeSaveFile(folder.path(), saved);
    rt.scenes().add("MainScene", 1, [this, postPictures](Runtime&) { buildMenuScene(postPictures, built); });
    ASSERT_TRUE(rt.loadSceneNow("MainScene"));
    frame();
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) rt.frame(0.02f);
  }
  GameData saved() const { return *parseRecordText<GameData>(folder.read("QBPlayerSave.json")).record; }
  GameData& live() { return *GameManager::Instance()->gameData; }
  Transform& tiles() { return built.posts->parent->transform(); }
  static int countLogged(const std::string& part) {
    const auto texts = Debug::capturedTexts();
    return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                          [&](const std::string& t) { return t.find(part) != std::string::npos; }));
  }

  QuietLog quiet;
  SaveFolder folder;
  Runtime rt;
  Built built;
};

TEST_F(MenuTest, StartFoldsTheFollowersSavesAndLogsTheTotal) {
  GameData record;
  record.TotalScore = INT_MAX - 10;
  record.FollowerScore = 500;
  start(record);
  EXPECT_EQ(saved().TotalScore, INT_MAX);
  EXPECT_EQ(saved().FollowerScore, 0);
  EXPECT_EQ(built.menu->totalFollowersText->text, std::to_string(INT_MAX));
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
    EXPECT_EQ(image->sprite, PostThumbnails::of(catalogue[static_cast<size_t>(3 - k)])) << "tile " << k;
  }
  EXPECT_EQ(countLogged("parent.childCount - 1 : 3, pictures.Count : 3"), 1);
  EXPECT_EQ(built.posts->pictures.size(), 3u);

  // Posts rising while the menu stays: the new ones go in front of the old tiles.
  Button* oldNewest = built.posts->pictures.back().get();
  live().Posts = 5;
  frame();
  ASSERT_EQ(tiles().childCount(), 6);
  EXPECT_EQ(tiles().children()[0]->gameObject(), built.posts->startPost->gameObject());
  EXPECT_EQ(tiles().children()[3]->gameObject(), oldNewest->gameObject());
  EXPECT_EQ(countLogged("parent.childCount - 1 : 5, pictures.Count : 5"), 1);

  // A lower count leaves the tiles as they are.
  live().Posts = 1;
  frame();
  EXPECT_EQ(tiles().childCount(), 6);
}

TEST_F(MenuTest, GalleryStopsAtAPostWithNoPictureLogsOnceAndKeepsTheStartTileFirst) {
  GameData record;
  record.Posts = 4;
  start(record, /*postPictures=*/2);
  frame(10);
  EXPECT_EQ(tiles().childCount(), 3);  // posts 0 and 1 only
  EXPECT_EQ(tiles().children()[0]->gameObject(), built.posts->startPost->gameObject());
  EXPECT_EQ(countLogged("Gallery: post 2 has no picture"), 1);
  EXPECT_EQ(countLogged("parent.childCount - 1"), 1);
}

TEST_F(MenuTest, ResetKeepsNameSwitchesAndPictureAndLeavesTheScreenAsItWas) {
  GameData record;
  record.Posts = 2;
  record.TotalScore = 3000;
  record.UserName = "kim";
  record.profileImageID = 3;
  record.BGMSound = false;
  record.LikeScore = {10, 20};
  record.StageData = {7};
  start(record);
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
  EXPECT_EQ(built.menu->totalFollowersText->text, "3000");
  EXPECT_EQ(built.menu->totalPostsText->text, "2");
  EXPECT_EQ(tiles().childCount(), 3);
}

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
  EXPECT_EQ(picker->viewSlot, 3);
  EXPECT_EQ(countLogged("profileImageID 12 is outside the 9 slots"), 1);
  for (int i = 0; i < 9; ++i) {
    GameObject* slot = picker->Slots[static_cast<size_t>(i)]->gameObject();
    EXPECT_EQ(slot->activeSelf(), i < 3) << i;
    EXPECT_NE(slot->getComponent<Image>()->sprite, nullptr) << i;
  }
  // Slots past viewSlot are bound too: pressing one (by the game) chooses it.
  picker->Slots[7]->onClick.invoke();
  EXPECT_EQ(saved().profileImageID, 7);
  EXPECT_TRUE(picker->Slots[7]->transform().children().front()->gameObject()->activeSelf());
  picker->Slots[1]->onClick.invoke();
  EXPECT_EQ(saved().profileImageID, 1);
  EXPECT_FALSE(picker->Slots[7]->transform().children().front()->gameObject()->activeSelf());
}

TEST(UI_OptionName, KeepsOnlyLettersDigitsAndUnderscore) {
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
  EXPECT_EQ(option->changeUserName->text(), "abcdefgh");
  EXPECT_EQ(saved().UserName, "ab cd ef gh ij kl");
  option->changeUserName->setText("");
  option->OnClickUserNameEdit();
  EXPECT_EQ(saved().UserName, "");
  frame();
  EXPECT_EQ(built.menu->UserName->text, "@");
}

TEST_F(MenuTest, PostStartScreenPastTheCataloguesShowsNoFigureAndLogsOnce) {
  GameData record;
  record.Posts = 4;
  start(record, /*postPictures=*/4);
  built.menu->OnStartPlat();
  frame(5);
  UI_StartPlat* screen = built.menu->platStartUI.get();
  EXPECT_EQ(screen->curPost->text, "Post 5");
  EXPECT_EQ(screen->followerIndex->text, "-");
  EXPECT_EQ(screen->postImage->sprite, nullptr);
  EXPECT_EQ(countLogged("Post start: post 4 has no picture"), 1);
  live().Posts = 3;
  frame();
  EXPECT_EQ(screen->followerIndex->text, "80");
  EXPECT_NE(screen->postImage->sprite, nullptr);
}

}  // namespace
}  // namespace tp::test
