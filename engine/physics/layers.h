#pragma once
// Named physics layers of the game. A layer is an index 0..31 kept on each
// GameObject; a mask has bit (1 << index) set for every layer it takes in.

#include <initializer_list>
#include <string>
#include <string_view>

namespace tp {

class Layers {
 public:
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kUI = 5;
  // The characters of a stage; the release ray leaves them out.
  static constexpr int kPeople = 8;

  static constexpr int kAllLayers = ~0;
  // What a ray takes in when no mask is given: everything but "Ignore Raycast".
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);

  // The index of a named layer, or -1 when no layer has that name.
  static int index(std::string_view name);
  // The name of a layer, or "" for an index without a name.
  static std::string name(int index);
  // The mask of the named layers. Throws std::invalid_argument for an unknown
  // name, since a misspelt layer would silently mask nothing.
  static int mask(std::initializer_list<std::string_view> names);
};

}  // namespace tp
