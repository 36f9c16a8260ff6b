// The debug panel: strict whole numbers, the edits of the live record with
// their saves, the post bound, and the exit back to the main scene.

#include "core/debug_script.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/game_manager.h"
#include "tests/core/core_fixture.h"

namespace tp::test {
namespace {

TEST(DebugNumber, OnlyAWholeThirtyTwoBitNumberWithBlanksAroundIsANumber) {
  // Blanks are allowed around the number but not inside it, and one sign may lead it. The twenty
  // nines don't fit 64 bits either, so an overflow while parsing must also give no number instead
  // of a wrapped one.
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"3", 3},
      {" 12 ", 12},
      {"\t12\n", 12},
      {"0", 0},
      {"-7", -7},
      {"+7", 7},
      {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"1 2", std::nullopt},
      {"1.5", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-3", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& [typed, want] : cases) EXPECT_EQ(DebugScript::parseNumber(typed), want) << "'" << typed << "'";
}

class DebugPanel : public ::testing::Test {
 protected:
  DebugPanel() : rt(optionsFor(folder)) {
    rt.scenes().add("MainScene", 1, [](Runtime&) {
      GameObject* go = GameObject::create("GameManager");
      auto* data = go->addComponent<DataMgr>();
      // The manager reads its record through this pointer when it starts, so it's set while the
      // scene is built, before the first frame.
      go->addComponent<GameManager>()->DataManager = data;
      GameObject* panel = GameObject::create("debugUI");
      auto* debug = panel->addComponent<DebugScript>();
      debug->text = GameObject::create("Text")->addComponent<Text>();
    });
    rt.loadSceneNow("MainScene");
    // The record is loaded when the manager starts, which needs a frame. Without it, record()
    // would dereference an empty pointer.
    rt.frame(0.02f);
  }
  // Looked up anew on each call because ExitDebug reloads the scene, after which a stored pointer
  // would refer to the old panel.
  DebugScript* panel() { return FindObjectOfType<DebugScript>(); }
  GameData& record() { return *GameManager::Instance()->gameData; }
  void type(const std::string& text) { panel()->text->text = text; }
  std::string saved() { return folder.read("QBPlayerSave.json"); }

  // The folder comes before the runtime, so it exists when the options are read and is removed
  // only after the runtime is gone.
  SaveFolder folder;
  QuietLog quiet;
  Runtime rt;
};

TEST_F(DebugPanel, PostCountsSetBothListsToZerosAndSaveAtOnce) {
  type("3");
  panel()->OnPostsCountEdit();
  EXPECT_EQ(record().Posts, 3);
  EXPECT_EQ(record().LikeScore, (std::vector<std::int32_t>{0, 0, 0}));
  EXPECT_EQ(record().StageData, (std::vector<std::int32_t>{0, 0, 0}));
  EXPECT_NE(saved().find("\"Posts\": 3"), std::string::npos);

  type(" 0 ");
  panel()->OnPostsCountEdit();
  EXPECT_EQ(record().Posts, 0);
  EXPECT_TRUE(record().LikeScore.empty());
  EXPECT_TRUE(record().StageData.empty());

  // The upper bound itself is accepted; 100001 is the first count refused.
  type("100000");
  panel()->OnPostsCountEdit();
  EXPECT_EQ(record().Posts, 100000);
  EXPECT_EQ(record().LikeScore.size(), 100000u);
}

TEST_F(DebugPanel, PostCountsPastTheBoundOrBelowZeroAreRefusedWithALogLine) {
  // Starting from five posts makes a refusal visible: the count, the list length and the bytes of
  // the save file must all stay as this edit left them.
  type("5");
  panel()->OnPostsCountEdit();
  const std::string before = saved();
  for (const char* typed : {"100001", "2147483647", "-1"}) {
    Debug::clearCapture();
    type(typed);
    panel()->OnPostsCountEdit();
    EXPECT_EQ(record().Posts, 5) << typed;
    EXPECT_EQ(record().LikeScore.size(), 5u) << typed;
    EXPECT_EQ(saved(), before) << typed;
    EXPECT_TRUE(loggedStartingWith("OnPostsCountEdit: " + std::string(typed) + " posts is outside 0 to 100000"))
        << typed;
  }
}

TEST_F(DebugPanel, TextThatIsNoNumberChangesNothingOnAnyButton) {
  // This edit produces a save file and a total that isn't zero, so the loop can tell "unchanged"
  // from "reset to fresh".
  type("40");
  panel()->OnFollowersCountEdit();
  const GameData kept = record();
  const std::string before = saved();
  for (const char* typed : {"", "abc", "12abc", "2147483648"}) {
    type(typed);
    panel()->OnPostsCountEdit();
    panel()->OnFollowersCountEdit();
    panel()->OnProfileImageIDCountEdit();
    EXPECT_EQ(record(), kept) << typed;
    EXPECT_EQ(saved(), before) << typed;
  }
  // The capture isn't cleared inside the loop, so the line from the "abc" round is still there.
  EXPECT_TRUE(loggedStartingWith("OnFollowersCountEdit: 'abc' is not a whole number"));
}

TEST_F(DebugPanel, FollowersSetTheTotalAndThePictureIndexIsTakenAsItIs) {
  // Set straight in memory to a value other than the default, so a button that wrote to the wrong
  // score would show.
  record().FollowerScore = 25;
  type("5000");
  panel()->OnFollowersCountEdit();
  EXPECT_EQ(record().TotalScore, 5000);
  EXPECT_EQ(record().FollowerScore, 25) << "the follower score of the post is untouched";
  // The panel doesn't compare the index with any catalogue. The manager deals with an index out of
  // range when a picture is asked for.
  type("999");
  panel()->OnProfileImageIDCountEdit();
  EXPECT_EQ(record().profileImageID, 999);
  EXPECT_NE(saved().find("\"profileImageID\": 999"), std::string::npos);
}

TEST_F(DebugPanel, ExitSavesHidesThePanelAndReloadsTheMainScene) {
  record().TotalScore = 77;  // changed without a save
  panel()->ExitDebug();
  // Checked before the next frame: the save has to be done inside ExitDebug, ahead of the scene
  // load.
  EXPECT_NE(saved().find("\"TotalScore\": 77"), std::string::npos);
  GameManager* kept = GameManager::Instance();
  // The requested load takes place at the end of this frame, so the scene can be examined only
  // afterwards.
  rt.frame(0.02f);
  EXPECT_EQ(rt.activeSceneName(), "MainScene");
  EXPECT_EQ(GameManager::Instance(), kept) << "the manager lives across the reload";
  ASSERT_TRUE(panel());
  EXPECT_TRUE(panel()->gameObject()->activeSelf()) << "the reloaded scene's panel";
}

}  // namespace
}  // namespace tp::test
