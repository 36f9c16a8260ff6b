#include "play/ad_commands.h"

#include "engine/adsdk/stand_in_network.h"
#include "engine/script/script_command_set.h"

namespace tp {

void addAdCommands(ScriptCommandSet& commands) {
  commands.add("ads", "ads MODE", [](const std::string& args) -> ScriptStep {
    const std::string name = script_args::trimmed(args);
    const auto mode = parseStandInMode(name);
    if (!mode) throw ScriptArgumentError("unknown ad mode '" + name + "'; one of " + standInModeNames());
    // Loads and shows started from now on take the new mode; those under way keep theirs.
    return [mode = *mode](ScriptContext&) {
      StandInNetwork::current().setMode(mode);
      return ScriptResult::done();
    };
  });
}

}  // namespace tp
