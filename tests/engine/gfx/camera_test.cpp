// Camera math against hand-computed values; no GL needed.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/primitives.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/screen_box.h"
#include "engine/runtime/runtime.h"

namespace tp {
namespace {

constexpr float kEps = 1e-4f;

void expectNear(glm::vec3 actual, glm::vec3 expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    rt.setScreenSize(540, 960);
    go = rt.createObject("Main Camera");
    go->setTag("MainCamera");
    cam = go->addComponent<Camera>();
    cam->fieldOfView = 60.0f;
  }
  void place(glm::vec3 position, glm::vec3 euler) {
    go->transform().setPosition(position);
    go->transform().setEulerAngles(euler);
  }
  Runtime rt;
  GameObject* go = nullptr;
  Camera* cam = nullptr;
};

TEST_F(CameraTest, ScreenCentreAtDepthSixLiesSixUnitsAlongTheViewAxis) {
  // The stage camera: 7 up, 11.5 back, looking 25 degrees down.
  place({0, 7, -11.5f}, {25, 0, 0});
  const glm::vec3 p = cam->ScreenToWorldPoint({270, 480, 6});
  // forward = (0, -sin 25, cos 25) = (0, -0.4226183, 0.9063078)
  expectNear(p, {0.0f, 7.0f - 6.0f * 0.4226183f, -11.5f + 6.0f * 0.9063078f});
}

TEST_F(CameraTest, RayThroughTheCentreIsTheForwardAxisFromTheNearPlane) {
  place({0, 7, -11.5f}, {25, 0, 0});
  const Ray ray = cam->ScreenPointToRay({270, 480});
  expectNear(ray.direction, {0.0f, -0.4226183f, 0.9063078f});
  expectNear(ray.origin, glm::vec3(0, 7, -11.5f) + ray.direction * cam->nearClipPlane);
}

TEST_F(CameraTest, EdgeRaysFollowTheFieldOfViewAndTheAspect) {
  place({0, 0, 0}, {0, 0, 0});
  struct Case {
    glm::vec2 screen;
    glm::vec3 direction;
  };
  // tan 30 = 0.5773503; aspect 540 / 960 = 0.5625, so the half width is 0.3247595 at depth 1.
  const float len = std::sqrt(0.3247595f * 0.3247595f + 0.5773503f * 0.5773503f + 1.0f);
  const Case cases[] = {
      {{270, 960}, {0.0f, 0.5f, 0.8660254f}},  // top centre: half the vertical field, 30 degrees
      {{270, 0}, {0.0f, -0.5f, 0.8660254f}},
      {{0, 0}, glm::vec3(-0.3247595f, -0.5773503f, 1.0f) / len},  // lower left corner
      {{540, 960}, glm::vec3(0.3247595f, 0.5773503f, 1.0f) / len},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << ", " << c.screen.y);
    expectNear(cam->ScreenPointToRay(c.screen).direction, c.direction);
  }
}

TEST_F(CameraTest, ViewportRectangleMovesTheMapping) {
  // A 3:4 surface with the 9:16 picture in the middle: bands of 48 pixels left and right.
  rt.setScreenSize(384, 512);
  place({0, 0, 0}, {0, 0, 0});
  cam->rect = {0.125f, 0.0f, 0.75f, 1.0f};
  EXPECT_FLOAT_EQ(cam->aspect(), 288.0f / 512.0f);
  // The surface centre is still the viewport centre.
  expectNear(cam->ScreenPointToRay({192, 256}).direction, {0, 0, 1});
  // The viewport's left edge, not the surface's, is the edge of the field of view.
  const glm::vec3 left = cam->ScreenToWorldPoint({48, 256, 1});
  EXPECT_NEAR(left.x, -0.5773503f * 0.5625f, kEps);
  // A viewport on the left half: the surface centre is its right edge.
  cam->rect = {0.0f, 0.0f, 0.5f, 1.0f};
  const glm::vec3 right = cam->ScreenToWorldPoint({192, 256, 1});
  EXPECT_NEAR(right.x, 0.5773503f * (192.0f / 512.0f), kEps);
  EXPECT_NEAR(right.y, 0.0f, kEps);
}

TEST_F(CameraTest, WorldToScreenPointInvertsScreenToWorldPoint) {
  place({1.5f, 4.0f, -6.0f}, {32, -20, 5});
  cam->rect = {0.1f, 0.2f, 0.7f, 0.6f};
  const glm::vec3 screens[] = {{270, 480, 6}, {0, 0, 0.5f}, {540, 960, 40}, {100, 800, 12.5f}, {-50, 1200, 3}};
  for (const glm::vec2 shift : {glm::vec2(0.0f), glm::vec2(0.1f, 0.3f)}) {
    cam->lensShift = shift;
    for (const glm::vec3& s : screens) {
      SCOPED_TRACE(testing::Message() << "screen " << s.x << ", " << s.y << ", " << s.z << " shift " << shift.y);
      expectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 2e-3f);
    }
  }
}

// A shifted lens moves the point the camera looks at off the middle by that
// share of the viewport; the ray through that point is still the view axis.
TEST_F(CameraTest, LensShiftMovesTheViewAxisUpTheScreen) {
  place({0, 1, 3.75f}, {-10, 0, 0});
  cam->lensShift = {0.0f, 0.25f};
  const glm::vec3 ahead = go->transform().position() + go->transform().rotation() * glm::vec3(0, 0, 10);
  expectNear(cam->WorldToScreenPoint(ahead), {270, 720, 10}, 1e-2f);
  const Ray axis = cam->ScreenPointToRay({270, 720});
  expectNear(axis.direction, go->transform().rotation() * glm::vec3(0, 0, 1));
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithWorldToScreenPoint) {
  // What the renderer draws must land where the picking maths says.
  place({0, 7, -11.5f}, {25, 10, 0});
  cam->rect = {0.125f, 0.0f, 0.75f, 1.0f};
  cam->lensShift = {0.05f, 0.3f};
  const glm::vec4 r = cam->pixelRect();
  const glm::mat4 vp = cam->projectionMatrix() * cam->viewMatrix();
  const glm::vec3 points[] = {{0, 0, 0}, {2, 1, 3}, {-3, 0.5f, -4}};
  for (const glm::vec3& p : points) {
    const glm::vec4 clip = vp * glm::vec4(p, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const glm::vec3 s = cam->WorldToScreenPoint(p);
    EXPECT_NEAR(r.x + (ndc.x + 1.0f) * 0.5f * r.z, s.x, 1e-2f);
    EXPECT_NEAR(r.y + (ndc.y + 1.0f) * 0.5f * r.w, s.y, 1e-2f);
    EXPECT_NEAR(clip.w, s.z, 1e-3f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
  }
}

// The screen box of an object lies where WorldToScreenPoint puts its corners,
// with the lens shifted too (a box's silhouette is its corners').
TEST_F(CameraTest, ScreenBoxAgreesWithWorldToScreenPoint) {
  place({0, 3, -8}, {15, 5, 0});
  cam->rect = {0.1f, 0.0f, 0.8f, 1.0f};
  GameObject* box = rt.createObject("Box");
  box->transform().setPosition({0.5f, 1.0f, 2.0f});
  box->transform().setEulerAngles({0, 30, 0});
  box->addComponent<MeshRenderer>(Primitives::box({1.0f, 2.0f, 0.5f}), Material::lit(glm::vec4(1.0f)));
  for (const glm::vec2 shift : {glm::vec2(0.0f), glm::vec2(0.05f, 0.47f)}) {
    cam->lensShift = shift;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 local{(corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 0.25f : -0.25f};
      const glm::vec3 s = cam->WorldToScreenPoint(box->transform().transformPoint(local));
      lo = glm::min(lo, glm::vec2(s));
      hi = glm::max(hi, glm::vec2(s));
    }
    for (const BoxFit fit : {BoxFit::Silhouette, BoxFit::PartCorners}) {
      SCOPED_TRACE(testing::Message() << "shift " << shift.y
                                      << (fit == BoxFit::Silhouette ? " silhouette" : " corners"));
      const std::optional<ScreenBox> seen = screenBoxOf(*box, *cam, fit);
      ASSERT_TRUE(seen);
      EXPECT_NEAR(seen->min.x, lo.x, 1e-2f);
      EXPECT_NEAR(seen->min.y, lo.y, 1e-2f);
      EXPECT_NEAR(seen->max.x, hi.x, 1e-2f);
      EXPECT_NEAR(seen->max.y, hi.y, 1e-2f);
    }
  }
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledTaggedOrFlaggedCamera) {
  GameObject* other = rt.createObject("Other");
  Camera* second = other->addComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  go->setActive(false);
  EXPECT_EQ(Camera::main(), nullptr) << "an inactive camera is not the main one";
  EXPECT_FALSE(mainCameraRay({0, 0}).has_value());
  second->isMain = true;
  EXPECT_EQ(Camera::main(), second);
  go->setActive(true);
  EXPECT_EQ(Camera::main(), second) << "the first one enabled wins";
  const auto ray = mainCameraRay({270, 480});
  ASSERT_TRUE(ray.has_value());
  expectNear(ray->direction, {0, 0, 1});
}

}  // namespace
}  // namespace tp
