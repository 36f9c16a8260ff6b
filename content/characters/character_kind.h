#pragma once
// The kinds of character on a stage. Each kind has a fixed-width name
// ("Person00" ...), a body shape, a head shape, something on its head (a hat,
// ears or a hair style) and something it wears or carries (a cape, a tail, a
// balloon ...), plus a palette. The forty designed kinds are told apart by
// shape alone, so they stay apart for players who do not tell the colours
// apart: any two differ in at least two of body, head, headwear and gear.

#include <string>
#include <vector>

namespace tp {

enum class BodyShape { Round, Tall, Block, Short, Dress };
enum class HeadShape { Round, Wide, Egg, Box };
enum class Headwear {
  None,
  TopHat,
  Cap,
  Bow,
  Crown,
  Headphones,
  Antenna,
  BunnyEars,
  CatEars,
  BearEars,
  Afro,
  Mohawk,
  Buns,
  Pigtails,
  Ponytail,
  PartyHat,
  WitchHat,
  ChefHat,
  Beanie,
  Halo,
  Horns,
  Viking,
  Propeller,
  Cowboy,
  Sprout,
  Mushroom,
  Flower,
  Unicorn,
  Feelers,
  Bandana,  // a band round the brow, its knot's two ends flying out to one side
  Crest,    // a row of plates over the crown, from the brow to the nape
};
enum class Gear {
  None,
  Backpack,
  Scarf,
  Cape,
  Tail,
  PuffTail,
  DinoTail,
  Balloon,
  Umbrella,
  Wings,
  Flag,
  Shell,
  Tutu,
  Lollipop
};

struct CharacterKind {
  std::string name;  // "Person07": equal width, so no copy's name contains another kind's
  BodyShape shape = BodyShape::Round;
  HeadShape head = HeadShape::Round;
  Headwear headwear = Headwear::None;
  Gear gear = Gear::None;
  unsigned bodyColour = 0xffffff;
  unsigned skinColour = 0xffffff;    // face and hands; fur for the animal kinds
  unsigned accentColour = 0xffffff;  // the headwear or the hair
  unsigned gearColour = 0xffffff;    // what it wears or carries
};

class CharacterKinds {
 public:
  static constexpr int kCount = 40;
  // Kind n, 0 <= n < kCount. Throws std::out_of_range outside.
  static const CharacterKind& get(int n);
  static const std::vector<CharacterKind>& all();
  // Any kind n >= 0: the designed kind for n < kCount; past them (crowds larger
  // than kCount pairs, benchmarks) a designed kind's parts recombined with
  // another palette, named by the same width rule ("Person40" ... "Person99",
  // then "Person100" ...). Kinds past kCount are not promised to look apart.
  static CharacterKind generated(int n);
};

}  // namespace tp
