#include "content/post_picture_rule.h"

#include <cstdio>
#include <stdexcept>

#include "content/asset_catalog.h"

namespace tp::content {

namespace {

// Background families, in background order (see kPostTintPalette).
constexpr std::array<int, kPostBackgroundCount> kBackgroundFamily = {4, 1, 5, 3, 0, 2, 7, 5, 1, 3, 4, 6};

// Where the pieces sit; one template is picked per picture.
struct Layout {
  float shapeX, shapeY, shapeSize;
  float heroX, heroY, heroSize;
  float accentX, accentY, accentSize;
  float sideX, sideY, sideSize;
};

constexpr std::array<Layout, 4> kLayouts = {{
    {0.50f, 0.52f, 0.80f, 0.50f, 0.54f, 0.56f, 0.19f, 0.19f, 0.18f, 0.80f, 0.80f, 0.30f},
    {0.46f, 0.54f, 0.82f, 0.43f, 0.57f, 0.52f, 0.81f, 0.20f, 0.19f, 0.79f, 0.79f, 0.28f},
    {0.57f, 0.49f, 0.78f, 0.58f, 0.50f, 0.52f, 0.19f, 0.79f, 0.16f, 0.22f, 0.23f, 0.28f},
    {0.50f, 0.46f, 0.76f, 0.50f, 0.45f, 0.52f, 0.82f, 0.82f, 0.17f, 0.20f, 0.80f, 0.30f},
}};

std::uint64_t splitMix64(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Pinks sit too close to each other, and so do the two blues, to tell a shape from its ground.
bool tintsClash(int a, int b) {
  auto pairIs = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
  return a == b || pairIs(0, 6) || pairIs(4, 7);
}

// A value in [lo, hi] in steps of 1/100, from hash bits; exact in every build.
float hashedRange(std::uint64_t bits, int lo, int hi) {
  const int steps = (hi - lo) * 100 + 1;
  return static_cast<float>(lo * 100 + static_cast<int>(bits % static_cast<std::uint64_t>(steps))) / 100.0f;
}

constexpr PostTint kWhite = {255, 255, 255, 255};

}  // namespace

int postBackgroundFamily(int background) {
  if (background < 0 || background >= kPostBackgroundCount) {
    throw std::out_of_range("post background index " + std::to_string(background));
  }
  return kBackgroundFamily[background];
}

PostComposition composePostPicture(std::int64_t postIndex) {
  // Unsigned arithmetic wraps, so every index, negative ones too, has a picture.
  const std::uint64_t n = static_cast<std::uint64_t>(postIndex);
  const std::uint64_t h1 = splitMix64(n);
  const std::uint64_t h2 = splitMix64(h1 ^ 0x5DEECE66Dull);

  // Ground, hero and side sticker count through n like the digits of a number, so the first
  // 12 * 16 * 15 posts never repeat that triple. Neighbours always differ in ground, and in
  // hero too: it steps by 7 inside a block of 12 and by 5 - 77 = 8 (mod 16) across one.
  const int background = static_cast<int>(n % kPostBackgroundCount);
  const std::uint64_t block = n / kPostBackgroundCount;
  const int hero = static_cast<int>((block * 5 + static_cast<std::uint64_t>(background) * 7) % kPostStickerCount);
  const std::uint64_t lap = n / (kPostBackgroundCount * kPostStickerCount);
  const int side =
      static_cast<int>((static_cast<std::uint64_t>(hero) + 1 + lap % (kPostStickerCount - 1)) % kPostStickerCount);
  const int family = kBackgroundFamily[background];
  const int bigShape = static_cast<int>((h1 >> 16) % kPostBigShapeCount);
  const int accentShape = kPostBigShapeCount + static_cast<int>((h1 >> 24) % (kPostShapeCount - kPostBigShapeCount));

  int shapeTint = static_cast<int>((h1 >> 32) % kPostTintPalette.size());
  while (tintsClash(shapeTint, family)) {
    shapeTint = (shapeTint + 1) % static_cast<int>(kPostTintPalette.size());
  }
  const PostTint accentTint = kPostAccentTints[(h1 >> 40) % kPostAccentTints.size()];

  const Layout& layout = kLayouts[(h1 >> 48) % kLayouts.size()];

  PostComposition c;
  c.layers[0] = {PostLayerKind::Background, background, kWhite, 0.5f, 0.5f, 1.0f, 0.0f};
  c.layers[1] = {PostLayerKind::Shape, bigShape,         kPostTintPalette[shapeTint], layout.shapeX,
                 layout.shapeY,        layout.shapeSize, hashedRange(h2, -10, 10)};
  c.layers[2] = {
      PostLayerKind::Shape,          accentShape, accentTint, layout.accentX, layout.accentY, layout.accentSize,
      hashedRange(h2 >> 12, -25, 25)};
  c.layers[3] = {PostLayerKind::Sticker,      hero, kWhite, layout.heroX, layout.heroY, layout.heroSize,
                 hashedRange(h2 >> 24, -6, 6)};
  c.layers[4] = {PostLayerKind::Sticker,        side, kWhite, layout.sideX, layout.sideY, layout.sideSize,
                 hashedRange(h2 >> 36, -16, 16)};
  return c;
}

int postLayerCount(PostLayerKind kind) {
  switch (kind) {
    case PostLayerKind::Background:
      return kPostBackgroundCount;
    case PostLayerKind::Shape:
      return kPostShapeCount;
    case PostLayerKind::Sticker:
      return kPostStickerCount;
  }
  return 0;
}

std::string postLayerPath(PostLayerKind kind, int index) {
  if (index < 0 || index >= postLayerCount(kind)) {
    throw std::out_of_range("post layer index " + std::to_string(index));
  }
  const char* stem = kind == PostLayerKind::Background ? "background"
                     : kind == PostLayerKind::Shape    ? "shape"
                                                       : "sticker";
  char name[64] = {};
  std::snprintf(name, sizeof name, "post/layers/%s_%02d.png", stem, index);
  return name;
}

std::string halfPostLayerPath(const std::string& layerPath) {
  return inFolderBeside(layerPath, "half");
}

}  // namespace tp::content
