// The camera path player and the dissolve effect: they run only while
// enabled, on game time, and stop at their end.

#include <gtest/gtest.h>

#include "engine/gfx/blob_shadow.h"
#include "engine/gfx/camera_path_player.h"
#include "engine/gfx/dissolve_effect.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/primitives.h"
#include "engine/runtime/runtime.h"

namespace tp {
namespace {

// Runs two timed components frame by frame and checks what they write to other objects: a camera's
// transform, and the dissolve and shadow opacity of meshes below a parent. Both are switched off
// before their first frame, so time spent disabled can be told apart from time spent running.
// Enabling one starts or resumes its clock, and reaching the duration ends its work.
constexpr float kFrame = 0.02f;

void run(Runtime& rt, float seconds) {
  // Adding a half before the cast rounds to the nearest frame count, so float error cannot drop a
  // frame.
  for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.frame(kFrame);
}

TEST(CameraPathPlayer, FliesThroughItsPointsWhileEnabledAndStopsAtTheLast) {
  Runtime rt;
  GameObject* cam = GameObject::create("Camera");
  auto* path = GameObject::create("Path")->addComponent<CameraPathPlayer>();
  path->target = cam;
  path->duration = 2.0f;
  path->ease = Ease::Linear;
  // Each point is a position followed by Euler angles in degrees. Three points make two legs, so
  // with linear easing over 2 s the middle point is due at 1 s.
  path->points = {{{0, 0, 0}, {0, 0, 0}}, {{0, 10, 0}, {20, 0, 0}}, {{0, 10, 10}, {40, 0, 0}}};
  path->setEnabled(false);
  run(rt, 0.5f);
  EXPECT_EQ(cam->transform().position(), glm::vec3(0.0f)) << "switched off: no flight";

  path->setEnabled(true);
  run(rt, 1.0f);
  EXPECT_NEAR(cam->transform().position().y, 10.0f, 0.2f) << "halfway: the middle point";
  EXPECT_NEAR(cam->transform().eulerAngles().x, 20.0f, 0.5f);
  path->setEnabled(false);
  run(rt, 1.0f);
  EXPECT_NEAR(path->elapsed(), 1.0f, 1e-3f) << "paused while off";
  path->setEnabled(true);
  // One second is already flown, so 1.5 s more overshoots the 2 s duration and shows that the
  // flight holds at the last point.
  run(rt, 1.5f);
  EXPECT_TRUE(path->finished());
  EXPECT_NEAR(cam->transform().position().z, 10.0f, 1e-4f);
  cam->transform().setPosition({5, 5, 5});
  run(rt, 0.2f);
  EXPECT_EQ(cam->transform().position(), glm::vec3(5.0f)) << "a finished path leaves the camera alone";
}

TEST(DissolveEffect, DissolvesEveryMeshUnderItOverItsDurationOfGameTime) {
  Runtime rt;
  GameObject* crowd = GameObject::create("Crowd");
  auto* dissolve = crowd->addComponent<DissolveEffect>();
  dissolve->duration = 1.0f;
  dissolve->setEnabled(false);
  GameObject* person = GameObject::create("Person");
  // The person joins the crowd after the effect was added but before it is enabled, and must still
  // be found.
  person->transform().setParent(&crowd->transform(), false);
  auto* mesh = person->addComponent<MeshRenderer>(Primitives::box({1, 1, 1}), nullptr);
  auto* shadow = person->addComponent<BlobShadow>();
  shadow->opacity = 0.4f;
  run(rt, 0.5f);
  EXPECT_EQ(mesh->dissolve, 0.0f);
  dissolve->setEnabled(true);
  run(rt, 0.5f);
  EXPECT_NEAR(mesh->dissolve, 0.5f, 0.03f);
  // Opacity is scaled from its own starting value: 0.4 times the remaining half is 0.2.
  EXPECT_NEAR(shadow->opacity, 0.2f, 0.02f) << "the shadow fades with its caster";
  Time::setTimeScale(0.0f);
  run(rt, 1.0f);
  EXPECT_NEAR(mesh->dissolve, 0.5f, 0.03f) << "game time stands still";
  Time::setTimeScale(1.0f);
  run(rt, 0.6f);
  // The run totals 1.1 s against a duration of 1 s, so an exact 1 shows that the amount is capped.
  EXPECT_EQ(mesh->dissolve, 1.0f);
  EXPECT_EQ(shadow->opacity, 0.0f);
  EXPECT_TRUE(person->activeSelf()) << "hiding is the caller's";
}

}  // namespace
}  // namespace tp
