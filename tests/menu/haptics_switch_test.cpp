// The haptics switch through the real main scene: a press switches the buzzes
// off in the device's settings file, the save file keeps every byte, and a
// restart of the game reads the switch back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/game_manager.h"
#include "core/haptics.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "menu/haptics_switch.h"
#include "menu/scene_mgr.h"
#include "menu/ui_main_menu.h"
#include "menu/ui_option.h"
#include "scenes/game_scenes.h"
#include "tests/quiet_runtime.h"
#include "tests/record_files.h"

namespace tp::test {
namespace {

class HapticsSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::setEchoToStderr(false);
    dir_ = freshTestFolder("twinpost-haptics");
    writeSaveFile(dir_, accountWithPosts(3));
  }
  void TearDown() override {
    rt_.reset();
    SceneMgr::isIntro = true;
    Debug::setEchoToStderr(true);
    std::filesystem::remove_all(dir_);
  }
  // A fresh start of the game on the same data folder, at its main scene.
  void startGame() {
    rt_.reset();
    SceneMgr::isIntro = false;  // straight to the menu
    rt_ = makeQuietRuntime(dir_);
    registerGameScenes(*rt_);
    ASSERT_TRUE(rt_->loadSceneNow("MainScene"));
    for (int i = 0; i < 3; ++i) rt_->frame(0.02f);
  }
  // Opens the options as the gear does; their screen carries the switch.
  HapticsSwitch* openOptions() {
    auto* menu = rt_->findObjectOfType<UI_MainMenu>();
    if (!menu || !menu->optionUI) return nullptr;
    menu->OnOption();
    // Presses wait while the card opens and pops in.
    for (int i = 0; i < 25; ++i) rt_->frame(0.02f);
    return menu->optionUI->gameObject()->getComponent<HapticsSwitch>();
  }
  void tap(const GameObject& element) {
    const glm::vec2 p = rt_->system<UiSystem>().screenPointOf(element);
    rt_->input().pressPointer(p);
    rt_->frame(0.02f);
    rt_->input().releasePointer(p);
    rt_->frame(0.02f);
  }
  std::string file(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path dir_;
  std::unique_ptr<Runtime> rt_;
};

TEST_F(HapticsSwitchTest, TheSwitchSurvivesARestartAndLeavesTheSaveFileAlone) {
  startGame();
  ASSERT_TRUE(Haptics::enabled()) << "on by default";
  const std::string save = file("QBPlayerSave.json");
  HapticsSwitch* sw = openOptions();
  ASSERT_NE(sw, nullptr);
  EXPECT_FALSE(sw->HapticsOff->gameObject()->activeSelf());

  tap(*sw->HapticsOff->gameObject()->transform().parent()->gameObject());
  EXPECT_FALSE(Haptics::enabled());
  EXPECT_TRUE(sw->HapticsOff->gameObject()->activeSelf());
  EXPECT_NE(file("DeviceSettings.json").find("\"haptics\": false"), std::string::npos);
  EXPECT_EQ(file("QBPlayerSave.json"), save) << "the save file's bytes stay as they were";

  startGame();
  EXPECT_FALSE(GameManager::Instance()->settings.haptics) << "read back after a restart";
  EXPECT_FALSE(Haptics::enabled());
  sw = openOptions();
  ASSERT_NE(sw, nullptr);
  EXPECT_TRUE(sw->HapticsOff->gameObject()->activeSelf()) << "the switch shows off";
  EXPECT_EQ(file("QBPlayerSave.json"), save);

  tap(*sw->HapticsOff->gameObject()->transform().parent()->gameObject());
  EXPECT_TRUE(Haptics::enabled());
  startGame();
  EXPECT_TRUE(GameManager::Instance()->settings.haptics);
}

}  // namespace
}  // namespace tp::test
