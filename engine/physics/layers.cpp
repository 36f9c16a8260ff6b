#include "engine/physics/layers.h"

#include <array>
#include <stdexcept>

namespace tp {

namespace {
struct NamedLayer {
  std::string_view name;
  int index = 0;
};

constexpr std::array<NamedLayer, 4> kLayerTable{{
    {"Default", Layers::kDefault},
    {"Ignore Raycast", Layers::kIgnoreRaycast},
    {"UI", Layers::kUI},
    {"People", Layers::kPeople},
}};
}  // namespace

int Layers::index(std::string_view name) {
  for (const NamedLayer& l : kLayerTable) {
    if (l.name == name) return l.index;
  }
  return -1;
}

std::string Layers::name(int index) {
  for (const NamedLayer& l : kLayerTable) {
    if (l.index == index) return std::string(l.name);
  }
  return {};
}

int Layers::mask(std::initializer_list<std::string_view> names) {
  int bits = 0;
  for (std::string_view n : names) {
    const int i = index(n);
    if (i < 0) throw std::invalid_argument("Layers::mask: there is no layer named '" + std::string(n) + "'");
    bits |= 1 << i;
  }
  return bits;
}

}  // namespace tp
