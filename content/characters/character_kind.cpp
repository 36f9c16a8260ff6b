#include "content/characters/character_kind.h"

#include <cstdio>
#include <stdexcept>

namespace tp {

namespace {

// Friendly, saturated body colours, spread over the hue circle and over
// lightness so neighbouring kinds differ in brightness as well as hue.
constexpr unsigned kBodies[] = {0xff6b6b, 0x4ecdc4, 0xffd166, 0x6c5ce7, 0x06d6a0, 0xf78fb3, 0x3d7ef5, 0xff9f43,
                                0x8e44ad, 0x1abc9c, 0xe84393, 0x2d3436, 0xa3cb38, 0xfdcb6e, 0x0984e3, 0xd63031,
                                0x00cec9, 0xb53471, 0x6ab04c, 0xf0932b, 0x535c68, 0xc44569, 0x22a6b3, 0xe1b12c};
constexpr unsigned kSkins[] = {0xffe0c2, 0xf5c9a0, 0xd9a47a, 0xa8734f, 0x8a5a3c, 0xffd9b3};
constexpr unsigned kAccents[] = {0xffffff, 0x2d3436, 0xffeaa7, 0x74b9ff, 0xfd79a8, 0x55efc4, 0xfab1a0, 0xdfe6e9};

CharacterKind make(int n) {
  CharacterKind k;
  char name[32];
  std::snprintf(name, sizeof name, "Person%02d", n);
  k.name = name;
  k.accessory = static_cast<Accessory>(n % 8);
  k.shape = static_cast<BodyShape>((n / 8) % 3);
  k.bodyColour = kBodies[n % 24];
  k.skinColour = kSkins[(n * 5) % 6];
  k.accentColour = kAccents[(n * 3 + n / 8) % 8];
  if (k.accentColour == k.bodyColour) k.accentColour = 0xffffff;
  return k;
}

std::vector<CharacterKind> makeAll() {
  std::vector<CharacterKind> out;
  for (int n = 0; n < CharacterKinds::kCount; ++n) out.push_back(make(n));
  return out;
}

}  // namespace

const std::vector<CharacterKind>& CharacterKinds::all() {
  static const std::vector<CharacterKind> kinds = makeAll();
  return kinds;
}

const CharacterKind& CharacterKinds::get(int n) {
  if (n < 0 || n >= kCount) {
    throw std::out_of_range("character kind " + std::to_string(n) + " is outside the " + std::to_string(kCount) +
                            " kinds");
  }
  return all()[static_cast<size_t>(n)];
}

CharacterKind CharacterKinds::generated(int n) {
  if (n < 0) throw std::out_of_range("character kind " + std::to_string(n) + " does not exist");
  return make(n);
}

}  // namespace tp
