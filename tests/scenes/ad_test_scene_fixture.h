/*
 * Builds a fresh runtime for each test, loads the AdTest scene and offers helpers that find parts
 * by name and press them. A lookup goes from a panel's object name down to a named part below it,
 * and tap() turns that part into a screen point for the pointer. Once set up, the scene moves on
 * when a test calls frame(), runFor() or tap(). A derived fixture overrides open() for whatever
 * must exist before the runtime does.
 */
#pragma once
// The ad test scene loaded headless with the stand-in network on the frame
// clock, at a fixed 0.02 s frame time, pressed through its buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ad_test_panel.h"
#include "engine/adsdk/ad_overlay.h"
#include "engine/adsdk/stand_in_network.h"
#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "scenes/game_scenes.h"
#include "tests/press_wait.h"

namespace tp::test {

class AdTestScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  void SetUp() override {
    Debug::setEchoToStderr(false);
    open();
    rt = std::make_unique<Runtime>();
    rt->setScreenSize(540, 960);
    AudioSettings silent;
    silent.silent = true;
    rt->system<Audio>().configure(silent);
    registerGameScenes(*rt);
    ASSERT_TRUE(rt->loadSceneNow("AdTest"));
    frame();
  }
  void TearDown() override { rt.reset(); }
  // The render test opens a GL context first.
  virtual void open() {}

  void frame() { rt->frame(kFrame); }
  void runFor(float seconds) {
    // Adding a half rounds to the nearest whole frame, so float error cannot drop one: 0.6 s gives
    // 30 frames, not 29.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) frame();
  }
  static GameObject* findUnder(GameObject* root, const std::string& name) {
    // Depth first with the root included, so the first match wins where names repeat.
    if (root->name() == name) return root;
    for (Transform* c : root->transform().children()) {
      if (GameObject* hit = findUnder(c->gameObject(), name)) return hit;
    }
    return nullptr;
  }
  AdTestPanel* panel(const std::string& name) {
    for (AdTestPanel* p : rt->findObjectsOfType<AdTestPanel>()) {
      if (p->gameObject()->name() == name) return p;
    }
    return nullptr;
  }
  GameObject* part(const std::string& panelName, const std::string& name) {
    AdTestPanel* p = panel(panelName);
    return p ? findUnder(p->gameObject(), name) : nullptr;
  }
  void tap(GameObject* target) {
    ASSERT_NE(target, nullptr);
    // This may run extra frames before the press, so a tap can take longer than the two frames
    // below.
    waitForPresses(*rt, [this] { frame(); });
    const glm::vec2 at = rt->system<UiSystem>().screenPointOf(*target);
    rt->input().pressPointer(at);
    frame();
    rt->input().releasePointer(at);
    frame();
  }
  void tap(const std::string& panelName, const std::string& name) { tap(part(panelName, name)); }
  bool interactable(const std::string& panelName, const std::string& name) {
    // A missing part also reads as false, so a misspelt name looks like a disabled button.
    GameObject* b = part(panelName, name);
    return b && b->getComponent<Button>()->interactable();
  }
  std::string rewardLine(const std::string& panelName) { return panel(panelName)->reward->text; }

  StandInNetwork net;
  std::unique_ptr<Runtime> rt;
};

}  // namespace tp::test
