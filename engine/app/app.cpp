#include "engine/app/app.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/app/frame_limiter.h"
#include "engine/app/frame_stats.h"
#include "engine/app/gl_window.h"
#include "engine/input/sdl_input.h"
#include "engine/runtime/files.h"
#include "engine/runtime/runtime.h"
#include "engine/script/engine_commands.h"
#include "engine/script/script_runner.h"
#include "engine/script/tree_dump.h"

namespace tp {

namespace {

// Taken as the program starts, before main: the start of the launch time.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

int fail(const AppIdentity& identity, int status, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", identity.commandName.c_str(), message.c_str());
  return status;
}

std::string resolveDataFolder(const AppOptions& options, const AppIdentity& identity, std::string& error) {
  if (!options.dataDir.empty()) {
    if (auto why = Files::checkWritableFolder(options.dataDir)) {
      error = "cannot use --data-dir: " + *why;
      return {};
    }
    return options.dataDir;
  }
  std::string folder = Files::userDataFolder(identity.userFolderName);
  if (folder.empty()) {
    error =
        std::string("cannot find a data folder for the player's progress: ") + SDL_GetError() + " (use --data-dir DIR)";
  }
  return folder;
}

// The window's focus and the app's trip to the background, as the game sees them.
void forwardAppState(const SDL_Event& e, Runtime& runtime) {
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      runtime.setApplicationPaused(true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      runtime.setApplicationPaused(false);
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) runtime.setApplicationFocus(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) runtime.setApplicationFocus(true);
      // A minimised desktop window is the desktop's background.
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) runtime.setApplicationPaused(true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED) runtime.setApplicationPaused(false);
      return;
    default:
      return;
  }
}

// Whether a run of `elapsed` seconds has come to `target`. The frame nearest
// to the target counts: 600 frames of 0.02 s make 12 s, although the float
// frame times add up to a hair less.
bool reached(double elapsed, double target, double frameTime) {
  return target >= 0.0 && elapsed + frameTime * 0.5 >= target;
}

std::unique_ptr<ScriptRunner> loadScript(const AppOptions& options, const AppHooks& hooks, std::string& error) {
  ScriptCommandSet commands;
  addEngineCommands(commands);
  if (hooks.scriptCommands) hooks.scriptCommands(commands);
  return ScriptRunner::load(options.script, commands, error);
}

}  // namespace

std::optional<std::string> parseWindowSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  auto side = [](const std::string& digits, int& out) {
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
      return false;
    out = std::stoi(digits);
    return true;
  };
  int w = 0, h = 0;
  if (x == std::string::npos || !side(text.substr(0, x), w) || !side(text.substr(x + 1), h)) {
    return "'" + text + "' is not a size WIDTHxHEIGHT, for example 540x960";
  }
  if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) {
    return text + " is out of range: each side must be " + std::to_string(kMinWindowSide) + " to " +
           std::to_string(kMaxWindowSide) + " pixels";
  }
  width = w;
  height = h;
  return std::nullopt;
}

int runApp(const AppOptions& options, const AppHooks& hooks) {
  // A script is refused before anything starts.
  std::unique_ptr<ScriptRunner> script;
  if (!options.script.empty()) {
    std::string why;
    script = loadScript(options, hooks, why);
    if (!script) return fail(hooks.identity, 2, why);
  }
  // A video driver the user asked for is theirs to choose, window or not.
  const char* chosenDriver = std::getenv("SDL_VIDEODRIVER");
  const bool driverChosen = chosenDriver && *chosenDriver;
  if (options.headless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    return fail(hooks.identity, 1, std::string("cannot start SDL: ") + SDL_GetError());
  }

  std::string dataError;
  const std::string dataFolder = resolveDataFolder(options, hooks.identity, dataError);
  if (!dataError.empty()) {
    SDL_Quit();
    return fail(hooks.identity, 2, dataError);
  }

  RuntimeOptions ro;
  ro.dataDir = dataFolder;
  if (options.seedGiven) {
    ro.seed = options.seed;
  } else {
    ro.seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  int status = 0;
  {
    // The window outlives the runtime: objects free their GL resources while
    // the context still exists.
    GlWindow window;
    Runtime runtime(ro);
    std::string logProblem;
    if (!Debug::setLogFile(Files::join(dataFolder, hooks.identity.logFileName), &logProblem)) {
      Debug::logWarning("Cannot write the log file (" + logProblem + "); the log goes to stderr only");
    }
    if (hooks.setup) hooks.setup(runtime);

    const std::string sceneName = options.scene.empty() ? hooks.defaultScene : options.scene;
    if (!runtime.scenes().find(sceneName)) {
      std::string known;
      for (const std::string& n : runtime.scenes().knownNames()) known += "\n  " + n;
      SDL_Quit();
      return fail(hooks.identity, 2, "unknown scene '" + sceneName + "'. Known scenes:" + known);
    }

    GlWindowDef def;
    def.title = hooks.identity.productName;
    def.headless = options.headless;
    def.width = options.windowWidth;
    def.height = options.windowHeight;
    def.needsDisplay = !options.headless && !driverChosen;
    if (auto why = window.open(def)) {
      SDL_Quit();
      if (!options.headless) {
        return fail(hooks.identity, 2,
                    *why + "\nThere seems to be no display; run with --headless to render offscreen.");
      }
      return fail(hooks.identity, 1, *why);
    }
    SdlInput sdlInput;
    auto refreshSurface = [&] {
      int ww = 0, wh = 0, dw = 0, dh = 0;
      window.windowSize(ww, wh);
      window.drawableSize(dw, dh);
      sdlInput.setSurface(ww, wh, dw, dh);
      const bool changed = dw != runtime.screenWidth() || dh != runtime.screenHeight();
      runtime.setScreenSize(dw, dh);
      if (changed && hooks.screenResized) hooks.screenResized(runtime);
    };
    refreshSurface();
    if (script) {
      script->services.screenshot = [&window](const std::string& path) {
        int w = 0, h = 0;
        window.drawableSize(w, h);
        glFinish();
        return saveScreenshot(path, w, h);
      };
    }
    if (hooks.graphicsReady) hooks.graphicsReady(runtime);
    runtime.loadSceneNow(sceneName);
    Debug::log("Scene " + sceneName + " loaded");

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double elapsed = 0.0;  // unscaled seconds, frames x frame time
    long frames = 0;
    bool shotTaken = false;
    bool running = true;
    FrameStats frameStats;
    // Interactive runs on the real clock never outrun the display.
    const bool capFrames = !options.headless && options.fixedDt <= 0.0f;
    FrameLimiter limiter(window.refreshRate());
    while (running) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) running = false;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
          refreshSurface();
        }
        forwardAppState(e, runtime);
        sdlInput.handle(e, runtime.input());
      }
      if (!running) break;

      const auto now = Clock::now();
      // The run's time adds up the frame times as given (0.02 s, not its float).
      double dt = options.fixedDt;
      if (dt <= 0.0) dt = std::chrono::duration<double>(now - last).count();
      last = now;

      runtime.frame(static_cast<float>(dt));
      elapsed += dt;
      ++frames;
      if (hooks.afterFrame) hooks.afterFrame(runtime);

      int w = 0, h = 0;
      window.drawableSize(w, h);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, w, h);
      glDisable(GL_SCISSOR_TEST);
      glClearColor(0, 0, 0, 1);
      glClearDepthf(1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      runtime.render();

      // The script acts on what this frame drew; its input reaches the next frame.
      if (script && !script->finished()) script->afterFrame(runtime);
      const bool stopFrames = options.frames >= 0 && frames >= options.frames;
      const bool stopSeconds = reached(elapsed, options.seconds, dt);
      const bool limited = options.frames >= 0 || options.seconds >= 0.0;
      const bool scriptEnds = script && (script->failed() || (script->finished() && !limited));
      const bool quitting = runtime.quitRequested() || stopFrames || stopSeconds || scriptEnds;
      if (quitting && script && !script->finished()) {
        // A game that quits during the last command has done what the script asked.
        if (runtime.quitRequested() && script->onLastCommand()) {
          Debug::log("Script " + script->name() + ": the game quit during its last command");
        } else if (runtime.quitRequested()) {
          script->stop("the game quit before the script was over");
        } else {
          char limit[64];
          if (stopFrames) {
            std::snprintf(limit, sizeof limit, "--frames %ld", options.frames);
          } else {
            std::snprintf(limit, sizeof limit, "--seconds %g", options.seconds);
          }
          script->stop(std::string("the run ended after ") + limit + " before the script was over");
        }
      }
      if (script && script->failed()) {  // the run ends with this frame
        std::fprintf(stderr, "%s\n", script->failure().c_str());
        status = 1;
      }
      if (!options.screenshot.empty() && !shotTaken && (reached(elapsed, options.at, dt) || quitting)) {
        glFinish();
        if (auto why = saveScreenshot(options.screenshot, w, h)) {
          Debug::logError("Screenshot failed: " + *why);
          status = 1;
        } else {
          Debug::log("Screenshot " + options.screenshot + " at " + std::to_string(elapsed) + " s");
        }
        shotTaken = true;
      }
      window.swap();
      if (options.frameStats) {
        const auto presented = Clock::now();
        frameStats.addFrame(std::chrono::duration<double, std::milli>(presented - now).count());
        if (frames == 1)
          frameStats.setLaunch(std::chrono::duration<double, std::milli>(presented - kProcessStart).count());
      }
      if (capFrames) limiter.wait();
      if (quitting) running = false;

      // Interactive runs with a fixed frame time keep to the clock; headless ones race.
      if (!options.headless && options.fixedDt > 0.0) {
        const auto spent = std::chrono::duration<float>(Clock::now() - now).count();
        if (spent < options.fixedDt) {
          std::this_thread::sleep_for(std::chrono::duration<double>(options.fixedDt - spent));
        }
      }
    }
    if (script && script->finished() && !script->failed()) {
      Debug::log("Script " + script->name() + ": " + std::to_string(script->commandCount()) + " commands done");
    }
    if (!options.dumpTree.empty()) {
      if (auto why = TreeDump::write(runtime, options.dumpTree)) {
        status = fail(hooks.identity, 1, "--dump-tree: " + *why);
      }
    }
    Debug::log("Ran " + std::to_string(frames) + " frames, " + std::to_string(elapsed) + " s");
    if (options.frameStats) {
      std::printf("%s\n", frameStats.line().c_str());
    }
  }
  Debug::setLogFile("");
  SDL_Quit();
  return status;
}

}  // namespace tp
