#pragma once
// What differs between the desktop and the browser, in one place. The desktop
// side (desktop.cpp) finds fonts with fontconfig, keeps the player's data in
// SDL's per-user folder and runs the frame loop itself; the browser side
// (web.cpp) reads fonts bundled with the page, keeps the data in a folder the
// page stores in IndexedDB, and lets the browser call each frame.

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace tp::platform {

// [SECTION] fonts

struct FontFile {
  std::string file;
  std::string family;  // the family the file really holds
};
// Starts the font finder; false when there is none (logged by the caller).
bool startFontFinder();
// The file of a family in a weight, or the finder's nearest match; none when nothing matches.
std::optional<FontFile> findFont(const char* family, bool bold);
// A file of some font that draws `cp`, for characters the main fonts lack; empty when none.
std::string fontFileCovering(char32_t cp, bool bold);

// [SECTION] storage

// The per-user folder named `name` for the player's progress, created when
// missing; empty when there is none. The browser has one folder whatever the name.
std::string userDataFolder(const std::string& name);

// Tells the platform that files in `folder` were written and should be kept:
// the browser copies its stored folder to IndexedDB; the desktop has nothing to do.
void keepWrittenFiles(const std::string& folder);

// [SECTION] frame loop

class FrameLoop {
 public:
  virtual ~FrameLoop() = default;
  // One frame; false once the loop should end.
  virtual bool frame() = 0;
  // The exit status once the loop has ended.
  virtual int status() const = 0;
};
// Runs `loop` until a frame returns false, then destroys it. The desktop returns
// the loop's status when it has ended. The browser calls one frame per
// animation frame after this has returned (at once, with 0): the loop lives on
// the heap until its last frame.
int runFrameLoop(std::unique_ptr<FrameLoop> loop);
// True where the host paces frames (the browser's animation frames), so the
// loop must never sleep to keep a fixed frame time.
bool hostPacesFrames();

// [SECTION] haptics

// Buzzes the device: `pattern` gives on and off times in milliseconds, in
// turn (on, off, on, ...), and `strength` (0 to 1) how hard, where the device
// can vary it. A new buzz replaces one still under way. The browser asks the
// page's vibration; the desktop rumbles the first game controller or haptic
// device that can, and does nothing where there is none.
void vibrate(std::span<const int> pattern, float strength);

}  // namespace tp::platform
