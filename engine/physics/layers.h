#pragma once
// Named physics layers. A layer is an index 0..31 kept on each GameObject; a
// mask has bit (1 << index) set for every layer it takes in. The engine names
// three layers itself; a game names the ones it uses with define() before its
// objects ask for them.

#include <initializer_list>
#include <string>
#include <string_view>

namespace tp {

class Layers {
 public:
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kUI = 5;
  static constexpr int kCount = 32;

  static constexpr int kAllLayers = ~0;
  // What a ray takes in when no mask is given: everything but "Ignore Raycast".
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);

  // Names layer `index`. Naming a layer again with the same name is allowed;
  // throws std::invalid_argument for an index outside 0..31, an empty name, or a
  // name or index already taken by another layer.
  static void define(std::string_view name, int index);

  // The index of a named layer, or -1 when no layer has that name.
  static int index(std::string_view name);
  // The name of a layer, or "" for an index without a name.
  static std::string name(int index);
  // The mask of the named layers. Throws std::invalid_argument for an unknown
  // name, since a misspelt layer would silently mask nothing.
  static int mask(std::initializer_list<std::string_view> names);
};

}  // namespace tp
