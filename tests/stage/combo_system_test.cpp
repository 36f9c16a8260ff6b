// The combo system on a bare stage: the window that ends a combo, its shrinking
// to the floor, and the label that shows only while a combo runs.

#include <vector>

#include "engine/ui/draw_group.h"
#include "engine/ui/text.h"
#include "stage/combo_pop.h"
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

// Every rise of the count pops the label in from 1.3 times its size, settled
// within 0.15 s, and steps its colour up; the end of a combo does not pop.
TEST_F(ComboSystemTest, TheLabelPopsInAtEveryRiseAndItsColourStepsUp) {
  BareStageDef def;
  def.tuning.comboWindow = 2.0f;
  def.tuning.comboStep = 0.0f;
  load(def);
  frame();
  Text* label = combo()->gameObject()->getComponent<Text>();
  auto* group = combo()->gameObject()->getComponent<DrawGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->scale, 1.0f);

  std::vector<glm::vec3> colours;
  for (int n = 1; n <= 5; ++n) {
    combo()->IsCombo(true);
    frame();
    EXPECT_GT(group->scale, 1.15f) << "count " << n << " pops in";
    frames(7);
    EXPECT_EQ(group->scale, 1.0f) << "settled after 0.15 s";
    colours.push_back(glm::vec3(label->color));
  }
  for (size_t i = 1; i < colours.size(); ++i) EXPECT_NE(colours[i], colours[i - 1]) << "count " << i + 1;
  EXPECT_EQ(colours[0], ComboPop::colourFor(1));

  combo()->IsCombo(false);
  frame();
  EXPECT_EQ(group->scale, 1.0f) << "an ending combo fades out without a pop";
}

}  // namespace
}  // namespace tp::test
