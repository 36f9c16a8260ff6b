#pragma once

// The post picture of any post past the baked ones is a stack of baked layers: a background,
// a tinted shape, a small tinted accent and two stickers. composePostPicture(n) says which
// layers, where and in which tint; the game draws them back to front. The rule is pure
// integer arithmetic, so every build and every device composes the same picture for n.

#include <array>
#include <cstdint>
#include <string>

namespace tp::content {

enum class PostLayerKind : std::uint8_t {
  Background,  // opaque, the size of a post picture
  Shape,       // white with alpha; the tint gives its colour
  Sticker,     // full colour with alpha; drawn with a white tint
};

inline constexpr int kPostBackgroundCount = 12;
inline constexpr int kPostShapeCount = 10;
inline constexpr int kPostStickerCount = 16;
inline constexpr int kPostLayersPerPicture = 5;
// Shapes and stickers are square PNGs of this many pixels a side.
inline constexpr int kPostPieceSize = 256;

// Shapes 0..kPostBigShapeCount-1 are large backdrops (blob, circle, ...); the rest are small
// accents (star, heart, sparkle).
inline constexpr int kPostBigShapeCount = 7;

struct PostTint {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const PostTint&) const = default;
};

// The pastel tints of shapes; each background is drawn in one of these families.
inline constexpr std::array<PostTint, 8> kPostTintPalette = {{
    {255, 183, 197, 255},  // blush
    {255, 214, 165, 255},  // peach
    {255, 238, 170, 255},  // butter
    {183, 235, 200, 255},  // mint
    {168, 220, 245, 255},  // sky
    {201, 190, 245, 255},  // lavender
    {255, 160, 180, 255},  // rose
    {150, 225, 225, 255},  // aqua
}};

// Stronger tints for the small accents, which must stand out on the pale grounds.
inline constexpr std::array<PostTint, 3> kPostAccentTints = {{
    {255, 201, 77, 255},   // gold
    {255, 90, 135, 255},   // coral
    {110, 176, 240, 255},  // blue
}};

// Tint family (index into kPostTintPalette) of background `background`.
int postBackgroundFamily(int background);

struct PostLayerUse {
  PostLayerKind kind = PostLayerKind::Background;
  int index = 0;
  PostTint tint;                 // multiplies the layer's colour
  float centerX = 0.5f;          // centre, in picture widths from the left edge
  float centerY = 0.5f;          // centre, in picture heights from the top edge (y grows downward)
  float size = 1.0f;             // side of the square layer, in picture widths
  float rotationDegrees = 0.0f;  // clockwise as seen on screen
  bool operator==(const PostLayerUse&) const = default;
};

struct PostComposition {
  std::array<PostLayerUse, kPostLayersPerPicture> layers;  // back to front
  bool operator==(const PostComposition&) const = default;
};

// The layers of post picture `postIndex`. Defined for every index (negative ones included);
// the game uses it for postIndex >= kBakedPostPictureCount.
PostComposition composePostPicture(std::int64_t postIndex);

// Asset path of a layer, e.g. "post/layers/sticker_03.png".
std::string postLayerPath(PostLayerKind kind, int index);
// The same layer drawn at half its size, for small pictures (a gallery's
// thumbnails): "post/layers/half/sticker_03.png" beside "post/layers/sticker_03.png".
std::string halfPostLayerPath(const std::string& layerPath);
int postLayerCount(PostLayerKind kind);

}  // namespace tp::content
