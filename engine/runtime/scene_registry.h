#pragma once
// Scene builders by name and build index. A family ("Level" + n) maps a
// whole range of names to one builder that takes the number.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tp {

class Runtime;

// 64 bits: a family's base plus the largest number a name may carry must not wrap.
using BuildIndex = std::int64_t;

struct SceneRequest {
  std::string name;
  BuildIndex buildIndex = -1;
  std::function<void(Runtime&)> build;
};

class SceneRegistry {
 public:
  using Builder = std::function<void(Runtime&)>;
  using FamilyBuilder = std::function<void(Runtime&, int number)>;

  void add(std::string name, BuildIndex buildIndex, Builder build);
  // Names prefix + n (n decimal, no leading zeros, within int) get build index
  // baseIndex + n; a number that does not fit an int names no scene.
  void addFamily(std::string prefix, BuildIndex baseIndex, FamilyBuilder build);

  std::optional<SceneRequest> find(const std::string& name) const;
  std::optional<SceneRequest> find(BuildIndex buildIndex) const;
  // Plain names, and families as "Prefix{n}".
  std::vector<std::string> knownNames() const;

 private:
  struct Entry {
    std::string name;
    BuildIndex buildIndex = 0;
    Builder build;
  };
  struct Family {
    std::string prefix;
    BuildIndex baseIndex = 0;
    FamilyBuilder build;
  };
  std::vector<Entry> entries_;
  std::vector<Family> families_;
};

}  // namespace tp
