// The same seed and the same input give the same stage: the bot's matches and
// the followers they win repeat exactly.

#include "play/autoplay_bot.h"
#include "screens/ui_top_panel.h"
#include "tests/play/stage_fixture.h"

namespace tp::test {
namespace {

class Replay : public StageScenario {
 protected:
  // Plays 30 s of post 3 with the bot and returns what the log and the panel say.
  std::pair<std::vector<std::string>, int> play() {
    load(3);
    AutoplayDef def;
    def.mistakes = 0.2f;
    def.seed = 99;
    AutoplayBot bot(def);
    for (int i = 0; i < 1500; ++i) {
      frame();
      bot.step(*rt_, kFrame);
    }
    std::vector<std::string> matches;
    for (const std::string& line : Debug::capturedTexts()) {
      if (line.rfind("ComboCount", 0) == 0 || line == "SetObject nothing match") matches.push_back(line);
    }
    return {matches, rt_->findObjectOfType<UI_TopPanel>()->followerScore};
  }
};

TEST_F(Replay, SameSeedSameMatchesSameFollowers) {
  const auto first = play();
  EXPECT_GE(first.first.size(), 4u) << "the bot made matches and mistakes";
  Debug::clearCapture();
  TearDown();
  SetUp();
  const auto second = play();
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  EXPECT_GT(first.second, 0);
}

}  // namespace
}  // namespace tp::test
