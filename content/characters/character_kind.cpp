#include "content/characters/character_kind.h"

#include <cstdio>
#include <stdexcept>

namespace tp {

namespace {

using B = BodyShape;
using H = HeadShape;
using W = Headwear;
using G = Gear;

// Skin tones, light to deep.
constexpr unsigned kSkin0 = 0xffe0c2, kSkin1 = 0xf5c9a0, kSkin2 = 0xd9a47a, kSkin3 = 0xa8734f, kSkin4 = 0x8a5a3c,
                   kSkin5 = 0xffd9b3;

struct Design {
  BodyShape shape;
  HeadShape head;
  Headwear headwear;
  Gear gear;
  unsigned body, skin, accent, gearTint;  // colours: body, skin or fur, headwear, gear
};

// The cast, one row per kind. Every kind that wears or carries the same gear
// has its own pair of body and head, and kinds with the same headwear differ
// in two of body, head and gear: so any two kinds differ in at least two
// features, whatever their colours.
constexpr Design kDesigns[CharacterKinds::kCount] = {
    {B::Round, H::Round, W::TopHat, G::None, 0x3d5a80, kSkin0, 0x2d3436, 0xe63946},         // 00 gentleman
    {B::Tall, H::Round, W::Cap, G::Backpack, 0x2a9d8f, kSkin2, 0x2f4f3e, 0xf4a261},         // 01 hiker
    {B::Dress, H::Round, W::Bow, G::None, 0xffafcc, kSkin1, 0xe5383b, 0xffffff},            // 02 bow
    {B::Block, H::Wide, W::Crown, G::Cape, 0x7b2cbf, kSkin3, 0xffd60a, 0xd00000},           // 03 king
    {B::Short, H::Round, W::Headphones, G::None, 0xffd166, kSkin4, 0x22223b, 0xffffff},     // 04 DJ
    {B::Block, H::Box, W::Antenna, G::None, 0x9aa5b1, 0xcfd8dc, 0xff4d6d, 0xffffff},        // 05 robot
    {B::Round, H::Egg, W::BunnyEars, G::PuffTail, 0x9d8df1, 0xfaf3e8, 0xfaf3e8, 0xffffff},  // 06 bunny
    {B::Tall, H::Round, W::CatEars, G::Tail, 0x3a86ff, 0xf4a261, 0xf4a261, 0xf4a261},       // 07 cat
    {B::Round, H::Wide, W::BearEars, G::None, 0xe76f51, 0x9c6644, 0x9c6644, 0xffffff},      // 08 bear
    {B::Tall, H::Round, W::Afro, G::None, 0xff9f1c, kSkin4, 0x2b2d42, 0xffffff},            // 09 groovy
    {B::Block, H::Round, W::Mohawk, G::None, 0x2d3436, kSkin0, 0x06d6a0, 0xffffff},         // 10 punk
    {B::Dress, H::Wide, W::Buns, G::None, 0x06d6a0, kSkin2, 0x5e3023, 0xffffff},            // 11 buns
    {B::Short, H::Round, W::PartyHat, G::Balloon, 0x48cae4, kSkin5, 0xff006e, 0xffbe0b},    // 12 party kid
    {B::Dress, H::Egg, W::WitchHat, G::Cape, 0x9d4edd, 0xc7e9b0, 0x2b2d42, 0x3c096c},       // 13 witch
    {B::Round, H::Egg, W::ChefHat, G::None, 0xf1faee, kSkin1, 0xffffff, 0xffffff},          // 14 chef
    {B::Short, H::Wide, W::Beanie, G::Scarf, 0x4361ee, kSkin0, 0xef233c, 0xffbe0b},         // 15 winter kid
    {B::Tall, H::Egg, W::Halo, G::Wings, 0xcaf0f8, kSkin5, 0xffd60a, 0xffffff},             // 16 angel
    {B::Short, H::Round, W::Horns, G::Tail, 0xd62828, kSkin1, 0x6a040f, 0xd62828},          // 17 little devil
    {B::Block, H::Wide, W::Viking, G::None, 0x8d5524, kSkin5, 0x8d99ae, 0xffffff},          // 18 viking
    {B::Short, H::Box, W::Propeller, G::None, 0xfb8500, kSkin2, 0x219ebc, 0xffb703},        // 19 propeller kid
    {B::Tall, H::Wide, W::Cowboy, G::None, 0xbc6c25, kSkin3, 0x6f4518, 0xffffff},           // 20 cowboy
    {B::Short, H::Egg, W::Sprout, G::None, 0x80ed99, kSkin0, 0x38b000, 0xffffff},           // 21 sprout
    {B::Round, H::Round, W::None, G::Umbrella, 0xfcbf49, kSkin1, 0xffffff, 0x4cc9f0},       // 22 umbrella
    {B::Tall, H::Round, W::None, G::Flag, 0xef476f, kSkin4, 0xffffff, 0x118ab2},            // 23 flag bearer
    {B::Short, H::Egg, W::Bandana, G::Shell, 0xa7c957, 0x90be6d, 0x1d3557, 0x606c38},       // 24 turtle
    {B::Tall, H::Egg, W::Unicorn, G::None, 0xcdb4db, 0xfaf3e8, 0xff70a6, 0xffffff},         // 25 unicorn
    {B::Tall, H::Round, W::Ponytail, G::Tutu, 0xffc8dd, kSkin5, 0x6d4c41, 0xff8fab},        // 26 ballerina
    {B::Dress, H::Egg, W::Flower, G::None, 0xb5e48c, kSkin3, 0xff5d8f, 0xffffff},           // 27 flower
    {B::Short, H::Wide, W::Mushroom, G::None, 0xf1e3d3, kSkin0, 0xe63946, 0xffffff},        // 28 mushroom
    {B::Round, H::Round, W::Feelers, G::Wings, 0xffc300, kSkin1, 0x2b2d42, 0xe0f7fa},       // 29 bee
    {B::Short, H::Round, W::Pigtails, G::Backpack, 0x00b4d8, kSkin0, 0xb5651d, 0xff006e},   // 30 school kid
    {B::Block, H::Egg, W::Beanie, G::Backpack, 0x606c38, kSkin2, 0x3d405b, 0x8d99ae},       // 31 hipster
    {B::Tall, H::Round, W::TopHat, G::Cape, 0x14213d, kSkin5, 0x1b1b1e, 0xc1121f},          // 32 magician
    {B::Round, H::Wide, W::Crest, G::DinoTail, 0x52b788, 0x95d5b2, 0x2d6a4f, 0x52b788},     // 33 dino
    {B::Tall, H::Round, W::Crown, G::Scarf, 0x0077b6, kSkin1, 0xffd60a, 0xffffff},          // 34 prince
    {B::Round, H::Wide, W::Afro, G::Balloon, 0xff595e, kSkin0, 0x8ac926, 0x1982c4},         // 35 clown
    {B::Short, H::Egg, W::Feelers, G::Backpack, 0x7209b7, 0xb7e4c7, 0x3a0ca3, 0xadb5bd},    // 36 alien
    {B::Short, H::Round, W::Flower, G::Wings, 0xa0c4ff, kSkin5, 0xc77dff, 0xfdffb6},        // 37 fairy
    {B::Short, H::Wide, W::Bow, G::Lollipop, 0xff99c8, kSkin2, 0x4cc9f0, 0xf72585},         // 38 candy kid
    {B::Dress, H::Round, W::Pigtails, G::Balloon, 0xfee440, kSkin4, 0x2b2d42, 0xf15bb5},    // 39 balloon kid
};

std::string nameOf(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "Person%02d", n);
  return name;
}

CharacterKind fromDesign(const Design& d, int n) {
  CharacterKind k;
  k.name = nameOf(n);
  k.shape = d.shape;
  k.head = d.head;
  k.headwear = d.headwear;
  k.gear = d.gear;
  k.bodyColour = d.body;
  k.skinColour = d.skin;
  k.accentColour = d.accent;
  k.gearColour = d.gearTint;
  return k;
}

std::vector<CharacterKind> makeAll() {
  std::vector<CharacterKind> out;
  for (int n = 0; n < CharacterKinds::kCount; ++n) out.push_back(fromDesign(kDesigns[n], n));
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
  if (n < kCount) return get(n);
  // Another body and head under a designed kind's headwear and gear, in a third kind's colours.
  const int round = n / kCount;
  const Design& parts = kDesigns[n % kCount];
  const Design& colours = kDesigns[(n * 7 + round) % kCount];
  Design d = parts;
  d.shape = static_cast<BodyShape>((static_cast<int>(parts.shape) + round) % 5);
  d.head = static_cast<HeadShape>((static_cast<int>(parts.head) + round) % 4);
  d.body = colours.body;
  d.skin = colours.skin;
  return fromDesign(d, n);
}

}  // namespace tp
