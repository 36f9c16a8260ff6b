/*
 * Keeps the process-wide table that maps layer names to indices and builds bit masks from them.
 * define fills free slots, index searches them, and both define and mask rely on that search.
 * Names have to be defined before mask uses them, since an unknown name throws.
 */
#include "engine/physics/layers.h"

#include <array>
#include <stdexcept>

namespace tp {

namespace {

// Layer names by index, like a project's layer settings: one table for the process.
std::array<std::string, Layers::kCount>& table() {
  // Built on first use, so the built-in names are there before any lookup.
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[Layers::kDefault] = "Default";
    n[Layers::kIgnoreRaycast] = "Ignore Raycast";
    n[Layers::kUI] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

void Layers::define(std::string_view name, int index) {
  if (index < 0 || index >= kCount) {
    throw std::invalid_argument("Layers::define: layer index " + std::to_string(index) + " is outside 0..31");
  }
  if (name.empty()) throw std::invalid_argument("Layers::define: layer " + std::to_string(index) + " needs a name");
  auto& names = table();
  const int existing = Layers::index(name);
  // Repeating the same definition is harmless; a name or a slot already taken otherwise throws and
  // leaves the table unchanged.
  if (existing == index) return;
  if (existing >= 0) {
    throw std::invalid_argument("Layers::define: '" + std::string(name) + "' is already layer " +
                                std::to_string(existing));
  }
  if (!names[static_cast<size_t>(index)].empty()) {
    throw std::invalid_argument("Layers::define: layer " + std::to_string(index) + " is already '" +
                                names[static_cast<size_t>(index)] + "'");
  }
  names[static_cast<size_t>(index)] = std::string(name);
}

int Layers::index(std::string_view name) {
  const auto& names = table();
  for (int i = 0; i < kCount; ++i) {
    // Unnamed slots are skipped, so an empty name finds nothing and gives -1.
    if (!names[static_cast<size_t>(i)].empty() && names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string Layers::name(int index) {
  if (index < 0 || index >= kCount) return {};
  return table()[static_cast<size_t>(index)];
}

int Layers::mask(std::initializer_list<std::string_view> names) {
  int bits = 0;
  for (std::string_view n : names) {
    const int i = index(n);
    if (i < 0) throw std::invalid_argument("Layers::mask: there is no layer named '" + std::string(n) + "'");
    // Layers 3 and 5 give 8 | 32 = 40; an empty list gives 0.
    bits |= 1 << i;
  }
  return bits;
}

}  // namespace tp
