#pragma once
// Runs the real stage scene headless, without a render target, at a fixed
// 0.02 s frame time with scripted pointer input and a fixed seed.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/gfx/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/runtime/runtime.h"
#include "scenes/game_scenes.h"
#include "stage/items.h"
#include "stage/match.h"
#include "stage/stage_mgr.h"
#include "tests/quiet_runtime.h"
#include "tests/record_files.h"

namespace tp::test {

class StageScenario : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  void SetUp() override {
    Debug::setEchoToStderr(false);
    Debug::clearCapture();
    dataDir_ = freshTestFolder("twinpost-play");
    rt_ = makeQuietRuntime(dataDir_);
    registerGameScenes(*rt_);
  }

  void TearDown() override {
    rt_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  // A saved record with this many posts, before the stage loads it.
  void savePosts(int posts) { writeSaveFile(dataDir_, accountWithPosts(posts)); }

  void load(int n) { ASSERT_TRUE(rt_->loadSceneNow("StageScene" + std::to_string(n))); }
  void frame() { rt_->frame(kFrame); }
  void runFor(float seconds) {
    const int n = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < n; ++i) frame();
  }
  void runUntilPlay() {
    for (int i = 0; i < 1000 && !stage()->startGame; ++i) frame();
    ASSERT_TRUE(stage()->startGame);
  }

  StageMgr* stage() { return StageMgr::Instance(); }
  Match* zone() { return rt_->findObjectOfType<Match>(); }
  Camera* camera() { return Camera::main(); }

  glm::vec2 screenOf(const glm::vec3& world) {
    const glm::vec3 s = camera()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  glm::vec2 zonePoint() { return screenOf(zone()->transform().position() + glm::vec3(0.0f, 0.3f, 0.0f)); }

  // Puts the item where nothing stands between it and the camera, so a press
  // on it reaches it.
  glm::vec2 reachable(Items* item) {
    for (float x : {0.0f, -3.0f, 3.0f, -1.5f, 1.5f}) {
      const glm::vec2 p = screenOf(item->transform().position() + glm::vec3(0, 0.5f, 0));
      auto hit = Physics::Raycast(camera()->ScreenPointToRay(p), 1000.0f, Layers::mask({"People"}));
      if (hit && hit->collider && hit->collider->gameObject() == item->gameObject()) return p;
      item->transform().setPosition({x, 0.0f, -7.8f});
      frame();
    }
    ADD_FAILURE() << "no clear view of " << item->name();
    return {0, 0};
  }

  // Press the item, carry it for a few frames and let go at `to`.
  void carry(Items* item, glm::vec2 to) {
    const glm::vec2 from = reachable(item);
    rt_->input().pressPointer(from);
    frame();
    for (int i = 1; i <= 5; ++i) {
      rt_->input().movePointer(from + (to - from) * (static_cast<float>(i) / 5.0f));
      frame();
    }
    rt_->input().releasePointer(to);
    frame();
  }

  // Items of the pair `id`, first and second.
  std::pair<Items*, Items*> pair(int id) {
    Items* a = nullptr;
    Items* b = nullptr;
    for (auto& r : stage()->items) {
      if (r->id != id) continue;
      (a ? b : a) = r.get();
    }
    return {a, b};
  }

  // Run frames until `done` or the time is up.
  template <class F>
  bool runUntil(F done, float seconds = 3.0f) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  std::filesystem::path dataDir_;
  std::unique_ptr<Runtime> rt_;
};

}  // namespace tp::test
