// The renderer's lists follow the objects' activity; none of this needs GL.

#include <gtest/gtest.h>

#include "engine/gfx/blob_shadow.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/primitives.h"
#include "engine/gfx/renderer.h"
#include "engine/runtime/runtime.h"

namespace tp {
namespace {

// Drives the renderer and blob shadow through a Runtime on the CPU side alone, reading counters,
// bounds and footprints instead of pixels. Adding, disabling, copying or destroying a component
// changes what the renderer counts, and the tests read that count after each change. Placement is
// checked the same way: the transform is moved, then the bounds or the footprint are asked for
// again. Each test builds its own Runtime, so no objects carry over between them.
TEST(Renderer, IsHarmlessWithoutAGlContext) {
  Runtime rt;
  Renderer& r = rt.system<Renderer>();
  rt.createObject("Cam")->addComponent<Camera>();
  rt.createObject("Box")->addComponent<MeshRenderer>(Primitives::box(), Material::lit({1, 0, 0, 1}));
  rt.render();
  EXPECT_FALSE(r.ready());
  EXPECT_EQ(r.stats().drawCalls, 0);
}

TEST(Renderer, DrawsOnlyRenderersOnActiveObjects) {
  Runtime rt;
  Renderer& r = rt.system<Renderer>();
  // A character: body with a head child.
  GameObject* body = rt.createObject("Body");
  GameObject* head = rt.createObject("Head");
  head->transform().setParent(&body->transform());
  auto mesh = Primitives::sphere();
  auto mat = Material::lit({1, 1, 1, 1});
  body->addComponent<MeshRenderer>(mesh, mat);
  MeshRenderer* headRenderer = head->addComponent<MeshRenderer>(mesh, mat);
  EXPECT_EQ(r.meshRendererCount(), 2u);

  body->setActive(false);
  EXPECT_EQ(r.meshRendererCount(), 0u) << "a parent's deactivation hides its children";
  body->setActive(true);
  EXPECT_EQ(r.meshRendererCount(), 2u);
  headRenderer->setEnabled(false);
  EXPECT_EQ(r.meshRendererCount(), 1u);
  headRenderer->setEnabled(true);

  // A copy draws on its own and keeps sharing the mesh and material.
  GameObject* copy = Instantiate(body);
  // Copying the body also copies its head child, so two renderers join the two already counted.
  EXPECT_EQ(r.meshRendererCount(), 4u);
  EXPECT_EQ(copy->getComponent<MeshRenderer>()->mesh, mesh);
  rt.destroy(copy);
  // The frame between the destroy and the count means removal need not be immediate, only done by
  // the end of a frame.
  rt.frame(0.02f);
  EXPECT_EQ(r.meshRendererCount(), 2u);

  // A template outside the scene never draws.
  GameObject* prefab = rt.createPrefab("Template");
  prefab->addComponent<MeshRenderer>(mesh, mat);
  prefab->addComponent<BlobShadow>();
  EXPECT_EQ(r.meshRendererCount(), 2u);
}

TEST(Renderer, CopiedRendererComputesItsOwnPlacement) {
  Runtime rt;
  GameObject* a = rt.createObject("A");
  auto* ra = a->addComponent<MeshRenderer>(Primitives::box(), Material::lit({1, 1, 1, 1}));
  EXPECT_EQ(ra->worldBounds().centre(), glm::vec3(0.0f));
  GameObject* b = Instantiate(a, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(b->getComponent<MeshRenderer>()->worldBounds().centre(), glm::vec3(5, 0, 0));
  // The bounds were already read at x = 5, so a placement that was stored then and not refreshed
  // would fail the next check.
  b->transform().setPosition({0, 2, 0});
  EXPECT_EQ(b->getComponent<MeshRenderer>()->worldBounds().centre(), glm::vec3(0, 2, 0)) << "moves are seen";
}

TEST(BlobShadow, ShrinksWithScaleAndFadesWithHeight) {
  Runtime rt;
  GameObject* go = rt.createObject("Person");
  auto* s = go->addComponent<BlobShadow>();
  s->radius = 0.5f;
  s->opacity = 0.5f;
  s->fadeHeight = 4.0f;
  go->transform().setPosition({1, 0, 2});
  BlobShadow::Footprint f = s->footprint();
  EXPECT_EQ(f.centre, glm::vec3(1, 0, 2));
  EXPECT_FLOAT_EQ(f.radius, 0.5f);
  EXPECT_FLOAT_EQ(f.opacity, 0.5f);
  // Carried: half size, 2 units up.
  go->transform().setLocalScale(glm::vec3(0.5f));
  go->transform().setPosition({1, 2, 2});
  f = s->footprint();
  EXPECT_EQ(f.centre, glm::vec3(1, 0, 2)) << "stays on the floor";
  EXPECT_LT(f.radius, 0.5f);
  // At 2 of 4 units of height a plain linear fade would leave 0.5 * 0.5 = 0.25, and the strict
  // bound asks for less than that.
  EXPECT_LT(f.opacity, 0.25f);
  go->transform().setPosition({1, 5, 2});
  // Height 5 lies beyond fadeHeight 4, so the opacity has to stop at exactly zero and not go
  // negative.
  EXPECT_EQ(s->footprint().opacity, 0.0f);
}

}  // namespace
}  // namespace tp
