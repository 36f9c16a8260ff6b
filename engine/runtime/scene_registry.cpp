/*
 * Turns a scene name or a build index into a SceneRequest that carries the builder to run. Plain
 * entries are searched before families, both in the order they were added, and the first match
 * decides. An index in a family's range is turned back into a name and looked up that way, so both
 * lookups obey the same number rules.
 */
#include "engine/runtime/scene_registry.h"

#include <charconv>

namespace tp {

void SceneRegistry::add(std::string name, BuildIndex buildIndex, Builder build) {
  entries_.push_back({std::move(name), buildIndex, std::move(build)});
}

void SceneRegistry::addFamily(std::string prefix, BuildIndex baseIndex, FamilyBuilder build) {
  families_.push_back({std::move(prefix), baseIndex, std::move(build)});
}

std::optional<SceneRequest> SceneRegistry::find(const std::string& name) const {
  for (const Entry& e : entries_) {
    if (e.name == name) return SceneRequest{e.name, e.buildIndex, e.build};
  }
  for (const Family& f : families_) {
    if (name.size() <= f.prefix.size() || name.compare(0, f.prefix.size(), f.prefix) != 0) continue;
    const std::string digits = name.substr(f.prefix.size());
    // One number has one spelling: after the prefix "Level", "0" and "7" pass, "07" does not.
    if (digits.size() > 1 && digits[0] == '0') continue;
    int n = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || ptr != digits.data() + digits.size() || n < 0) continue;
    // The request's lambda keeps its own copy of the builder, not a reference into families_.
    FamilyBuilder build = f.build;
    return SceneRequest{name, f.baseIndex + static_cast<BuildIndex>(n), [build, n](Runtime& rt) { build(rt, n); }};
  }
  return std::nullopt;
}

std::optional<SceneRequest> SceneRegistry::find(BuildIndex buildIndex) const {
  for (const Entry& e : entries_) {
    if (e.buildIndex == buildIndex) return SceneRequest{e.name, e.buildIndex, e.build};
  }
  for (const Family& f : families_) {
    // With base 100, index 107 looks up prefix + "7".
    if (buildIndex >= f.baseIndex) return find(f.prefix + std::to_string(buildIndex - f.baseIndex));
  }
  return std::nullopt;
}

std::vector<std::string> SceneRegistry::knownNames() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_) out.push_back(e.name);
  for (const Family& f : families_) out.push_back(f.prefix + "{n}");
  return out;
}

}  // namespace tp
