// The stage table: authored rows as written, then one rule that keeps rising;
// the followers a stage offers are the most its pairs can win.

#include <gtest/gtest.h>

#include "content/characters/character_kind.h"
#include "scenes/game_stage_table.h"
#include "scenes/stage_table.h"
#include "tests/stage/stage_world.h"

namespace tp {
namespace {

TEST(StageTable, GameTableStartsWithTheTutorialAndRisesGently) {
  const StageTable& table = gameStageTable();
  ASSERT_GE(table.authoredRows(), 20);
  const int kinds = CharacterKinds::kCount;
  EXPECT_TRUE(table.row(0, kinds).tutorial);
  for (int n = 1; n < 200; ++n) {
    const StageTuning before = table.row(n - 1, kinds);
    const StageTuning t = table.row(n, kinds);
    EXPECT_FALSE(t.tutorial) << n;
    EXPECT_GE(t.pairs, before.pairs) << n;
    EXPECT_LE(t.pairs, kinds) << n;
    EXPECT_LT(t.flightTime, 0.5f) << "a match's completion runs before the pair is destroyed";
    if (n > 1) {
      EXPECT_LE(t.timeLimit, before.timeLimit) << n;
    }
    EXPECT_GE(t.followers, before.followers) << n;
    EXPECT_EQ(t.followers > before.followers, t.pairs > before.pairs) << "more pairs, more to win: " << n;
  }
  EXPECT_EQ(table.row(5000000, kinds).pairs, kinds) << "far posts still get a playable stage";
  EXPECT_THROW(table.row(-1, kinds), std::out_of_range);
}

TEST(StageTable, GeneratedRowsRiseToFortyPairs) {
  const StageTable& table = gameStageTable();
  const int kinds = CharacterKinds::kCount;
  int first = -1;
  // If no row reaches 40, first stays -1 and the assertion below ends the test before row(first -
  // 1) is asked for a negative index.
  for (int n = 0; n < 1000 && first < 0; ++n) {
    if (table.row(n, kinds).pairs >= 40) first = n;
  }
  ASSERT_GE(first, table.authoredRows()) << "forty pairs come from the rule, after the authored rows";
  EXPECT_EQ(table.row(first, kinds).pairs, 40);
  EXPECT_LT(table.row(first - 1, kinds).pairs, 40) << "the crowd grows into it";
  // Growth is not gradual past 40: the very next row uses every kind.
  EXPECT_EQ(table.row(first + 1, kinds).pairs, kinds);
}

TEST(StageTable, BadRowsAreRefusedWithTheReason) {
  // An empty list, a row with fields left out, a row whose flightTime of 0.6 is above the 0.5 the
  // first test demands, and text that is no JSON.
  for (const char* text : {R"({"stages": []})", R"({"stages": [{"pairs": 3}]})",
                           R"({"stages": [{"pairs": 3, "timeLimit": 60, "tutorial": false, "spawnHeight": 0.6,
                               "flightTime": 0.6, "comboWindow": 4, "comboFloor": 2, "comboStep": 0.25,
                               "followers": 50}]})",
                           "not json"}) {
    EXPECT_ANY_THROW(StageTable::fromJsonText(text)) << text;
  }
}

// Every pair of the stage matched in one unbroken combo, through the match
// zone's own scoring: the figure the post start screen offers, no more, no less.
class StageTableFollowers : public test::StageWorld {};

TEST_F(StageTableFollowers, EachRowOffersWhatItsPairsWinInOneUnbrokenCombo) {
  const StageTable& table = gameStageTable();
  std::vector<int> rows;
  for (int n = 0; n <= 20; ++n) rows.push_back(n);
  rows.push_back(90);
  rows.push_back(5000);
  saveRecord(0);
  for (const int n : rows) {
    SCOPED_TRACE("row " + std::to_string(n));
    const StageTuning row = table.row(n, CharacterKinds::kCount);
    load();
    for (int id = 0; id < row.pairs; ++id) addPair(id, id, -4.0f + 0.2f * static_cast<float>(id));
    runUntilPlay();
    // One drop after the other, all within one frame: the combo never breaks.
    for (int id = 0; id < row.pairs; ++id) {
      drop(stage()->items[0].get());
      drop(stage()->items[0].get());
    }
    ASSERT_TRUE(stage()->items.empty());
    EXPECT_EQ(topPanel()->followerScore, row.followers);
    EXPECT_EQ(GameManager::Instance()->stageData->GetStage(n), row.followers) << "the post start screen's figure";
  }
  // The two the players saw: 3 pairs win 45 at most, 4 pairs 73.
  EXPECT_EQ(table.row(0, CharacterKinds::kCount).followers, 45);
  EXPECT_EQ(table.row(1, CharacterKinds::kCount).followers, 73);
}

}  // namespace
}  // namespace tp
