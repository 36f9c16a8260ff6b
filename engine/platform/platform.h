#pragma once
// What differs between the desktop and the browser, in one place. The desktop
// side (desktop.cpp) finds fonts with fontconfig, keeps the player's data in
// SDL's per-user folder and runs the frame loop itself; the browser side
// (web.cpp) reads fonts bundled with the page, keeps the data in a folder the
// page stores in IndexedDB, and lets the browser call each frame.

#include <memory>
#include <optional>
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
  // Frames one after the other as fast as they come, not at the display's pace
  // (the browser's headless runs; the desktop's loop never waits for the host).
  virtual bool racing() const { return false; }
};
// Runs `loop` until a frame returns false, then destroys it. The desktop returns
// the loop's status when it has ended. The browser calls one frame per
// animation frame after this has returned (at once, with 0): the loop lives on
// the heap until its last frame.
int runFrameLoop(std::unique_ptr<FrameLoop> loop);
// True where the host paces frames (the browser's animation frames), so the
// loop must never sleep to keep a fixed frame time.
bool hostPacesFrames();

// Shows a line of frame statistics where the run goes on with no end to print
// them at (the page's stats box); the desktop prints its own at the end.
void showFrameStats(const std::string& line);

// [SECTION] graphics context

// A browser may take a page's WebGL context away (the GPU process restarted, a
// phone short of memory) and give it back later with every GL object gone.
// True while it is away: nothing can be drawn, and nothing made lasts.
bool graphicsLost();
// How often the GL context has come back without its objects: an object made
// at an older count is gone and must be made again (never deleted: its name
// belongs to a context that is no more). 0 on the desktop, where it never happens.
unsigned graphicsGeneration();
// Whether the context can be lost here (the browser), so pixels uploaded once
// are kept to be uploaded again.
bool graphicsCanBeLost();
// Counts a context that came back without its objects (the browser's restore
// event; a test that swaps in a fresh context calls it too).
void graphicsContextRestored();
// True from a lost context until the player, shown "Tap to continue" by the
// page, taps after it came back: the game stays paused meanwhile.
bool heldAfterGraphicsLoss();
// For tests on the desktop: from now on behave as where the context can be lost.
void expectGraphicsLoss();

// [SECTION] drawn surface

// Whether the drawn surface can have fewer pixels than the screen shows it at
// (a page's canvas, scaled up by the browser); not a desktop window.
bool surfaceCanShrink();
// Draws the surface at `share` of the screen's pixels per side (1: one pixel
// per screen pixel), never fewer than one per CSS pixel. Applied again after
// every resize; the caller reads the new drawable size.
void setSurfaceScale(float share);
// The drawn surface's pixels where the platform knows them better than SDL
// (the canvas's own size: SDL's figure is the screen's pixels); false elsewhere.
bool surfacePixels(int& width, int& height);

}  // namespace tp::platform
