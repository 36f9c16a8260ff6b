// The spawner's pairs: all at once before play, or one more of a kind not on the stage.

#include "stage/spawner.h"

#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

using SpawnerTest = StageWorld;

TEST_F(SpawnerTest, AnotherPairTakesAKindNotOnTheStageUntilEveryKindIsThere) {
  load();
  stage()->prefabs = {Ref<Items>(buildPersonTemplate(0, StageLayout::kFigureSize)),
                      Ref<Items>(buildPersonTemplate(1, StageLayout::kFigureSize))};
  stage()->spawnIndex = 1;
  Spawner* spawner = GameObject::create("Spawner")->addComponent<Spawner>();
  spawner->CreatePrefab();
  std::vector<Ref<Items>>& items = stage()->items;
  ASSERT_EQ(items.size(), 2u);
  const std::string first = items[0]->gameObject()->name();

  ASSERT_TRUE(spawner->CreatePair(7));
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[2]->id, 7);
  EXPECT_EQ(items[3]->id, 7);
  EXPECT_EQ(items[2]->gameObject()->name(), items[3]->gameObject()->name()) << "twins";
  EXPECT_NE(items[2]->gameObject()->name(), first);

  EXPECT_FALSE(spawner->CreatePair(8)) << "both kinds are on the stage";
  EXPECT_EQ(items.size(), 4u);
  // A matched pair leaves the list: its kind can come back.
  items.erase(items.begin(), items.begin() + 2);
  ASSERT_TRUE(spawner->CreatePair(9));
  EXPECT_EQ(items.back()->gameObject()->name(), first);
}

}  // namespace
}  // namespace tp::test
