// The clear screen after a decline or a reward: the post's header, the
// count-up of followers then likes, banking on next post, a short record.

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "core/catalogues.h"
#include "core/image_data.h"
#include "core/picture_sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/ui_clear.h"
#include "tests/resident_memory.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

class ClearScreen : public StageWorld {
 protected:
  UI_Clear* clear() { return stage()->ClearPanel->getComponent<UI_Clear>(); }
  void decline() { tap(named(stage()->AdPanel.get(), "NoThankButton")); }
};

TEST_F(ClearScreen, CountsTheFollowersAndThenTheLikesInAboutASecondEach) {
  saveRecord(4);
  load();
  clearAndStop(120);
  decline();
  EXPECT_EQ(clear()->userName->text, "@ lunoxa");
  EXPECT_EQ(clear()->postsText->text, "4");  // the count from before this clear
  bool sawFollowersMidway = false;
  for (int i = 0; i < 25; ++i) {
    frame();
    const int shown = std::stoi(clear()->followersText->text);
    sawFollowersMidway |= shown > 0 && shown < 120;
    EXPECT_EQ(clear()->likeByText->text, "Like By <b>lunoxa</b> and <b>0 others</b>");
  }
  EXPECT_TRUE(sawFollowersMidway);
  ASSERT_TRUE(runUntil([&] { return clear()->likeByText->text == "Like By <b>lunoxa</b> and <b>120 others</b>"; }));
  EXPECT_EQ(clear()->followersText->text, "120");
  // The post is counted after the likes: the posts figure ticks to 5.
  EXPECT_EQ(clear()->postsText->text, "4");
  runFor(UI_Clear::kPostTickDelay + 0.1f);
  EXPECT_EQ(clear()->postsText->text, "5");
}

// The stage is over when its clear screen opens: what it freed goes back to
// the system there, not at the next scene load.
TEST_F(ClearScreen, OpeningHandsBackTheMemoryTheStageFreed) {
  if (!kAllocatorKeepsFreedPages || anonymousResidentKb() < 0) GTEST_SKIP() << "no freed pages kept here";
  saveRecord(1);
  load();
  clearAndStop(10);
  std::unique_ptr<char[]> livesOn;
  {
    const auto stageBlocks = smallBlocks(64 * 1024);
    livesOn.reset(new char[64]);
  }
  const long before = anonymousResidentKb();
  decline();
  frame();
  ASSERT_TRUE(stage()->ClearPanel->activeSelf());
  EXPECT_LT(anonymousResidentKb(), before - 32 * 1024) << "64 MiB freed before the clear screen opened";
}

TEST_F(ClearScreen, ZeroFollowersShowZeroAtOnce) {
  saveRecord(1);
  load();
  clearAndStop(0);
  frame();
  EXPECT_THAT(stage()->AdPanel->getComponent<UI_Ad>()->adText->text, ::testing::EndsWith("\n<size=30>0</size>"));
  decline();
  frame();
  EXPECT_EQ(clear()->followersText->text, "0");
  EXPECT_EQ(clear()->likeByText->text, "Like By <b>lunoxa</b> and <b>0 others</b>");
}

TEST_F(ClearScreen, NextPostBanksTheFollowersOnceAndSaves) {
  saveRecord(2, 500);
  load();
  clearAndStop(120);
  decline();
  GameObject* next = named(stage()->ClearPanel.get(), "NextPostsButton");
  tap(next);
  EXPECT_EQ(record()->TotalScore, 620);
  EXPECT_EQ(record()->FollowerScore, 0);
  EXPECT_EQ(saved()["TotalScore"], 620);
  EXPECT_EQ(saved()["FollowerScore"], 0);
  EXPECT_TRUE(stage()->PlatStartPanel->activeSelf());
  EXPECT_TRUE(stage()->ClearPanel->activeSelf());
  stage()->PlatStartPanel->setActive(false);  // the post start screen closed again
  tap(next);
  EXPECT_EQ(saved()["TotalScore"], 620);
}

TEST_F(ClearScreen, BankingIntoTheLargestTotalStopsThereInsteadOfWrapping) {
  saveRecord(2, 2147483600);
  load();
  clearAndStop(120);
  decline();
  tap(named(stage()->ClearPanel.get(), "NextPostsButton"));
  EXPECT_EQ(record()->TotalScore, 2147483647);
  EXPECT_EQ(saved()["TotalScore"], 2147483647);
}

TEST_F(ClearScreen, AfterTheTutorialThePictureIsTheNextPosts) {
  saveRecord(0);
  BareStageDef def;
  def.tuning.tutorial = true;
  load(def);
  clearAndStop(30);
  decline();
  EXPECT_EQ(clear()->postsText->text, "0");
  EXPECT_EQ(clear()->postImage->sprite, spriteOf(GameManager::Instance()->postImageData->GetImage(1)));
}

TEST_F(ClearScreen, ARecordWithoutThePostsLikeEntryCountsLikesToZeroWithOneLine) {
  saveRecord(2);
  load();
  clearAndStop(40);
  // The like entry is missing, as for a record saved by an app that ended on the multiplier screen.
  stage()->AdPanel->setActive(false);
  record()->LikeScore = {10};
  Debug::clearCapture();
  stage()->ClearPanel->setActive(true);
  runFor(2.5f);
  EXPECT_EQ(clear()->followersText->text, "40");
  EXPECT_EQ(clear()->likeByText->text, "Like By <b>lunoxa</b> and <b>0 others</b>");
  int lines = 0;
  for (const std::string& line : Debug::capturedTexts())
    lines += line.find("LikeScore has no entry") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(ClearScreen, HomeLeavesForTheMainSceneWithTheFollowersStillToBank) {
  saveRecord(1);
  load();
  clearAndStop(70);
  decline();
  tap(named(stage()->ClearPanel.get(), "HomeButton"));
  EXPECT_EQ(rt_->activeSceneName(), "MainScene");
  EXPECT_EQ(record()->FollowerScore, 70);
  EXPECT_EQ(saved()["LikeScore"], nlohmann::json::array({10, 70}));
}

// Past the listed posts the picture comes from the catalogue's rule, as on
// the post start screen and in the gallery.
TEST_F(ClearScreen, PostsPastTheListedOnesShowTheirPicture) {
  for (const int before : {kCataloguePosts - 1, kCataloguePosts, 99999}) {
    SCOPED_TRACE(before + 1);
    saveRecord(before);
    load();
    Debug::clearCapture();
    clearAndStop(10);
    decline();
    frame();
    ASSERT_EQ(record()->Posts, before + 1);
    EXPECT_NE(clear()->postImage->sprite, nullptr);
    EXPECT_EQ(clear()->postImage->sprite, spriteOf(GameManager::Instance()->postImageData->GetImage(before + 1)));
    EXPECT_FALSE(Debug::hasLine("UI_Clear: no post picture " + std::to_string(before + 1)));
  }
}

}  // namespace
}  // namespace tp::test
