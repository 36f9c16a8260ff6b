// The road through the game's scenes: the intro makes the save, sounds at
// 1.6 s and opens the main scene at 5 s; the main scene's intro panel shows
// once per run; Boost Post opens the post's stage; one game manager for the
// whole run; the opening shot's timeline.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/camera_move.h"
#include "core/game_manager.h"
#include "core/intro_scene.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/camera_path_player.h"
#include "engine/gfx/dissolve_effect.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/image.h"
#include "menu/scene_mgr.h"
#include "scenes/game_scenes.h"
#include "screens/ui_fade_in_out.h"
#include "tests/quiet_runtime.h"
#include "tests/record_files.h"

namespace tp::test {
namespace {

constexpr float kFrame = 0.02f;

// Each test gets its own empty save folder and its own runtime. Tests that need a record write it
// before they load a scene; the others start as a first run.
class SceneFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::setEchoToStderr(false);
    Debug::clearCapture();
    dir_ = freshTestFolder("twinpost-flow");
    rt_ = makeQuietRuntime(dir_);
    registerGameScenes(*rt_);
    SceneMgr::isIntro = true;  // a new run
  }
  void TearDown() override {
    // The runtime goes first, so its folder is deleted once nothing uses it.
    rt_.reset();
    // The flag is static and outlives the runtime. Entering the main scene clears it, so it is set
    // again here for whichever test runs next in this process.
    SceneMgr::isIntro = true;
    Debug::setEchoToStderr(true);
    std::filesystem::remove_all(dir_);
  }

  void frame() { rt_->frame(kFrame); }
  // Frames until the game time reaches t (within float slack).
  void runUntil(double t) {
    while (rt_->time().time + 1e-4 < t) frame();
  }
  // Hidden objects are found too: the tests look up panels while they are inactive. The first
  // match in scene order wins, and null means there is none.
  GameObject* find(const std::string& name) {
    for (GameObject* go : rt_->sceneObjects()) {
      if (go->name() == name) return go;
    }
    return nullptr;
  }
  // The file's exact bytes, or an empty string if it cannot be opened.
  std::string saved() {
    std::ifstream in(dir_ / "QBPlayerSave.json", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Call this before loading the main scene, whose manager takes its record from the file. The
  // picture goes back to 0 because the shared account sets it to 2.
  void savePosts(int posts) {
    GameData record = accountWithPosts(posts);
    record.profileImageID = 0;
    writeSaveFile(dir_, record);
  }
  size_t managers() {
    size_t n = 0;
    for (GameObject* go : rt_->sceneObjects()) n += go->getComponent<GameManager>() ? 1 : 0;
    return n;
  }

  std::filesystem::path dir_;
  std::unique_ptr<Runtime> rt_;
};

TEST_F(SceneFlow, AFirstStartMakesTheSaveSoundsAtOnePointSixAndOpensTheMainSceneAtFive) {
  ASSERT_TRUE(rt_->loadSceneNow("IntroScene"));
  EXPECT_EQ(rt_->activeSceneBuildIndex(), 0);
  EXPECT_EQ(managers(), 0u) << "the intro keeps its own copy of the record";
  frame();
  // The whole text is compared, so a change in member order, indentation or default values fails
  // here as well as a missing save.
  EXPECT_EQ(saved(),
            "{\n    \"BGMSound\": true,\n    \"EffectSound\": true,\n    \"FollowerScore\": 0,\n    \"Posts\": 0,\n"
            "    \"TotalScore\": 0,\n    \"UserName\": \"UserName\",\n    \"profileImageID\": 0,\n"
            "    \"StageData\": [],\n    \"LikeScore\": []\n}");
  const auto* sound = find("IntroScene")->getComponent<AudioSource>();
  // The two checks stand one frame either side of 1.6 s. runUntil stops at the first frame that
  // reaches its time, and its small slack keeps float error from adding another.
  runUntil(1.58);
  EXPECT_FALSE(sound->isPlaying());
  runUntil(1.62);
  EXPECT_TRUE(sound->isPlaying());
  runUntil(4.96);
  EXPECT_EQ(rt_->activeSceneName(), "IntroScene");
  runUntil(5.06);
  EXPECT_EQ(rt_->activeSceneName(), "MainScene");
  EXPECT_EQ(rt_->activeSceneBuildIndex(), 1);
  EXPECT_EQ(rt_->time().timeScale, 1.0f);
}

TEST_F(SceneFlow, TheIntroPanelFadesOnTheFirstEntryOnlyAndTheManagerStays) {
  ASSERT_TRUE(rt_->loadSceneNow("MainScene"));
  GameManager* first = GameManager::Instance();
  ASSERT_TRUE(first);
  GameObject* intro = find("IntroPanel");
  GameObject* main = find("MainPanel");
  ASSERT_TRUE(intro && main);
  frame();
  // One frame has already run, so a frame is taken off to get the moment the timeline began. The
  // times below count from there.
  const double start = rt_->time().time - kFrame;
  EXPECT_TRUE(intro->activeSelf());
  EXPECT_FALSE(main->activeSelf());
  auto* fade = intro->getComponent<UI_FadeInOut>();
  runUntil(start + 1.0);
  // One frame changes the alpha by 0.02 / 2 = 0.01, so the tolerance allows about three frames.
  EXPECT_NEAR(intro->getComponent<Image>()->color.a, 0.5f, 0.03f) << "halfway through the 2 s fade";
  EXPECT_FLOAT_EQ(fade->fadeTime, 2.0f);
  runUntil(start + 2.1);
  EXPECT_FALSE(intro->activeSelf()) << "the fade hides its panel";
  // Between the end of the fade and the end of the delay neither panel is shown, and the flag
  // still says intro.
  EXPECT_FALSE(main->activeSelf());
  EXPECT_TRUE(SceneMgr::isIntro);
  runUntil(start + 2.56);
  EXPECT_TRUE(main->activeSelf()) << "delayTime + fadeTime";
  EXPECT_FALSE(SceneMgr::isIntro);

  // A later entry in the same run: the main panel at once, the same manager.
  rt_->loadScene("MainScene");
  // loadScene only asks for the load; this frame carries it out.
  frame();
  EXPECT_EQ(GameManager::Instance(), first);
  EXPECT_EQ(managers(), 1u) << "no second manager is made";
  EXPECT_FALSE(find("IntroPanel")->activeSelf());
  EXPECT_TRUE(find("MainPanel")->activeSelf());
  EXPECT_FALSE(find("CameraMove")) << "the opening shot plays on the first entry only";
}

TEST_F(SceneFlow, GoStageSceneOpensTheStageOfTheRecordsPostsKeepingTheManager) {
  for (const int posts : {0, 12}) {
    // The test framework calls these once per test, so the loop calls them itself. The folder name
    // is the same each time, but it is emptied on the way.
    TearDown();  // a run of its own for each record
    SetUp();
    savePosts(posts);
    ASSERT_TRUE(rt_->loadSceneNow("MainScene"));
    frame();
    GameManager* gm = GameManager::Instance();
    ASSERT_EQ(gm->gameData->Posts, posts);
    rt_->findObjectOfType<SceneMgr>()->GoStageScene();
    frame();
    EXPECT_EQ(rt_->activeSceneName(), "StageScene" + std::to_string(posts));
    // Stage scenes follow each other in the build list from index 5, so 12 posts open index 17.
    EXPECT_EQ(rt_->activeSceneBuildIndex(), 5 + posts);
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_EQ(managers(), 1u);
  }
}

// The shot has three parts: a wait, the overlay, then the camera path together with the crowd's
// dissolve. Each check stands a little before or after a change, not on it.
TEST_F(SceneFlow, TheOpeningShotFollowsItsTimeline) {
  ASSERT_TRUE(rt_->loadSceneNow("MainScene"));
  // These are looked up once, before the first frame, and the pointers stay good while the scene
  // is loaded, even when an object is hidden.
  GameObject* overlay = find("IntroUI");
  GameObject* crowd = find("DummyPeople");
  auto* path = find("CameraMove")->getComponent<CameraPathPlayer>();
  auto* dissolve = crowd->getComponent<DissolveEffect>();
  Transform& cam = Camera::main()->transform();
  frame();
  const double start = rt_->time().time - kFrame;
  EXPECT_NEAR(cam.position().z, 3.75f, 1e-4f);
  EXPECT_NEAR(cam.position().y, 1.0f, 1e-4f);
  runUntil(start + 0.4);
  EXPECT_FALSE(overlay->activeSelf());
  runUntil(start + 0.52);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_FALSE(path->enabled());
  runUntil(start + 4.1);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_TRUE(path->enabled());
  EXPECT_TRUE(dissolve->enabled());
  runUntil(start + 6.5);
  EXPECT_GT(dissolve->amount(), 0.5f);
  EXPECT_GT(crowd->getComponentInChildren<MeshRenderer>()->dissolve, 0.5f);
  EXPECT_GT(cam.position().y, 1.5f) << "the path flies the camera";
  runUntil(start + 9.02);
  EXPECT_TRUE(path->finished());
  EXPECT_FALSE(crowd->activeSelf());
  // Ten more frames show that the camera stays at the end of the path and does not jump back.
  for (int i = 0; i < 10; ++i) frame();  // and it holds
  EXPECT_NEAR(cam.position().y, 7.0f, 1e-4f);
  EXPECT_NEAR(cam.position().z, -11.5f, 1e-4f);
  EXPECT_NEAR(cam.eulerAngles().x, 25.0f, 1e-3f);
}

// What the app shell runs after the window is resized: the bands follow it.
TEST_F(SceneFlow, ARefitAfterAResizeMovesTheBands) {
  ASSERT_TRUE(rt_->loadSceneNow("MainScene"));
  frame();
  EXPECT_EQ(Camera::main()->rect, (ViewportRect{0.0f, 0.0f, 1.0f, 1.0f}));
  rt_->setScreenSize(1536, 2048);
  refitScreens(*rt_);
  // The picture keeps 9:16. At 2048 high it is 2048 * 9 / 16 = 1152 wide, which is 0.75 of 1536,
  // and the remaining quarter is split into bands of 0.125 on each side.
  EXPECT_EQ(Camera::main()->rect, (ViewportRect{0.125f, 0.0f, 0.75f, 1.0f}));
  EXPECT_EQ(rt_->resolutionRequest()->height, 1440);
}

TEST_F(SceneFlow, TheOpeningShotStandsStillWhileTheTimeScaleIsZero) {
  ASSERT_TRUE(rt_->loadSceneNow("MainScene"));
  frame();
  Time::setTimeScale(0.0f);
  // 300 frames are 6 s of unscaled time, well past the overlay's start and the end of the panel's
  // fade, so anything that ignored the time scale would show.
  for (int i = 0; i < 300; ++i) frame();
  EXPECT_FALSE(find("IntroUI")->activeSelf());
  EXPECT_TRUE(find("IntroPanel")->activeSelf());
  Time::setTimeScale(1.0f);
}

}  // namespace
}  // namespace tp::test
