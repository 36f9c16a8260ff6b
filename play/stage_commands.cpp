/*
 * Adds two script commands that play the stage through PairPlayer. Each checks its arguments when
 * the command is set up, then hands back a step that reports running until it is done or has
 * failed. What must last between calls lives in shared state that the step captures.
 */
#include "play/stage_commands.h"

#include <memory>

#include "engine/runtime/runtime.h"
#include "engine/script/script_command_set.h"
#include "play/pair_player.h"
#include "stage/stage_mgr.h"

namespace tp {

void addStageCommands(ScriptCommandSet& commands) {
  commands.add("match", "match", [](const std::string& args) -> ScriptStep {
    script_args::none(args);
    // Captured by the returned step, so progress on the match carries over from one call to the
    // next.
    auto player = std::make_shared<PairPlayer>();
    return [player](ScriptContext& ctx) {
      switch (player->step(ctx.runtime, ctx.dt)) {
        case PairPlayer::Status::Matched:
          return ScriptResult::done();
        case PairPlayer::Status::Failed:
          return ScriptResult::fail(player->why());
        case PairPlayer::Status::Playing:
          break;
      }
      return ScriptResult::running();
    };
  });
  commands.add("clear-stage", "clear-stage", [](const std::string& args) -> ScriptStep {
    script_args::none(args);
    struct Clearing {
      std::unique_ptr<PairPlayer> player;
      int matches = 0;
    };
    auto state = std::make_shared<Clearing>();
    return [state](ScriptContext& ctx) {
      StageMgr* stage = StageMgr::Instance();
      if (!stage) return ScriptResult::fail("this scene is not a stage (no stage controller)");
      // Tested before a player is made, so a stage whose list is already empty succeeds with 0
      // matches.
      if (stage->items.empty()) return ScriptResult::done();
      if (!state->player) state->player = std::make_unique<PairPlayer>();
      switch (state->player->step(ctx.runtime, ctx.dt)) {
        case PairPlayer::Status::Matched:
          ++state->matches;
          // A player serves for one match; dropping it makes the next call start a fresh one.
          state->player.reset();
          return stage->items.empty() ? ScriptResult::done() : ScriptResult::running();
        case PairPlayer::Status::Failed:
          return ScriptResult::fail("after " + std::to_string(state->matches) + " matches: " + state->player->why());
        case PairPlayer::Status::Playing:
          break;
      }
      return ScriptResult::running();
    };
  });
}

}  // namespace tp
