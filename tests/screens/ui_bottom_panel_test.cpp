// The bottom panel over a bare stage: which post this is and the pairs left.

#include <ostream>

#include "engine/ui/text.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

// Runs one scenario for three post counts: three pairs go in, one is removed, then a single item,
// and the panel must follow after each frame. The label shows the post count plus one, except at
// 0, where it names the tutorial.
struct PostCase {
  int posts;
  const char* label;
};
// Lets a failing case print its post count.
std::ostream& operator<<(std::ostream& o, const PostCase& c) {
  return o << c.posts << " posts";
}
class UI_BottomPanelTest : public StageWorld, public ::testing::WithParamInterface<PostCase> {};

TEST_P(UI_BottomPanelTest, NamesThePostAndCountsThePairsLeft) {
  saveRecord(GetParam().posts);
  load();
  addPair(0, 0, -3.0f);
  addPair(1, 1, 0.0f);
  addPair(2, 2, 3.0f);
  frame();
  EXPECT_EQ(bottomPanel()->PostCount->text, GetParam().label);
  EXPECT_EQ(bottomPanel()->needCount->text, "3");
  stage()->RemoveObjects(1);
  frame();
  EXPECT_EQ(bottomPanel()->needCount->text, "2");
  // Four items are left after RemoveObjects(1); dropping one leaves 3, and 3 / 2 shows 1.
  stage()->items.pop_back();  // an odd count rounds down
  frame();
  EXPECT_EQ(bottomPanel()->needCount->text, "1");
}

INSTANTIATE_TEST_SUITE_P(Posts, UI_BottomPanelTest,
                         ::testing::Values(PostCase{0, "Tutorial Stage!"}, PostCase{4, "Post 5"},
                                           PostCase{99, "Post 100"}),
                         [](const auto& info) { return "Posts" + std::to_string(info.param.posts); });

}  // namespace
}  // namespace tp::test
