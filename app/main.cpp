// twinpost: the game's executable and its command line.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

#include "content/asset_catalog.h"
#include "engine/adsdk/stand_in_network.h"
#include "engine/app/app.h"
#include "engine/gfx/renderer.h"
#include "engine/runtime/files.h"
#include "engine/runtime/runtime.h"
#include "play/game_bot.h"
#include "play/game_commands.h"
#include "play/soak_watch.h"
#include "scenes/game_scenes.h"

namespace {

// NaN and the infinities pass CLI11's range checks, and a run would never stop
// on them: every number of the command line is a finite one.
const CLI::Validator kFinite(
    [](std::string& text) -> std::string {
      // An empty string returned from a validator means the text is accepted; anything else is the
      // error message the user sees.
      char* end = nullptr;
      const double value = std::strtod(text.c_str(), &end);
      // strtod leaves `end` at the first character it could not use. For `1.5s` that is the `s`,
      // and for empty text or plain words it is the start, so both tests are needed to accept a
      // number and nothing after it.
      if (end == text.c_str() || *end != '\0') return "'" + text + "' is not a number";
      // An overflowing number such as 1e999 comes out of strtod as infinity, so it is refused here
      // together with `inf` and `nan`.
      if (!std::isfinite(value)) return "'" + text + "' is not a finite number";
      return {};
    },
    "FINITE");

const CLI::Validator kNotNegative(
    [](std::string& text) -> std::string {
      // Relies on kFinite being attached to the same option: text that is no number reads as 0
      // here, and NaN compares false with 0, so both would pass this check alone.
      if (std::strtod(text.c_str(), nullptr) < 0.0) return "'" + text + "' is negative; give 0 or more seconds";
      return {};
    },
    "NOT NEGATIVE");

// A count of frames: a whole number from 0 up to what a run can count.
const CLI::Validator kFrameCount(
    [](std::string& text) -> std::string {
      long value = 0;
      const char* first = text.data();
      const char* last = text.data() + text.size();
      // from_chars reads an optional minus sign but no leading plus, space or fraction: `+5` fails
      // with an error, while `12x` and `1.5` stop early and leave `end` short of `last`.
      const auto [end, error] = std::from_chars(first, last, value);
      if (error == std::errc::result_out_of_range) {
        return "'" + text + "' is more frames than a run can count (at most " +
               std::to_string(std::numeric_limits<long>::max()) + ")";
      }
      if (error != std::errc() || end != last) return "'" + text + "' is not a whole number of frames";
      if (value < 0) return "'" + text + "' is negative; give 0 or more frames";
      return {};
    },
    "COUNT");

// A whole number in decimal from `lo` to `hi`, nothing around it: an empty,
// negative or too large value is refused rather than wrapped.
template <class N>
CLI::Validator wholeNumber(N lo, N hi, const char* what) {
  return CLI::Validator(
      [lo, hi, what](std::string& text) -> std::string {
        N value{};
        const char* first = text.data();
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(first, last, value);
        const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
        if (error == std::errc::result_out_of_range ||
            (error == std::errc() && end == last && (value < lo || value > hi)))
          return "'" + text + "' is outside " + range;
        if (text.empty() || error != std::errc() || end != last) {
          return "'" + text + "' is not a whole number; give " + what + " from " + range;
        }
        return {};
      },
      "NUMBER");
}

// A file the run writes: whatever is at the path must be a regular file, never
// a pipe, a link or a device (the game would block on it, or replace it).
const CLI::Validator kOutputFile(
    [](std::string& text) -> std::string { return tp::Files::refusedOutput(text).value_or(""); }, "FILE");

// The help text of --fixed-dt spells out these two bounds by hand, so a change here needs the same
// change there.
constexpr float kMinFixedDt = 0.001f;
constexpr float kMaxFixedDt = 1.0f;

// What the command line asks for.
struct CommandLine {
  tp::AppOptions o;
  std::string window;
  float renderScale = 0.0f;
  bool autoplay = false;
  tp::GameBotDef gameBotDef;
  std::string soakReport;
  bool adsCycle = false;
  tp::GameScenesDef scenesDef;
  std::string adsMode = "fill";
};

// The options with their checks and help, read into `cl`.
void addOptions(CLI::App& cli, CommandLine& cl) {
  tp::AppOptions& o = cl.o;
  cli.add_option("--scene", o.scene, "Scene to open first");
  cli.add_option("--data-dir", o.dataDir, "Folder for the save file and log (default: the per-user folder)");
  cli.add_option("--seed", o.seed, "Seed of the random generator, 0 to 18446744073709551615")
      ->check(wholeNumber<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max(), "a seed"))
      ->each([&](const std::string&) { o.seedGiven = true; });
  cli.add_flag("--headless", o.headless, "Render offscreen with no window and no sound device");
  cli.add_option("--frames", o.frames, "Stop after this many frames")->check(kFrameCount);
  cli.add_option("--seconds", o.seconds, "Stop after this many seconds of unscaled time")
      ->check(kFinite)
      ->check(kNotNegative);
  cli.add_option("--screenshot", o.screenshot, "Write a PNG screenshot to FILE")->check(kOutputFile);
  cli.add_option("--at", o.at, "Seconds of unscaled time at which to take the screenshot")
      ->check(kFinite)
      ->check(kNotNegative);
  cli.add_option("--fixed-dt", o.fixedDt, "Fixed frame time in seconds, for deterministic runs, 0.001 to 1")
      ->check(kFinite)
      ->check(CLI::Range(kMinFixedDt, kMaxFixedDt));
  std::string& window = cl.window;
  cli.add_option("--window", window, "Size of the drawn surface, windowed or headless: 320x320 to 3840x3840 (540x960)")
      ->type_name("WxH")
      ->check(CLI::Validator(
          [&o](std::string& text) { return tp::parseWindowSize(text, o.windowWidth, o.windowHeight).value_or(""); },
          ""));
  cli.add_option("--script", o.script, "Run the player actions in FILE, one command a line (see the README)")
      ->type_name("FILE");
  cli.add_option("--dump-tree", o.dumpTree, "Write the object tree as JSON to FILE at the end of the run")
      ->type_name("FILE")
      ->check(kOutputFile);
  cli.add_flag("--frame-stats", o.frameStats,
               "At the end, print frame-time percentiles (median, p99, worst after the first) and the time "
               "from launch to the first presented frame, and the 3D scale with what chose it");
  float& renderScale = cl.renderScale;
  cli.add_option("--render-scale", renderScale,
                 "Resolution of the 3D scene as a share of the window's, 0.1 to 1; the UI stays sharp "
                 "(default: chosen by the measured frame time, from 540 pixels wide on software GL or the "
                 "full size on a GPU)")
      ->type_name("S")
      ->check(kFinite)
      ->check(CLI::Range(0.1f, 1.0f));
  bool& autoplay = cl.autoplay;
  tp::GameBotDef& gameBotDef = cl.gameBotDef;
  tp::AutoplayDef& botDef = gameBotDef.stage;
  cli.add_flag("--autoplay", autoplay, "A bot plays the whole game through real pointer input");
  cli.add_option("--autoplay-posts", gameBotDef.posts,
                 "The bot ends the run, status 0, after this many published posts, 1 to 2147483647")
      ->check(wholeNumber<std::int64_t>(1, std::numeric_limits<std::int32_t>::max(), "a count of posts"));
  cli.add_option("--autoplay-mistakes", botDef.mistakes, "Share of the bot's drops that are deliberately wrong, 0 to 1")
      ->check(kFinite)
      ->check(CLI::Range(0.0f, 1.0f));
  cli.add_option("--autoplay-pace", botDef.pace, "How fast the bot plays: 2 is twice a player's pace, 0.5 to 4")
      ->check(kFinite)
      ->check(CLI::Range(0.5f, 4.0f));
  cli.add_flag("--autoplay-idle", botDef.idle, "The bot picks nothing and lets the time run out");
  std::string& soakReport = cl.soakReport;
  cli.add_option("--soak-report", soakReport,
                 "With the bot: check the record after every post and write the figures to FILE (JSON lines)")
      ->type_name("FILE");
  bool& adsCycle = cl.adsCycle;
  cli.add_flag("--ads-cycle", adsCycle, "After every post the ad network answers in its next mode");
  tp::GameScenesDef& scenesDef = cl.scenesDef;
  cli.add_flag("--debug", scenesDef.debug, "Testers' tools: the main menu gets a button to the debug panel");
  std::string& adsMode = cl.adsMode;
  cli.add_option("--ads", adsMode, "How the offline ad network answers: " + tp::standInModeNames())
      ->check([](const std::string& mode) {
        return tp::parseStandInMode(mode) ? std::string() : "unknown ad mode; one of " + tp::standInModeNames();
      });
  cli.footer(
      "A script (--script) is one player action or check a line, for example:\n"
      "  wait-active TopStagePanel 12\n"
      "  match\n"
      "  click-object Canvas/TopStagePanel/Header/PauseButton\n"
      "  expect Paused\n"
      "  dump paused.json\n"
      "The README lists every command.");
}

// The game's files: an installed game's beside it, else the build folder's.
// False, said on stderr, when they are missing.
bool findGameFiles() {
  // An installed game reads its pictures, sounds and stage table beside
  // itself; a build that is not installed reads them from its build folder.
  const std::string installed = tp::content::installedFilesBeside(tp::Files::executableFolder());
  if (!installed.empty()) tp::content::useGameFiles(installed);
  const std::string manifest = tp::content::assetDir() + "/" + std::string(tp::content::kManifestPath);
  if (!tp::Files::exists(manifest)) {
    std::fprintf(stderr, "twinpost: the game's files are missing (no %s); reinstall the game\n", manifest.c_str());
    return false;
  }
  return true;
}

// The ads come from the offline stand-in network, showing the game's own promos.
tp::StandInNetworkDef adNetworkDef(const std::string& adsMode) {
  tp::StandInNetworkDef adDef;
  adDef.mode = *tp::parseStandInMode(adsMode);
  for (int i = 0; i < tp::content::kAdPictureCount; ++i) {
    adDef.pictures.push_back(tp::content::assetDir() + "/" + tp::content::adPicturePath(i));
  }
  return adDef;
}

// What the options mean together: the bot's seed, the bot options that turn
// it on, and the ones that clash. False, said on stderr, when they clash.
bool settleOptions(const CLI::App& cli, CommandLine& cl, const tp::AppIdentity& identity) {
  tp::AppOptions& o = cl.o;
  tp::AutoplayDef& botDef = cl.gameBotDef.stage;
  bool& autoplay = cl.autoplay;
  botDef.seed = o.seedGiven ? o.seed + 1 : 1;
  if (cli.count("--autoplay-mistakes") || cli.count("--autoplay-idle") || cli.count("--autoplay-posts") ||
      cli.count("--autoplay-pace"))
    autoplay = true;
  if (autoplay && !o.script.empty()) {
    std::fprintf(stderr, "twinpost: --autoplay and --script both drive the pointer; use one of them\n");
    return false;
  }
  if (cli.count("--data-dir") > 0 && o.dataDir.empty()) {
    std::fprintf(stderr, "%s: --data-dir is empty; give a folder, or leave the option out for the per-user folder\n",
                 identity.commandName.c_str());
    return false;
  }
  return true;
}

// The game's part of the run: its name and folders, scenes, screen fitting,
// script commands and the 3D scale.
tp::AppHooks gameHooks(const CommandLine& cl) {
  const tp::GameScenesDef& scenesDef = cl.scenesDef;
  const float renderScale = cl.renderScale;
  tp::AppHooks hooks;
  hooks.identity = {.productName = "TwinPost",
                    .commandName = "twinpost",
                    .logFileName = "twinpost.log",
                    .userFolderName = "TwinPost"};
  hooks.defaultScene = "IntroScene";
  hooks.setup = [scenesDef](tp::Runtime& rt) {
    tp::Debug::log("Game files: " + tp::content::assetDir() + " and " + tp::content::dataDir());
    tp::registerGameScenes(rt, scenesDef);
  };
  hooks.screenResized = tp::refitScreens;
  hooks.scriptCommands = tp::addGameCommands;
  hooks.graphicsReady = [renderScale](tp::Runtime& rt) { rt.system<tp::Renderer>().setRenderScale(renderScale); };
  return hooks;
}

// The bot and the soak watch of a played run. Held by the hooks too: in a
// browser the frames run after main has returned.
struct Play {
  std::shared_ptr<tp::GameBot> bot;
  std::shared_ptr<tp::SoakWatch> watch;
};

// Hooks the bot, the soak watch and the ad cycle into the frames. False,
// said on stderr, when the soak report cannot be written or has no bot.
bool wirePlay(const CommandLine& cl, tp::AppHooks& hooks, Play& play) {
  const tp::GameBotDef& gameBotDef = cl.gameBotDef;
  const std::string& soakReport = cl.soakReport;
  const bool adsCycle = cl.adsCycle;
  std::shared_ptr<tp::GameBot>& bot = play.bot;
  if (cl.autoplay) {
    bot = std::make_shared<tp::GameBot>(gameBotDef);
    hooks.afterFrame = [bot](tp::Runtime& rt) { bot->step(rt, rt.time().unscaledDeltaTime); };
  }
  std::shared_ptr<tp::SoakWatch>& watch = play.watch;
  if (!soakReport.empty()) {
    if (!bot) {
      std::fprintf(stderr, "twinpost: --soak-report checks a bot's run; add --autoplay\n");
      return false;
    }
    watch = std::make_shared<tp::SoakWatch>(soakReport, *bot);
    if (!watch->ok()) {
      std::fprintf(stderr, "twinpost: cannot write the soak report %s\n", soakReport.c_str());
      return false;
    }
    hooks.afterFrame = [bot, watch](tp::Runtime& rt) {
      bot->step(rt, rt.time().unscaledDeltaTime);
      watch->frame(rt);
    };
  }
  if (bot) {
    bot->onEvent = [watch, adsCycle](tp::BotEvent event) {
      if (event != tp::BotEvent::Published) return;
      if (watch) watch->published();
      if (adsCycle) {
        constexpr tp::StandInMode kCycle[] = {tp::StandInMode::Fill, tp::StandInMode::Slow, tp::StandInMode::NoFill,
                                              tp::StandInMode::CloseEarly, tp::StandInMode::FailShow};
        tp::StandInNetwork& network = tp::StandInNetwork::current();
        const auto at = std::find(std::begin(kCycle), std::end(kCycle), network.mode());
        const auto next = (at == std::end(kCycle) || at + 1 == std::end(kCycle)) ? std::begin(kCycle) : at + 1;
        network.setMode(*next);
      }
    };
  }
  return true;
}

// After the run: the bot's trail, and the exit status from the soak checks,
// a stalled game or a run that ended short of its posts.
int finishPlay(const CommandLine& cl, const Play& play, int rc) {
  const tp::GameBotDef& gameBotDef = cl.gameBotDef;
  const std::string& soakReport = cl.soakReport;
  const std::shared_ptr<tp::GameBot>& bot = play.bot;
  const std::shared_ptr<tp::SoakWatch>& watch = play.watch;
  if (bot) {
    std::printf("autoplay: %lld posts published; taps: %s\n", static_cast<long long>(bot->published()),
                bot->trail().c_str());
  }
  if (watch) {
    watch->finish();
    if (watch->faults() > 0) {
      std::fprintf(stderr, "twinpost: the soak checks found %d faults; see %s\n", watch->faults(), soakReport.c_str());
      return 4;
    }
  }
  if (bot && bot->stalled()) {
    std::fprintf(stderr, "twinpost: the bot saw no post published for %.0f s; the game stalled\n",
                 static_cast<double>(gameBotDef.stallSeconds));
    return 3;
  }
  if (bot && rc == 0 && gameBotDef.posts > 0 && bot->published() < gameBotDef.posts) {
    std::fprintf(stderr, "twinpost: the run ended after %lld of %lld posts\n", static_cast<long long>(bot->published()),
                 static_cast<long long>(gameBotDef.posts));
    return 3;
  }
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"TwinPost: drag twins into the match zone, win followers, publish posts."};
  CommandLine cl;
  addOptions(cli, cl);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int rc = cli.exit(e);
    return rc == 0 ? 0 : 2;
  }

  if (!findGameFiles()) return 2;
  tp::StandInNetwork adNetwork(adNetworkDef(cl.adsMode));
  tp::AppHooks hooks = gameHooks(cl);
  if (!settleOptions(cli, cl, hooks.identity)) return 2;
  Play play;
  if (!wirePlay(cl, hooks, play)) return 2;
  return finishPlay(cl, play, tp::runApp(cl.o, hooks));
}
