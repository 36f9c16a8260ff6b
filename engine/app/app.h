#pragma once
// The app shell: command-line settings in, a window (or offscreen surface),
// the frame loop, screenshots, and a clean exit status out.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tp {

class Runtime;
class ScriptCommandSet;

struct AppOptions {
  std::string scene;    // first scene; empty means the game's default
  std::string dataDir;  // overrides the per-user data folder
  std::uint64_t seed = 0;
  bool seedGiven = false;
  bool headless = false;
  long frames = -1;        // stop after this many frames
  double seconds = -1.0;   // stop after this much unscaled time
  std::string screenshot;  // PNG written at `at` seconds
  double at = -1.0;
  double fixedDt = 0.0;   // fixed frame time; 0 means the real clock
  int windowWidth = 540;  // the drawn surface, windowed or headless
  int windowHeight = 960;
  std::string script;       // player actions to run (engine/script/script_runner.h)
  std::string dumpTree;     // the object tree, written at the end of the run
  bool frameStats = false;  // print frame-time percentiles and the launch time at the end
};

// The names of the game the shell runs, which the engine does not know.
struct AppIdentity {
  std::string productName;     // the window's title
  std::string commandName;     // the start of every error message: "<commandName>: ..."
  std::string logFileName;     // the debug log, in the data folder
  std::string userFolderName;  // SDL's per-user data folder, when no --data-dir is given
};

struct AppHooks {
  AppIdentity identity;
  std::string defaultScene;
  // Registers scenes and sets up engine services on the new runtime.
  std::function<void(Runtime&)> setup;
  // Runs once the window and GL context exist, before the first scene loads.
  std::function<void(Runtime&)> graphicsReady;
  // Runs after the drawn surface changed size (a resized window), once the
  // runtime knows the new size: the game redoes its screen fitting.
  std::function<void(Runtime&)> screenResized;
  // Runs after every frame (autoplay bots, soak checks).
  std::function<void(Runtime&)> afterFrame;
  // Adds the game's own script commands to the engine's.
  std::function<void(ScriptCommandSet&)> scriptCommands;
};

// Window sizes --window accepts, per side.
inline constexpr int kMinWindowSide = 320;
inline constexpr int kMaxWindowSide = 3840;
// Reads "WxH" (540x960) into width and height; the reason when it is not one.
std::optional<std::string> parseWindowSize(const std::string& text, int& width, int& height);

// Exit statuses: 0 success, 1 runtime failure, 2 bad usage or environment.
int runApp(const AppOptions& options, const AppHooks& hooks);

}  // namespace tp
