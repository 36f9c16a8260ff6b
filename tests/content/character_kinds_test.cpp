// The cast: enough kinds for the largest stage, each one its own shape, built
// from part meshes that every kind shares.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/characters/character_kind.h"
#include "content/characters/character_model.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/runtime/runtime.h"

namespace tp {
namespace {

int featuresApart(const CharacterKind& a, const CharacterKind& b) {
  return (a.shape != b.shape) + (a.head != b.head) + (a.headwear != b.headwear) + (a.gear != b.gear);
}

TEST(CharacterKinds, FortyKindsApartByShapeWhateverTheirColours) {
  const auto& kinds = CharacterKinds::all();
  ASSERT_GE(CharacterKinds::kCount, 40);
  ASSERT_EQ(static_cast<int>(kinds.size()), CharacterKinds::kCount);
  std::set<std::string> names;
  for (const CharacterKind& k : kinds) {
    EXPECT_EQ(k.name.size(), 8u) << k.name;
    EXPECT_TRUE(k.headwear != Headwear::None || k.gear != Gear::None) << k.name << " has nothing of its own";
    names.insert(k.name);
  }
  EXPECT_EQ(names.size(), kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) {
    for (size_t j = i + 1; j < kinds.size(); ++j) {
      const CharacterKind &a = kinds[i], &b = kinds[j];
      // What a player sees first from above, the head and what it carries, never repeats...
      EXPECT_FALSE(a.headwear == b.headwear && a.gear == b.gear) << a.name << " " << b.name;
      // ...and a kind that shares one of them changes its outline in another feature too.
      EXPECT_GE(featuresApart(a, b), 2) << a.name << " " << b.name;
    }
  }
}

// A built model's look without colour: every part's mesh, placement and scale.
using Signature = std::multiset<std::tuple<const Mesh*, float, float, float, float, float, float>>;

Signature signatureOf(GameObject* model) {
  Signature s;
  for (MeshRenderer* r : model->getComponentsInChildren<MeshRenderer>()) {
    const Transform& t = r->gameObject()->transform();
    const glm::vec3 p = t.position() - model->transform().position();
    const glm::vec3 k = t.localScale();
    s.insert({r->mesh.get(), p.x, p.y, p.z, k.x, k.y, k.z});
  }
  return s;
}

TEST(CharacterModel, KindsBuildApartFromSharedPartMeshes) {
  Runtime rt;
  std::vector<Signature> signatures;
  std::set<const Mesh*> meshes;
  size_t parts = 0;
  for (const CharacterKind& kind : CharacterKinds::all()) {
    GameObject* model = CharacterModel::build(kind, false);
    signatures.push_back(signatureOf(model));
    for (MeshRenderer* r : model->getComponentsInChildren<MeshRenderer>()) {
      meshes.insert(r->mesh.get());
      ++parts;
    }
    EXPECT_LE(model->getComponentsInChildren<MeshRenderer>().size(), 14u) << kind.name << ": a crowd stays cheap";
    EXPECT_GT(CharacterModel::heightOf(kind), 0.9f) << kind.name;
  }
  for (size_t i = 0; i < signatures.size(); ++i) {
    for (size_t j = i + 1; j < signatures.size(); ++j) {
      EXPECT_NE(signatures[i], signatures[j])
          << CharacterKinds::get(static_cast<int>(i)).name << " " << CharacterKinds::get(static_cast<int>(j)).name;
    }
  }
  // Legs, arms, eyes, heads and bodies come from a handful of meshes; a kind's
  // own parts are the only new ones, so far fewer meshes than parts drawn.
  EXPECT_LT(meshes.size() * 4, parts);

  // A second copy of a kind adds no mesh at all.
  const size_t before = meshes.size();
  GameObject* again = CharacterModel::build(CharacterKinds::get(7), false);
  for (MeshRenderer* r : again->getComponentsInChildren<MeshRenderer>()) meshes.insert(r->mesh.get());
  EXPECT_EQ(meshes.size(), before);
}

}  // namespace
}  // namespace tp
