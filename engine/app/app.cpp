#include "engine/app/app.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/app/frame_limiter.h"
#include "engine/app/frame_stats.h"
#include "engine/app/gl_window.h"
#include "engine/app/render_scale_governor.h"
#include "engine/gfx/renderer.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/gl.h"
#include "engine/platform/platform.h"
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
      // A minimised desktop window is the desktop's background, and so is a
      // hidden one: a browser page in the background.
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
        runtime.setApplicationPaused(true);
      }
      if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
        runtime.setApplicationPaused(false);
      }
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

// Ends SDL when the loop is destroyed: the first member, so the last to go.
struct SdlSession {
  SdlSession() = default;
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() {
    Debug::setLogFile("");
    SDL_Quit();
  }
};

// Everything the frame loop works on, in one heap object: in a browser the
// frames come after runApp has returned.
class AppLoop final : public platform::FrameLoop {
 public:
  AppLoop(const AppOptions& options, const AppHooks& hooks, const RuntimeOptions& runtimeOptions,
          std::unique_ptr<ScriptRunner> script)
      : options_(options), hooks_(hooks), runtime_(runtimeOptions), script_(std::move(script)) {}
  ~AppLoop() override;

  // Sets up the game and its first scene; the exit status when that fails.
  std::optional<int> open(const std::string& dataFolder, bool driverChosen);
  bool frame() override;
  int status() const override { return status_; }
  // A headless run in a browser draws nothing and runs its frames back to back.
  bool racing() const override { return options_.headless && platform::hostPacesFrames(); }

 private:
  static int watchEvent(void* self, SDL_Event* e);
  void refreshSurface();
  // Ends the script when the run stops before it is over; true when the run
  // stops after this frame of `dt` seconds.
  bool checkStop(double dt);
  // The end of the run (the tree dump, the closing log lines); always false.
  bool end();
  // Lets the measured frame time choose the 3D scale for the next frame.
  void governRenderScale(double frameMs);
  // The 3D scale and what chose it, for the frame statistics.
  std::string renderScaleNote() const;
  // Every 2 s with --frame-stats: the pace of the last ones, for the page's stats.
  void reportPace(double frameMs);

  SdlSession sdl_;
  AppOptions options_;
  AppHooks hooks_;
  // The window outlives the runtime: objects free their GL resources while
  // the context still exists.
  GlWindow window_;
  Runtime runtime_;
  std::unique_ptr<ScriptRunner> script_;
  SdlInput sdlInput_;
  // Interactive runs on the real clock never outrun the display (where the
  // host paces frames, as a browser does, it keeps to the display itself).
  std::optional<FrameLimiter> limiter_;
  FrameStats frameStats_;
  std::optional<RenderScaleGovernor> scaleGovernor_;
  bool scaleFromCommandLine_ = false;
  bool heldByGraphics_ = false;
  float surfaceScale_ = 1.0f;  // the drawn surface's share of the screen's pixels
  int paceFrames_ = 0;
  double paceStart_ = 0.0;
  std::vector<double> paceTimes_;
  std::chrono::steady_clock::time_point last_;
  double elapsed_ = 0.0;  // unscaled seconds, frames x frame time
  long frames_ = 0;
  bool shotTaken_ = false;
  int status_ = 0;
};

AppLoop::~AppLoop() {
  SDL_DelEventWatch(&AppLoop::watchEvent, this);
}

bool AppLoop::end() {
  if (script_ && script_->finished() && !script_->failed()) {
    Debug::log("Script " + script_->name() + ": " + std::to_string(script_->commandCount()) + " commands done");
  }
  if (!options_.dumpTree.empty()) {
    if (auto why = TreeDump::write(runtime_, options_.dumpTree)) {
      status_ = fail(hooks_.identity, 1, "--dump-tree: " + *why);
    }
  }
  Debug::log("Ran " + std::to_string(frames_) + " frames, " + std::to_string(elapsed_) + " s");
  if (options_.frameStats) std::printf("%s; %s\n", frameStats_.line().c_str(), renderScaleNote().c_str());
  return false;
}

void AppLoop::governRenderScale(double frameMs) {
  // A fixed frame time makes runs repeat, pictures included: the scale stays.
  if (options_.fixedDt > 0.0 || scaleFromCommandLine_) return;
  auto* renderer = runtime_.findSystem<Renderer>();
  if (!renderer || !renderer->ready()) return;
  if (!scaleGovernor_) {
    if (renderer->renderScale() > 0.0f) {
      scaleFromCommandLine_ = true;
      return;
    }
    // From the renderer's own choice by name, known since its first frame.
    scaleGovernor_.emplace(renderer->effectiveRenderScale(runtime_.screenWidth()),
                           platform::surfaceCanShrink() ? RenderScaleGovernor::withSurfaceSteps()
                                                        : RenderScaleGovernorDef{});
    renderer->setRenderScale(scaleGovernor_->scale());
    return;
  }
  if (scaleGovernor_->addFrame(frameMs, elapsed_)) {
    renderer->setRenderScale(scaleGovernor_->scale());
    if (scaleGovernor_->surfaceScale() != surfaceScale_) {
      surfaceScale_ = scaleGovernor_->surfaceScale();
      platform::setSurfaceScale(surfaceScale_);
      refreshSurface();
    }
    Debug::log(renderScaleNote());
  }
}

std::string AppLoop::renderScaleNote() const {
  const auto* renderer = runtime_.findSystem<Renderer>();
  const int width = runtime_.screenWidth();
  char text[96];
  if (scaleGovernor_) {
    char surface[48] = "";
    if (scaleGovernor_->surfaceScale() < 1.0f) {
      std::snprintf(surface, sizeof surface, ", the picture at %.2f", scaleGovernor_->surfaceScale());
    }
    std::snprintf(text, sizeof text, "3D scale %.2f%s, chosen by the frame time (%d changes)", scaleGovernor_->scale(),
                  surface, scaleGovernor_->changes());
  } else {
    const float scale = renderer ? renderer->effectiveRenderScale(width) : 1.0f;
    const char* why = scaleFromCommandLine_ || (renderer && renderer->renderScale() > 0.0f) ? "--render-scale"
                      : options_.fixedDt > 0.0                                               ? "fixed for --fixed-dt"
                                                                                             : "the renderer's";
    std::snprintf(text, sizeof text, "3D scale %.2f (%s)", scale, why);
  }
  return text;
}

void AppLoop::reportPace(double frameMs) {
  if (paceFrames_ == 0) paceStart_ = elapsed_;
  ++paceFrames_;
  paceTimes_.push_back(frameMs);
  const double span = elapsed_ - paceStart_;
  if (span < 2.0) return;
  std::sort(paceTimes_.begin(), paceTimes_.end());
  char text[224];
  std::snprintf(text, sizeof text, "Frame stats: %.1f frames a second, median %.1f ms; %s",
                static_cast<double>(paceFrames_ - 1) / span, paceTimes_[paceTimes_.size() / 2],
                renderScaleNote().c_str());
  platform::showFrameStats(text);
  paceFrames_ = 0;
  paceTimes_.clear();
}

std::optional<int> AppLoop::open(const std::string& dataFolder, bool driverChosen) {
  std::string logProblem;
  if (!Debug::setLogFile(Files::join(dataFolder, hooks_.identity.logFileName), &logProblem)) {
    Debug::logWarning("Cannot write the log file (" + logProblem + "); the log goes to stderr only");
  }
  if (hooks_.setup) hooks_.setup(runtime_);

  const std::string sceneName = options_.scene.empty() ? hooks_.defaultScene : options_.scene;
  if (!runtime_.scenes().find(sceneName)) {
    std::string known;
    for (const std::string& n : runtime_.scenes().knownNames()) known += "\n  " + n;
    return fail(hooks_.identity, 2, "unknown scene '" + sceneName + "'. Known scenes:" + known);
  }

  GlWindowDef def;
  def.title = hooks_.identity.productName;
  // A browser has no offscreen driver: its headless runs keep the page's canvas and draw nothing.
  def.headless = options_.headless && !platform::hostPacesFrames();
  def.width = options_.windowWidth;
  def.height = options_.windowHeight;
  def.needsDisplay = !options_.headless && !driverChosen;
  if (auto why = window_.open(def)) {
    if (!options_.headless) {
      return fail(hooks_.identity, 2,
                  *why + "\nThere seems to be no display; run with --headless to render offscreen.");
    }
    return fail(hooks_.identity, 1, *why);
  }
  // Going to the background is handled as SDL sends it, not when the loop next
  // polls: a hidden browser page gets no frames until it is shown again.
  SDL_AddEventWatch(&AppLoop::watchEvent, this);
  if (!options_.headless && options_.fixedDt <= 0.0 && !platform::hostPacesFrames()) {
    limiter_.emplace(window_.refreshRate());
  }
  refreshSurface();
  if (script_) {
    script_->services.screenshot = [this](const std::string& path) {
      int w = 0, h = 0;
      window_.drawableSize(w, h);
      glFinish();
      return saveScreenshot(path, w, h);
    };
  }
  // The renderer clears the surface every frame, also in a scene with nothing 3D.
  runtime_.system<Renderer>();
  if (hooks_.graphicsReady) hooks_.graphicsReady(runtime_);
  runtime_.loadSceneNow(sceneName);
  Debug::log("Scene " + sceneName + " loaded");
  last_ = std::chrono::steady_clock::now();
  return std::nullopt;
}

int AppLoop::watchEvent(void* self, SDL_Event* e) {
  forwardAppState(*e, static_cast<AppLoop*>(self)->runtime_);
  return 1;
}

void AppLoop::refreshSurface() {
  // A resize gives the page's canvas the screen's pixels again.
  if (surfaceScale_ < 1.0f) platform::setSurfaceScale(surfaceScale_);
  int ww = 0, wh = 0, dw = 0, dh = 0;
  window_.windowSize(ww, wh);
  window_.drawableSize(dw, dh);
  sdlInput_.setSurface(ww, wh, dw, dh);
  const bool changed = dw != runtime_.screenWidth() || dh != runtime_.screenHeight();
  runtime_.setScreenSize(dw, dh);
  runtime_.setScreenDpi(window_.drawnDpi());
  if (changed && hooks_.screenResized) hooks_.screenResized(runtime_);
}

bool AppLoop::checkStop(double dt) {
  const bool stopFrames = options_.frames >= 0 && frames_ >= options_.frames;
  const bool stopSeconds = reached(elapsed_, options_.seconds, dt);
  const bool limited = options_.frames >= 0 || options_.seconds >= 0.0;
  ScriptRunner* script = script_.get();
  const bool scriptEnds = script && (script->failed() || (script->finished() && !limited));
  const bool quitting = runtime_.quitRequested() || stopFrames || stopSeconds || scriptEnds;
  if (quitting && script && !script->finished()) {
    // A game that quits during the last command has done what the script asked.
    if (runtime_.quitRequested() && script->onLastCommand()) {
      Debug::log("Script " + script->name() + ": the game quit during its last command");
    } else if (runtime_.quitRequested()) {
      script->stop("the game quit before the script was over");
    } else {
      char limit[64];
      if (stopFrames) {
        std::snprintf(limit, sizeof limit, "--frames %ld", options_.frames);
      } else {
        std::snprintf(limit, sizeof limit, "--seconds %g", options_.seconds);
      }
      script->stop(std::string("the run ended after ") + limit + " before the script was over");
    }
  }
  if (script && script->failed()) {  // the run ends with this frame
    std::fprintf(stderr, "%s\n", script->failure().c_str());
    status_ = 1;
  }
  return quitting;
}

namespace {

// A new size, or a display of another pixel density.
bool surfaceChanged(Uint8 windowEvent) {
#if SDL_VERSION_ATLEAST(2, 0, 18)
  if (windowEvent == SDL_WINDOWEVENT_DISPLAY_CHANGED) return true;
#endif
  return windowEvent == SDL_WINDOWEVENT_SIZE_CHANGED || windowEvent == SDL_WINDOWEVENT_RESIZED;
}

}  // namespace

bool AppLoop::frame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) return end();
    if (e.type == SDL_WINDOWEVENT && surfaceChanged(e.window.event)) refreshSurface();
    sdlInput_.handle(e, runtime_.input());
  }

  using Clock = std::chrono::steady_clock;
  const auto now = Clock::now();
  const std::uint64_t faultsBefore = options_.frameStats ? pageFaultsSoFar() : 0;
  // The run's time adds up the frame times as given (0.02 s, not its float).
  double dt = options_.fixedDt;
  if (dt <= 0.0) dt = std::chrono::duration<double>(now - last_).count();
  last_ = now;

  runtime_.frame(static_cast<float>(dt));
  elapsed_ += dt;
  ++frames_;
  governRenderScale(dt * 1000.0);
  if (options_.frameStats) reportPace(dt * 1000.0);
  if (hooks_.afterFrame) hooks_.afterFrame(runtime_);

  // A lost GL context holds the game paused until the player goes on, and
  // nothing is drawn until it is back (then everything is made again).
  const bool held = platform::heldAfterGraphicsLoss();
  if (held != heldByGraphics_) {
    heldByGraphics_ = held;
    Debug::log(held ? "The graphics context was lost; the game waits for the player"
                    : "The player goes on after the graphics came back");
    runtime_.setApplicationPaused(held);
  }
  const bool drawing = !platform::graphicsLost() && !racing();
  int w = 0, h = 0;
  window_.drawableSize(w, h);
  if (drawing) {
    beginFrame(w, h);
    runtime_.render();
  }

  // The script acts on what this frame drew; its input reaches the next frame.
  if (script_ && !script_->finished()) script_->afterFrame(runtime_);
  const bool quitting = checkStop(dt);
  if (!options_.screenshot.empty() && !shotTaken_ && (reached(elapsed_, options_.at, dt) || quitting)) {
    glFinish();
    if (auto why = saveScreenshot(options_.screenshot, w, h)) {
      Debug::logError("Screenshot failed: " + *why);
      status_ = 1;
    } else {
      Debug::log("Screenshot " + options_.screenshot + " at " + std::to_string(elapsed_) + " s");
    }
    shotTaken_ = true;
  }
  window_.swap();
  if (options_.frameStats) {
    const auto presented = Clock::now();
    frameStats_.addFrame(std::chrono::duration<double, std::milli>(presented - now).count(),
                         pageFaultsSoFar() - faultsBefore);
    if (frames_ == 1) {
      frameStats_.setLaunch(std::chrono::duration<double, std::milli>(presented - kProcessStart).count());
    }
  }
  if (limiter_) limiter_->wait();
  if (quitting) return end();

  // Interactive runs with a fixed frame time keep to the clock; headless ones race.
  if (!options_.headless && options_.fixedDt > 0.0 && !platform::hostPacesFrames()) {
    const auto spent = std::chrono::duration<float>(Clock::now() - now).count();
    if (spent < options_.fixedDt) {
      std::this_thread::sleep_for(std::chrono::duration<double>(options_.fixedDt - spent));
    }
  }
  return true;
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
  if (options.headless && !platform::hostPacesFrames()) {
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
  auto loop = std::make_unique<AppLoop>(options, hooks, ro, std::move(script));
  if (std::optional<int> failed = loop->open(dataFolder, driverChosen)) return *failed;
  return platform::runFrameLoop(std::move(loop));
}

}  // namespace tp
