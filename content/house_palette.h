#pragma once
// The house palette, as 0xRRGGBB: soft pastels, a plum ink and one coral
// accent. The asset baker paints with it and the game's screens colour their
// labels and overlays with it, so text drawn at run time matches the art.

#include <cstdint>

namespace tp::house {

inline constexpr std::uint32_t kInk = 0x3A3352;       // outlines, titles, body text
inline constexpr std::uint32_t kInkSoft = 0x8A83A3;   // faint lines and hints in pictures
inline constexpr std::uint32_t kInkMuted = 0x736B85;  // secondary text, dark enough to read small on white
inline constexpr std::uint32_t kNight = 0x1F1A2E;     // under the dimming overlay of a modal screen
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kCream = 0xFFF8F2;
inline constexpr std::uint32_t kAccent = 0xFF5A87;  // coral
inline constexpr std::uint32_t kAccentDeep = 0xE94375;
inline constexpr std::uint32_t kBlush = 0xFFD3DE;
inline constexpr std::uint32_t kPeach = 0xFFDCC2;
inline constexpr std::uint32_t kButter = 0xFFEFB0;
inline constexpr std::uint32_t kMint = 0xC4EED6;
inline constexpr std::uint32_t kSky = 0xC3E3FA;
inline constexpr std::uint32_t kLavender = 0xDAD1FA;
inline constexpr std::uint32_t kAqua = 0xBDEBEA;
inline constexpr std::uint32_t kGold = 0xFFC94D;
inline constexpr std::uint32_t kLeaf = 0x7ACB8F;
inline constexpr std::uint32_t kAlert = 0xD8434F;  // the one red: a way to lose progress

}  // namespace tp::house
