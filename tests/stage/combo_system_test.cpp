// The combo system on a bare stage: the window that ends a combo, its shrinking
// to the floor, and the label that shows only while a combo runs.

#include "engine/ui/text.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

using ComboSystemTest = StageWorld;

TEST_F(ComboSystemTest, ACombosWindowRunsOutAndIsRestored) {
  BareStageDef def;
  def.tuning.comboWindow = 0.5f;
  def.tuning.comboStep = 0.1f;
  load(def);
  frame();
  Text* label = combo()->gameObject()->getComponent<Text>();
  EXPECT_EQ(label->color.a, 0.0f);

  combo()->IsCombo(true);
  EXPECT_FLOAT_EQ(stage()->comboTimer, 0.4f) << "each combo match shortens the window";
  frames(19);  // 0.38 s of a 0.4 s window
  EXPECT_EQ(combo()->currentCombo, 1);
  EXPECT_EQ(label->text, "Combo x 1");
  EXPECT_EQ(label->color.a, 1.0f);

  frames(2);  // 0.42 s
  EXPECT_EQ(combo()->currentCombo, 0);
  EXPECT_FALSE(combo()->IsCombo());
  EXPECT_FLOAT_EQ(stage()->comboTimer, 0.5f) << "the stage's window comes back";
  EXPECT_EQ(label->color.a, 0.0f);
}

TEST_F(ComboSystemTest, EveryMatchRestartsTheWindowWhichShrinksToTheFloorAndHolds) {
  BareStageDef def;
  def.tuning.comboWindow = 0.5f;
  def.tuning.comboStep = 0.15f;
  def.tuning.comboFloor = 0.25f;
  load(def);
  frame();
  std::vector<float> windows;
  for (int k = 0; k < 5; ++k) {
    combo()->IsCombo(true);
    windows.push_back(stage()->comboTimer);
    frames(8);  // 0.16 s: inside every window, so the combo goes on
  }
  EXPECT_EQ(combo()->currentCombo, 5);
  // 0.5 - 0.15 = 0.35, then 0.2 (below the floor once, by less than a step),
  // then lifted to the floor, where it holds.
  ASSERT_EQ(windows.size(), 5u);
  EXPECT_FLOAT_EQ(windows[0], 0.35f);
  EXPECT_FLOAT_EQ(windows[1], 0.2f);
  EXPECT_FLOAT_EQ(windows[2], 0.25f);
  EXPECT_FLOAT_EQ(windows[3], 0.25f);
  EXPECT_FLOAT_EQ(windows[4], 0.25f);
}

}  // namespace
}  // namespace tp::test
