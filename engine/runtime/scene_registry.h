#pragma once
// Scene builders by name and build index. A family ("Level" + n) maps a
// whole range of names to one builder that takes the number.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tp {

class Runtime;

struct SceneRequest {
  std::string name;
  int buildIndex = -1;
  std::function<void(Runtime&)> build;
};

class SceneRegistry {
 public:
  using Builder = std::function<void(Runtime&)>;
  using FamilyBuilder = std::function<void(Runtime&, int number)>;

  void add(std::string name, int buildIndex, Builder build);
  // Names prefix + n (n decimal, no leading zeros) get build index baseIndex + n.
  void addFamily(std::string prefix, int baseIndex, FamilyBuilder build);

  std::optional<SceneRequest> find(const std::string& name) const;
  std::optional<SceneRequest> find(int buildIndex) const;
  // Plain names, and families as "Prefix{n}".
  std::vector<std::string> knownNames() const;

 private:
  struct Entry {
    std::string name;
    int buildIndex = 0;
    Builder build;
  };
  struct Family {
    std::string prefix;
    int baseIndex = 0;
    FamilyBuilder build;
  };
  std::vector<Entry> entries_;
  std::vector<Family> families_;
};

}  // namespace tp
