// The desktop side of engine/platform: fontconfig, SDL's per-user folder, a
// plain frame loop, and rumble on a game controller or haptic device.

#include <SDL2/SDL.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>

#include "engine/platform/platform.h"

namespace tp::platform {

namespace {

// [SECTION] rumble state

// The one device that rumbles, found on the first buzz; the pulses of a
// pattern after its first wait here for their time (the frame loop starts them).
struct Rumble {
  bool looked = false;
  SDL_GameController* pad = nullptr;
  SDL_Haptic* haptic = nullptr;
  struct Pulse {
    Uint32 at = 0;  // SDL ticks
    int ms = 0;
    float strength = 0.0f;
  };
  std::array<Pulse, 4> pending{};
  int pendingCount = 0;
};

Rumble& rumble() {
  static Rumble r;
  return r;
}

bool findRumble(Rumble& r) {
  if (r.looked) return r.pad || r.haptic;
  r.looked = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) return false;
  for (int i = 0; i < SDL_NumJoysticks() && !r.pad; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* pad = SDL_GameControllerOpen(i);
    if (pad && SDL_GameControllerHasRumble(pad)) {
      r.pad = pad;
    } else if (pad) {
      SDL_GameControllerClose(pad);
    }
  }
  for (int i = 0; i < SDL_NumHaptics() && !r.pad && !r.haptic; ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
      r.haptic = h;
    } else if (h) {
      SDL_HapticClose(h);
    }
  }
  return r.pad || r.haptic;
}

void pulse(Rumble& r, int ms, float strength) {
  const float k = std::clamp(strength, 0.0f, 1.0f);
  if (r.pad) {
    const auto level = static_cast<Uint16>(k * 65535.0f);
    SDL_GameControllerRumble(r.pad, level, level, static_cast<Uint32>(ms));
  } else if (r.haptic) {
    SDL_HapticRumblePlay(r.haptic, k, static_cast<Uint32>(ms));
  }
}

// Starts the pulses whose time has come.
void startDuePulses() {
  Rumble& r = rumble();
  if (r.pendingCount == 0) return;
  const Uint32 now = SDL_GetTicks();
  int kept = 0;
  for (int i = 0; i < r.pendingCount; ++i) {
    const Rumble::Pulse& p = r.pending[static_cast<size_t>(i)];
    if (SDL_TICKS_PASSED(now, p.at)) {
      pulse(r, p.ms, p.strength);
    } else {
      r.pending[static_cast<size_t>(kept++)] = p;
    }
  }
  r.pendingCount = kept;
}

}  // namespace

bool startFontFinder() {
  return FcInit() != 0;
}

std::optional<FontFile> findFont(const char* family, bool bold) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  FontFile out;
  FcChar8* file = nullptr;
  FcChar8* fam = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) out.file = reinterpret_cast<char*>(file);
  if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch && fam) out.family = reinterpret_cast<char*>(fam);
  FcPatternDestroy(match);
  if (out.file.empty()) return std::nullopt;
  return out;
}

std::string fontFileCovering(char32_t cp, bool bold) {
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* set = FcCharSetCreate();
  FcCharSetAddChar(set, cp);
  FcPatternAddCharSet(pattern, FC_CHARSET, set);
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  FcCharSetDestroy(set);
  std::string out;
  if (match) {
    FcCharSet* has = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, cp) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      out = reinterpret_cast<char*>(file);
    }
    FcPatternDestroy(match);
  }
  return out;
}

std::string userDataFolder(const std::string& name) {
  char* p = SDL_GetPrefPath(name.c_str(), name.c_str());
  if (!p) return {};
  std::string out(p);
  SDL_free(p);
  return out;
}

void keepWrittenFiles(const std::string&) {}

int runFrameLoop(std::unique_ptr<FrameLoop> loop) {
  while (loop->frame()) {
    startDuePulses();
  }
  return loop->status();
}

bool hostPacesFrames() {
  return false;
}

void showFrameStats(const std::string&) {}

namespace {
// The desktop's context is never taken away; tests play at it.
unsigned gGraphicsGeneration = 0;
bool gExpectLoss = false;
}  // namespace

bool graphicsLost() {
  return false;
}

unsigned graphicsGeneration() {
  return gGraphicsGeneration;
}

bool graphicsCanBeLost() {
  return gExpectLoss;
}

void graphicsContextRestored() {
  ++gGraphicsGeneration;
}

void expectGraphicsLoss() {
  gExpectLoss = true;
}

bool heldAfterGraphicsLoss() {
  return false;
}

bool surfaceCanShrink() {
  return false;
}

void setSurfaceScale(float) {}

bool surfacePixels(int&, int&) {
  return false;
}

// [SECTION] haptics

void vibrate(std::span<const int> pattern, float strength) {
  Rumble& r = rumble();
  if (pattern.empty() || !findRumble(r)) return;
  r.pendingCount = 0;
  Uint32 at = SDL_GetTicks();
  for (size_t i = 0; i < pattern.size(); i += 2) {
    const int on = std::max(pattern[i], 0);
    if (i == 0) {
      pulse(r, on, strength);
    } else if (r.pendingCount < static_cast<int>(r.pending.size())) {
      r.pending[static_cast<size_t>(r.pendingCount++)] = {at, on, strength};
    }
    const int off = i + 1 < pattern.size() ? std::max(pattern[i + 1], 0) : 0;
    at += static_cast<Uint32>(on + off);
  }
}

}  // namespace tp::platform
