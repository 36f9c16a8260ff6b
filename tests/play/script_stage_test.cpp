// Scripts on the real stage: characters dragged by their paths, and the game's
// `match` finishing a pair that is already half made or giving up on a
// paused stage.

#include "engine/script/engine_commands.h"
#include "engine/script/object_path.h"
#include "engine/script/script_runner.h"
#include "play/stage_commands.h"
#include "screens/ui_top_panel.h"
#include "tests/play/stage_fixture.h"

namespace tp::test {
namespace {

class ScriptedStage : public StageScenario {
 protected:
  // Runs the script to its end; "" when every command was done, else the failure.
  std::string run(const std::string& text) {
    // The set is declared before the runner made from it, so it is also destroyed after it. Both
    // groups of commands have to be in it before the text is read, since the scripts mix drag and
    // wait with match and clear-stage.
    ScriptCommandSet commands;
    addEngineCommands(commands);
    addStageCommands(commands);
    std::string error;
    // The name given here comes back in failure texts as "t.tps:2:", with the script line after
    // it.
    std::unique_ptr<ScriptRunner> runner = ScriptRunner::fromText(text, "t.tps", commands, error);
    if (!runner) return error;
    // The limit counts unscaled time because a paused stage has a time scale of 0, and a limit in
    // game time would never run out there. At 0.02 s a frame, 120 s is 6000 frames.
    const double start = rt_->time().unscaledTime;
    while (!runner->finished() && rt_->time().unscaledTime - start < 120.0) {
      frame();
      runner->afterFrame(*rt_);
    }
    took_ = rt_->time().unscaledTime - start;
    return runner->finished() ? runner->failure() : "still running";
  }

  double took_ = 0.0;
};

TEST_F(ScriptedStage, TwinsDraggedByTheirPathsIntoTheZoneMakeAMatch) {
  load(5);
  runUntilPlay();
  auto [first, second] = pair(0);
  ASSERT_TRUE(first && second);
  // Called for its side effect: it may move the character to a spot where a press reaches it. The
  // returned point is not needed, as the script finds the character by its path.
  reachable(first);
  reachable(second);
  const std::string a = ObjectPath::of(*first->gameObject());
  const std::string b = ObjectPath::of(*second->gameObject());
  EXPECT_EQ(a.substr(0, 7), "People/");
  EXPECT_EQ(b, a + "#2") << "twins are siblings of one name";
  // The short wait lets the zone take the first twin before the second is pressed, and the last
  // one lets the match play out before the score is read.
  EXPECT_EQ(run("drag " + a + " to MatchZone\nwait 0.3\ndrag " + b + " to MatchZone\nwait 1\n"), "");
  EXPECT_EQ(rt_->findObjectOfType<UI_TopPanel>()->followerScore, 10);
  for (auto& item : stage()->items) EXPECT_NE(item->id, 0) << "the pair has left the stage";
}

TEST_F(ScriptedStage, MatchFinishesThePairWaitingInTheZone) {
  load(5);
  runUntilPlay();
  auto [first, second] = pair(2);
  carry(first, zonePoint());
  ASSERT_TRUE(runUntil([&] { return zone()->PlaceObjects.size() == 1; }));
  const size_t before = stage()->items.size();
  EXPECT_EQ(run("match"), "");
  // No frame runs between the script's end and this count, so match may only finish once the pair
  // has really left the list.
  EXPECT_EQ(stage()->items.size(), before - 2);
  for (auto& item : stage()->items) EXPECT_NE(item->id, 2) << "the waiting character's pair was the one played";
  (void)second;
}

TEST_F(ScriptedStage, MatchGivesUpAfterTenSecondsOfAPausedStage) {
  load(1);
  runUntilPlay();
  rt_->findObjectOfType<UI_TopPanel>()->OnPause();
  // The failing command stands on the second line of the text, hence the 2.
  EXPECT_EQ(run("wait 0.5\nmatch"), "t.tps:2: match: play has not been running for 10 s (not started, paused or over)");
  // Half a second of wait plus the ten seconds match holds out gives 10.5, within two and a half
  // frames.
  EXPECT_NEAR(took_, 10.5, 0.05);
  // The stage is still paused from the first script, so clear-stage gives up before its first
  // match and reports 0.
  EXPECT_EQ(run("clear-stage"),
            "t.tps:1: clear-stage: after 0 matches: play has not been running for 10 s (not started, paused or over)");
}

}  // namespace
}  // namespace tp::test
