#include "engine/app/app.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "engine/app/gl_window.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/gl.h"
#include "engine/platform/platform.h"
#include "engine/runtime/files.h"
#include "engine/runtime/runtime.h"

namespace tp {

namespace {

int fail(int status, const std::string& message) {
  std::fprintf(stderr, "twinpost: %s\n", message.c_str());
  return status;
}

std::string resolveDataFolder(const AppOptions& options, std::string& error) {
  if (!options.dataDir.empty()) {
    if (auto why = Files::checkWritableFolder(options.dataDir)) {
      error = "cannot use --data-dir: " + *why;
      return {};
    }
    return options.dataDir;
  }
  std::string folder = Files::defaultDataFolder();
  if (folder.empty()) {
    error =
        std::string("cannot find a data folder for the player's progress: ") + SDL_GetError() + " (use --data-dir DIR)";
  }
  return folder;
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
  AppLoop(const AppOptions& options, const AppHooks& hooks, const RuntimeOptions& runtimeOptions)
      : options_(options), hooks_(hooks), runtime_(runtimeOptions) {}
  ~AppLoop() override {
    SDL_DelEventWatch(&AppLoop::watchEvent, this);
    if (opened_) Debug::log("Ran " + std::to_string(frames_) + " frames, " + std::to_string(elapsed_) + " s");
  }

  // Sets up the game and its first scene; the exit status when that fails.
  std::optional<int> open(const std::string& dataFolder);
  bool frame() override;
  int status() const override { return status_; }

 private:
  static int watchEvent(void* self, SDL_Event* e);
  void refreshSurface();

  SdlSession sdl_;
  AppOptions options_;
  AppHooks hooks_;
  // The window outlives the runtime: objects free their GL resources while
  // the context still exists.
  GlWindow window_;
  Runtime runtime_;
  SdlInput sdlInput_;
  std::chrono::steady_clock::time_point last_;
  double elapsed_ = 0.0;  // unscaled seconds, frames x frame time
  long frames_ = 0;
  bool shotTaken_ = false;
  bool opened_ = false;
  int status_ = 0;
};

std::optional<int> AppLoop::open(const std::string& dataFolder) {
  if (!Debug::setLogFile(Files::join(dataFolder, "twinpost.log"))) {
    Debug::logWarning("Cannot write the log file in " + dataFolder);
  }
  if (hooks_.setup) hooks_.setup(runtime_);

  const std::string sceneName = options_.scene.empty() ? hooks_.defaultScene : options_.scene;
  if (!runtime_.scenes().find(sceneName)) {
    std::string known;
    for (const std::string& n : runtime_.scenes().knownNames()) known += "\n  " + n;
    return fail(2, "unknown scene '" + sceneName + "'. Known scenes:" + known);
  }

  GlWindowDef def;
  def.headless = options_.headless;
  if (auto why = window_.open(def)) {
    if (!options_.headless) {
      return fail(2, *why + "\nThere seems to be no display; run with --headless to render offscreen.");
    }
    return fail(1, *why);
  }
  // Going to the background is handled as SDL sends it, not when the loop next
  // polls: a hidden browser page gets no frames until it is shown again.
  SDL_AddEventWatch(&AppLoop::watchEvent, this);
  refreshSurface();
  if (hooks_.graphicsReady) hooks_.graphicsReady(runtime_);
  runtime_.loadSceneNow(sceneName);
  Debug::log("Scene " + sceneName + " loaded");
  last_ = std::chrono::steady_clock::now();
  opened_ = true;
  return std::nullopt;
}

int AppLoop::watchEvent(void* self, SDL_Event* e) {
  if (std::optional<bool> paused = applicationPauseOf(*e)) {
    static_cast<AppLoop*>(self)->runtime_.setApplicationPaused(*paused);
  }
  return 1;
}

void AppLoop::refreshSurface() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  window_.windowSize(ww, wh);
  window_.drawableSize(dw, dh);
  sdlInput_.setSurface(ww, wh, dw, dh);
  runtime_.setScreenSize(dw, dh);
}

bool AppLoop::frame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
      refreshSurface();
    }
    sdlInput_.handle(e, runtime_.input());
  }

  using Clock = std::chrono::steady_clock;
  const auto now = Clock::now();
  float dt = options_.fixedDt;
  if (dt <= 0.0f) dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;

  runtime_.frame(dt);
  elapsed_ += dt;
  ++frames_;
  if (hooks_.afterFrame) hooks_.afterFrame(runtime_);

  int w = 0, h = 0;
  window_.drawableSize(w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  runtime_.render();

  const bool stopFrames = options_.frames >= 0 && frames_ >= options_.frames;
  const bool stopSeconds = options_.seconds >= 0.0 && elapsed_ + 1e-9 >= options_.seconds;
  const bool quitting = runtime_.quitRequested() || stopFrames || stopSeconds;
  if (!options_.screenshot.empty() && !shotTaken_ &&
      ((options_.at >= 0.0 && elapsed_ + 1e-9 >= options_.at) || quitting)) {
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
  if (quitting) return false;

  // Interactive runs with a fixed frame time keep to the clock; headless ones race.
  if (!options_.headless && options_.fixedDt > 0.0f && !platform::hostPacesFrames()) {
    const auto spent = std::chrono::duration<float>(Clock::now() - now).count();
    if (spent < options_.fixedDt) {
      std::this_thread::sleep_for(std::chrono::duration<float>(options_.fixedDt - spent));
    }
  }
  return true;
}

}  // namespace

int runApp(const AppOptions& options, const AppHooks& hooks) {
  if (options.headless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    return fail(1, std::string("cannot start SDL: ") + SDL_GetError());
  }

  std::string dataError;
  const std::string dataFolder = resolveDataFolder(options, dataError);
  if (!dataError.empty()) {
    SDL_Quit();
    return fail(2, dataError);
  }

  RuntimeOptions ro;
  ro.dataDir = dataFolder;
  if (options.seedGiven) {
    ro.seed = options.seed;
  } else {
    ro.seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  auto loop = std::make_unique<AppLoop>(options, hooks, ro);
  if (std::optional<int> failed = loop->open(dataFolder)) return *failed;
  return platform::runFrameLoop(std::move(loop));
}

}  // namespace tp
