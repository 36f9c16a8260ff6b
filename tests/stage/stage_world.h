#pragma once
// A bare stage for fast tests of the stage rules and of the screens over it:
// the managers, a floor, the match zone, the real panels and screens of the
// stage, and a StageMgr whose start delay is 0 by default, so play starts on
// the first physics step. No spawner and no crowd: a test places the pairs it
// needs with addPair(). Stepped at 0.02 s per frame, one physics step each.
// Retry reloads the bare stage; every home button lands in an empty
// "MainScene".
//
// A new screen's test loads this world, finds its screen through the stage's
// panel fields or `rt_->findObjectOfType<UI_X>()`, and steps it. When a test
// needs what only the real stage scene has (its crowd, its tuning from the
// stage table, its start delay), it belongs with the real scene in tests/play/
// (see docs/testing.md).

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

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
#include "scenes/stage_layout.h"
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
#include "tests/press_wait.h"
#include "tests/quiet_runtime.h"
#include "tests/record_files.h"

namespace tp::test {

// The tuning of a bare stage; the defaults make every rule quick to reach. No
// spawner reads the pairs or their height.
struct BareStageDef {
  float waitTime = 0.0f;
  StageTuning tuning{.pairs = 0,
                     .timeLimit = 2.0f,
                     .spawnHeight = 0.0f,
                     .flightTime = 0.2f,
                     .comboWindow = 0.5f,
                     .comboFloor = 0.2f,
                     .comboStep = 0.1f};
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
    // The main menu is not what is under test: an empty scene stands in for it.
    rt_->scenes().add("MainScene", 1, [](Runtime&) {});
  }

  void TearDown() override {
    rt_.reset();
    Debug::setEchoToStderr(true);
    std::filesystem::remove_all(dataDir_);
  }

  // A saved record of lunoxa with `posts` posts, each with its like entry
  // (10, 20, ...), before the stage loads it.
  void saveRecord(int posts, int totalScore = 0) {
    GameData record = accountWithLikedPosts(posts);
    record.TotalScore = totalScore;
    writeSaveFile(dataDir_, record);
  }
  // The save file as it is on disk now.
  nlohmann::json saved(const char* file = "QBPlayerSave.json") {
    std::ifstream in(dataDir_ / file);
    return nlohmann::json::parse(in);
  }
  std::shared_ptr<GameData> record() { return GameManager::Instance()->gameData; }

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
  // Carries an item over the zone the way a pick-up does and lets the
  // trigger see it on the next physics step.
  void carryIntoZone(Items* item) {
    item->OnPointerDown({});
    item->transform().setPosition({0.0f, 0.3f, StageLayout::kZoneCentreZ});
    frame();
  }

  void frame() { rt_->frame(kFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void runFor(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Runs frames until `done` or the time is up.
  template <class F>
  bool runUntil(F done, float seconds = 3.0f) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) frame();
    return done();
  }

  // A press and release on a UI element, one frame each, once the screen takes
  // presses (a card just opened or closed lets them go for a moment).
  void tap(const GameObject& element) {
    waitForPresses(*rt_, [this] { frame(); });
    const glm::vec2 p = rt_->system<UiSystem>().screenPointOf(element);
    rt_->input().pressPointer(p);
    frame();
    rt_->input().releasePointer(p);
    frame();
  }
  void tap(const GameObject* element) {
    ASSERT_NE(element, nullptr);
    tap(*element);
  }
  // The first object of this name below `root`, depth first.
  static GameObject* findIn(Transform& root, const std::string& name) {
    for (Transform* child : root.children()) {
      if (child->gameObject()->name() == name) return child->gameObject();
      if (GameObject* found = findIn(*child, name)) return found;
    }
    return nullptr;
  }
  GameObject* named(GameObject* root, const std::string& name) {
    GameObject* found = findIn(root->transform(), name);
    EXPECT_NE(found, nullptr) << name << " under " << root->name();
    return found;
  }

  // Runs to play, with one pair placed when the stage has none.
  void runUntilPlay() {
    if (stage()->items.empty()) addPair(0, 0, -2.0f);
    ASSERT_TRUE(runUntil([&] { return stage()->startGame; }, def_.waitTime + 1.0f));
  }
  // Runs to play, then every pair goes at once with `followers` won: the next
  // physics step opens the multiplier screen.
  void clearStage(int followers = 120) {
    runUntilPlay();
    record()->FollowerScore = followers;
    for (auto& item : stage()->items) Destroy(item->gameObject());
    stage()->items.clear();
    ASSERT_TRUE(runUntil([&] { return stage()->AdPanel->activeSelf(); }, 1.0f));
  }
  // The clear, up to the multiplier's pointer stopping in a zone.
  void clearAndStop(int followers = 120) {
    clearStage(followers);
    ASSERT_TRUE(runUntil([&] { return ad()->result != 5 && !ad()->running(); }, 10.0f));
  }
  // Runs to play and lets the countdown run out with the pairs still there.
  void runOutOfTime() {
    runUntilPlay();
    timer()->timeLeft = 0.05f;
    ASSERT_TRUE(runUntil([&] { return stage()->FailPanel->activeSelf(); }, 1.0f));
  }

  StageMgr* stage() { return StageMgr::Instance(); }
  Match* zone() { return rt_->findObjectOfType<Match>(); }
  UI_TopPanel* topPanel() { return rt_->findObjectOfType<UI_TopPanel>(); }
  UI_BottomPanel* bottomPanel() { return rt_->findObjectOfType<UI_BottomPanel>(); }
  Timer* timer() { return rt_->findObjectOfType<Timer>(); }
  ComboSystem* combo() { return rt_->findObjectOfType<ComboSystem>(); }
  UI_Ad* ad() { return stage()->AdPanel->getComponent<UI_Ad>(); }
  // Through the stage's field: the top panel is hidden until play starts.
  GameObject* pausePanel() { return stage()->TopStagePanel->getComponent<UI_TopPanel>()->PausePanel.get(); }
  GameObject* pauseButton() { return findIn(stage()->TopStagePanel->transform(), "PauseButton"); }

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

    auto* s = buildStageScreensAndControl(base.canvas, match, def_.tuning.tutorial);
    s->waitTime = def_.waitTime;
    applyTuning(*s, def_.tuning);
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
