// The browser side of engine/platform: fonts bundled with the page, the save
// folder the page keeps in IndexedDB (web/pre.js mounts and syncs it), and a
// frame loop the browser calls once per animation frame.

#include <emscripten.h>
#include <sys/stat.h>

#include <cstring>

#include "engine/platform/platform.h"

// The page's vibration takes the whole pattern at once; phones without one ignore it.
EM_JS(void, tp_vibrate_with_page, (const int* pattern, int count), {
  if (!navigator.vibrate) return;
  const ms = [];
  for (let i = 0; i < count; ++i) ms.push(HEAP32[(pattern >> 2) + i]);
  navigator.vibrate(ms);
});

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
  // No simulated infinite loop: runApp and main return normally and the loop
  // keeps its state on the heap until its last frame.
  emscripten_set_main_loop_arg(&frameOfBrowser, loop.release(), 0, 0);
  return 0;
}

bool hostPacesFrames() {
  return true;
}

// [SECTION] haptics

void vibrate(std::span<const int> pattern, float) {
  if (!pattern.empty()) tp_vibrate_with_page(pattern.data(), static_cast<int>(pattern.size()));
}

}  // namespace tp::platform
