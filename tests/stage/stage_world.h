#pragma once
// A bare stage for fast tests of the stage rules and of the screens over it:
// the managers, a floor, the match zone, the real panels and screens of the
// stage, and a StageMgr whose start delay is 0 by default, so play starts on
// the first physics step. No spawner and no crowd: a test places the pairs it
// needs with addPair(). Stepped at 0.02 s per frame, one physics step each.
//
// A new screen's test loads this world, finds its screen through the stage's
// panel fields or `rt_->findObjectOfType<UI_X>()`, and steps it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_data.h"
#include "core/game_manager.h"
#include "engine/audio/audio.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "menu/ui_start_plat.h"
#include "scenes/layout/screens.h"
#include "scenes/scene_setup.h"
#include "scenes/stage_scene.h"
#include "screens/ui_ad.h"
#include "screens/ui_bottom_panel.h"
#include "screens/ui_clear.h"
#include "screens/ui_fail.h"
#include "screens/ui_pause.h"
#include "screens/ui_stage_intro.h"
#include "screens/ui_top_panel.h"
#include "screens/ui_tutorial.h"
#include "stage/combo_system.h"
#include "stage/items.h"
#include "stage/match.h"
#include "stage/stage_mgr.h"
#include "stage/timer.h"
#include "tests/quiet_runtime.h"
#include "tests/record_files.h"

namespace tp::test {

// The tuning of a bare stage; the defaults make every rule quick to reach.
struct BareStageDef {
  float waitTime = 0.0f;
  float gameTimer = 2.0f;
  float doTime = 0.2f;
  float comboTimer = 0.5f;
  float minComboTimer = 0.2f;
  float downComboTimer = 0.1f;
  bool isTutorial = false;
};

class StageWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;
  static constexpr int kStageSceneIndex = 6;  // "StageScene1"

  void SetUp() override {
    Debug::setEchoToStderr(false);
    Debug::clearCapture();
    dataDir_ = freshTestFolder("twinpost-stage");
    rt_ = makeQuietRuntime(dataDir_);
    rt_->scenes().add("StageScene1", kStageSceneIndex, [this](Runtime& rt) { build(rt); });
  }

  void TearDown() override {
    rt_.reset();
    Debug::setEchoToStderr(true);
    std::filesystem::remove_all(dataDir_);
  }

  // A saved record with this many posts and this name, before the stage loads it.
  void saveRecord(int posts, const std::string& userName = "lunoxa") {
    GameData record = accountWithPosts(posts);
    record.UserName = userName;
    writeSaveFile(dataDir_, record);
  }

  // Builds and loads the bare stage; its components have had Awake, not Start.
  void load(const BareStageDef& def = {}) {
    def_ = def;
    ASSERT_TRUE(rt_->loadSceneNow("StageScene1"));
  }

  // Two twins of character kind `kind` standing on the floor at `x`, 1 apart,
  // added to the stage's items as pair `id`; returns them in creation order.
  std::pair<Items*, Items*> addPair(int id, int kind, float x) {
    Items* a = addItem(id, kind, {x, 0.0f, 0.5f});
    Items* b = addItem(id, kind, {x, 0.0f, -0.5f});
    return {a, b};
  }
  // One character of kind `kind` standing at `at`, turned to the camera as the
  // spawner turns them, added to the stage's items with pair number `id`.
  Items* addItem(int id, int kind, glm::vec3 at) {
    const glm::quat turned = Transform::fromEuler({0.0f, 180.0f, 0.0f});
    Items* item = Instantiate(templateOf(kind), at, turned, nullptr);
    item->id = id;
    stage()->items.emplace_back(item);
    return item;
  }

  // What a drop into the zone does to an item: it no longer counts as wandering.
  void drop(Items* item) {
    item->itemEffect = false;
    zone()->SetObject(item->gameObject());
  }

  void frame() { rt_->frame(kFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void runFor(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  // A press and release on a UI element, one frame each.
  void tap(const GameObject& element) {
    const glm::vec2 p = rt_->system<UiSystem>().screenPointOf(element);
    rt_->input().pressPointer(p);
    frame();
    rt_->input().releasePointer(p);
    frame();
  }

  StageMgr* stage() { return StageMgr::Instance(); }
  Match* zone() { return rt_->findObjectOfType<Match>(); }
  UI_TopPanel* topPanel() { return rt_->findObjectOfType<UI_TopPanel>(); }
  UI_BottomPanel* bottomPanel() { return rt_->findObjectOfType<UI_BottomPanel>(); }
  Timer* timer() { return rt_->findObjectOfType<Timer>(); }
  ComboSystem* combo() { return rt_->findObjectOfType<ComboSystem>(); }

  BareStageDef def_{};
  std::filesystem::path dataDir_;
  std::unique_ptr<Runtime> rt_;

 private:
  // The scene data of the bare stage, in the order of the real stage builder.
  void build(Runtime& rt) {
    const SceneSetup base = buildSceneSetup(rt, {});
    buildLightAndCamera(rt, base.camera);
    buildStageFloor();
    Match* match = buildMatchZone();

    auto* s = buildStageScreensAndControl(base.canvas, match, def_.isTutorial);
    s->waitTime = def_.waitTime;
    s->gameTimer = def_.gameTimer;
    s->doTime = def_.doTime;
    s->comboTimer = def_.comboTimer;
    s->minComboTimer = def_.minComboTimer;
    s->downComboTimer = def_.downComboTimer;
    s->isTutorial = def_.isTutorial;
  }

  // One template per kind, made on first use (templates are prefabs, outside the scene).
  Items* templateOf(int kind) {
    for (auto& t : templates_) {
      if (t.first == kind && t.second) return t.second.get();
    }
    Items* made = buildPersonTemplate(kind, StageLayout::kFigureSize);
    templates_.emplace_back(kind, Ref<Items>(made));
    return made;
  }

  std::vector<std::pair<int, Ref<Items>>> templates_;
};

}  // namespace tp::test
