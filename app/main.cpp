// twinpost: the game's executable and its command line.

#include <CLI/CLI.hpp>

#include <memory>

#include "app/autoplay_bot.h"
#include "engine/app/app.h"
#include "engine/runtime/runtime.h"
#include "scenes/game_scenes.h"

int main(int argc, char** argv) {
  CLI::App cli{"TwinPost: drag twins into the match zone, win followers, publish posts."};
  tp::AppOptions o;
  cli.add_option("--scene", o.scene, "Scene to open first");
  cli.add_option("--data-dir", o.dataDir, "Folder for the save file and log (default: the per-user folder)");
  cli.add_option("--seed", o.seed, "Seed of the random generator")->each([&](const std::string&) {
    o.seedGiven = true;
  });
  cli.add_flag("--headless", o.headless, "Render offscreen with no window and no sound device");
  cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", o.seconds, "Stop after this many seconds of unscaled time")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--screenshot", o.screenshot, "Write a PNG screenshot to FILE");
  cli.add_option("--at", o.at, "Seconds of unscaled time at which to take the screenshot")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--fixed-dt", o.fixedDt, "Fixed frame time in seconds, for deterministic runs")
      ->check(CLI::PositiveNumber);
  bool autoplay = false;
  tp::AutoplayDef botDef;
  cli.add_flag("--autoplay", autoplay, "A bot plays the stage through real pointer input");
  cli.add_option("--autoplay-mistakes", botDef.mistakes, "Share of the bot's drops that are deliberately wrong, 0 to 1")
      ->check(CLI::Range(0.0f, 1.0f));
  cli.add_flag("--autoplay-idle", botDef.idle, "The bot picks nothing and lets the time run out");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int rc = cli.exit(e);
    return rc == 0 ? 0 : 2;
  }

  botDef.seed = o.seedGiven ? o.seed + 1 : 1;
  if (cli.count("--autoplay-mistakes") || cli.count("--autoplay-idle")) autoplay = true;
  tp::AppHooks hooks;
  hooks.defaultScene = "StageScene1";
  hooks.setup = tp::registerGameScenes;
  if (autoplay) {
    // Held by the hook: in a browser the frames run after main has returned.
    auto bot = std::make_shared<tp::AutoplayBot>(botDef);
    hooks.afterFrame = [bot](tp::Runtime& rt) { bot->step(rt, rt.time().unscaledDeltaTime); };
  }
  return tp::runApp(o, hooks);
}
