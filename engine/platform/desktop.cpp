// The desktop side of engine/platform: fontconfig, SDL's per-user folder and a
// plain frame loop.

#include <SDL2/SDL.h>
#include <fontconfig/fontconfig.h>

#include "engine/platform/platform.h"

namespace tp::platform {

// Loads fontconfig's default configuration, which the null first argument of the match calls below
// refers to.
bool startFontFinder() {
  return FcInit() != 0;
}

std::optional<FontFile> findFont(const char* family, bool bold) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // The configuration's rules go in first, then the defaults for whatever is still unset;
  // FcFontMatch expects both to have been applied.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  // The match is a pattern of its own, so the request can go before the result is checked.
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  FontFile out;
  FcChar8* file = nullptr;
  FcChar8* fam = nullptr;
  // The strings belong to `match`, so they are copied out before it is destroyed.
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
    // The matcher returns its nearest font even when that font lacks the character, so the match's
    // own character set decides.
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, cp) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      out = reinterpret_cast<char*>(file);
    }
    FcPatternDestroy(match);
  }
  return out;
}

std::string userDataFolder(const std::string& name) {
  // The name serves as both organisation and application, so "demo" gives a path ending in
  // demo/demo/.
  char* p = SDL_GetPrefPath(name.c_str(), name.c_str());
  if (!p) return {};
  std::string out(p);
  SDL_free(p);
  return out;
}

void keepWrittenFiles(const std::string&) {}

int runFrameLoop(std::unique_ptr<FrameLoop> loop) {
  while (loop->frame()) {
  }
  // The status is read while the loop still exists; the parameter owns it and destroys it on
  // return.
  return loop->status();
}

bool hostPacesFrames() {
  return false;
}

void showFrameStats(const std::string&) {}

namespace {
// The desktop's context is never taken away; tests play at it.
unsigned gGraphicsGeneration = 0;
// Once set, this stays set for the rest of the process. It changes only what graphicsCanBeLost
// answers; graphicsLost stays false.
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

// Going from 0 to 1 makes objects recorded at count 0 out of date.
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

// Leaves both arguments untouched, so the caller must not read them after false.
bool surfacePixels(int&, int&) {
  return false;
}

}  // namespace tp::platform
