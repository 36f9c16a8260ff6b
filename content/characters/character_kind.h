#pragma once
// The kinds of character on a stage. Each kind has a fixed-width name
// ("Person00" ...), a palette, a body shape and an accessory; no two kinds
// share both shape and accessory, so kinds stay apart by silhouette alone,
// also for players who do not tell the colours apart.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace tp {

enum class BodyShape { Round, Tall, Block };
enum class Accessory { TopHat, Cap, Bow, Crown, Headphones, Antenna, Backpack, Scarf };

struct CharacterKind {
  std::string name;  // "Person07": equal width, so no copy's name contains another kind's
  BodyShape shape = BodyShape::Round;
  Accessory accessory = Accessory::Cap;
  unsigned bodyColour = 0xffffff;
  unsigned skinColour = 0xffffff;
  unsigned accentColour = 0xffffff;
};

class CharacterKinds {
 public:
  static constexpr int kCount = 24;
  // Kind n, 0 <= n < kCount. Throws std::out_of_range outside.
  static const CharacterKind& get(int n);
  static const std::vector<CharacterKind>& all();
  // A kind past the designed ones (crowds larger than kCount pairs, benchmarks):
  // the same rule, with a name that keeps the width rule ("Person24" ... "Person99", then "Person100" ...).
  static CharacterKind generated(int n);
};

}  // namespace tp
