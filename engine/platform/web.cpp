// The browser side of engine/platform: fonts bundled with the page, the save
// folder the page keeps in IndexedDB (web/pre.js mounts and syncs it), a
// frame loop the browser calls once per animation frame, and the WebGL
// context's losses and returns.

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/platform.h"

namespace tp::platform {

namespace {

// The page's data package holds the fonts here (see web/CMakeLists.txt).
constexpr const char* kFontFolder = "/assets/fonts";
// web/pre.js mounts this folder on IndexedDB before main() runs.
constexpr const char* kSaveFolder = "/save";

struct BundledFont {
  const char* family;
  const char* regular;
  const char* bold;
};
// Subsets of the desktop's fonts, cut at bake time to the characters the game shows.
constexpr BundledFont kBundled[] = {
    {"DejaVu Sans", "latin-regular.ttf", "latin-bold.ttf"},
    {"NanumGothic", "hangul-regular.ttf", "hangul-bold.ttf"},
};

// The WebGL context: away between its lost and restored events; the game is
// held from the loss until the player taps after the return (the page asks).
bool gGraphicsLost = false;
bool gHeld = false;
unsigned gGraphicsGeneration = 0;

EM_BOOL contextLost(int, const void*, void*) {
  gGraphicsLost = true;
  gHeld = true;
  EM_ASM({
    if (Module.onGraphicsLost) Module.onGraphicsLost();
  });
  return EM_TRUE;  // the default prevented: the browser may give the context back
}

EM_BOOL contextRestored(int, const void*, void*) {
  gGraphicsLost = false;
  ++gGraphicsGeneration;
  EM_ASM({
    if (Module.onGraphicsRestored) Module.onGraphicsRestored();
  });
  return EM_TRUE;
}

bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void frameOfBrowser(void* arg) {
  static bool first = true;
  auto* loop = static_cast<FrameLoop*>(arg);
  const bool more = loop->frame();
  if (first) {
    first = false;
    EM_ASM({
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  }
  if (more) return;
  emscripten_cancel_main_loop();
  const int status = loop->status();
  delete loop;
  EM_ASM(
      {
        if (Module.onGameEnded) Module.onGameEnded($0);
      },
      status);
}

}  // namespace

bool startFontFinder() {
  return true;
}

std::optional<FontFile> findFont(const char* family, bool bold) {
  for (const BundledFont& f : kBundled) {
    if (std::strcmp(f.family, family) != 0) continue;
    std::string file = std::string(kFontFolder) + "/" + (bold ? f.bold : f.regular);
    if (!fileExists(file)) return std::nullopt;
    return FontFile{file, f.family};
  }
  return std::nullopt;
}

std::string fontFileCovering(char32_t, bool) {
  return {};  // the page bundles no other fonts
}

std::string userDataFolder(const std::string&) {
  ::mkdir(kSaveFolder, 0700);  // normally there already, mounted by the page
  return std::string(kSaveFolder) + "/";
}

void keepWrittenFiles(const std::string& folder) {
  // The page copies the folder to IndexedDB soon after (web/pre.js), one copy at a time.
  if (folder.rfind(kSaveFolder, 0) != 0) return;
  EM_ASM({
    if (Module.keepSaves) Module.keepSaves();
  });
}

int runFrameLoop(std::unique_ptr<FrameLoop> loop) {
  emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_TRUE, &contextLost);
  emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_TRUE, &contextRestored);
  // No simulated infinite loop: runApp and main return normally and the loop
  // keeps its state on the heap until its last frame.
  const bool racing = loop->racing();
  emscripten_set_main_loop_arg(&frameOfBrowser, loop.release(), 0, 0);
  if (racing) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 1);
  EM_ASM({
    if (Module.onGameStarted) Module.onGameStarted();
  });
  return 0;
}

bool hostPacesFrames() {
  return true;
}

void showFrameStats(const std::string& line) {
  EM_ASM(
      {
        if (Module.onFrameStats) Module.onFrameStats(UTF8ToString($0));
      },
      line.c_str());
}

bool graphicsLost() {
  return gGraphicsLost;
}

unsigned graphicsGeneration() {
  return gGraphicsGeneration;
}

bool graphicsCanBeLost() {
  return true;
}

void graphicsContextRestored() {
  ++gGraphicsGeneration;
}

void expectGraphicsLoss() {}

bool heldAfterGraphicsLoss() {
  return gHeld;
}

bool surfaceCanShrink() {
  return true;
}

bool surfacePixels(int& width, int& height) {
  return emscripten_get_canvas_element_size("#canvas", &width, &height) == EMSCRIPTEN_RESULT_SUCCESS && width > 0 &&
         height > 0;
}

void setSurfaceScale(float share) {
  double cssWidth = 0.0, cssHeight = 0.0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
  const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio() * static_cast<double>(share));
  emscripten_set_canvas_element_size("#canvas", static_cast<int>(std::lround(cssWidth * ratio)),
                                     static_cast<int>(std::lround(cssHeight * ratio)));
}


}  // namespace tp::platform

// The page's "Tap to continue": the player goes on once the context is back;
// 0 while it is still away.
extern "C" EMSCRIPTEN_KEEPALIVE int tp_continueAfterGraphicsLoss() {
  if (tp::platform::gGraphicsLost) return 0;
  tp::platform::gHeld = false;
  return 1;
}
