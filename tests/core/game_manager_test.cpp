// The game manager: one for the whole run, the record loaded when it starts,
// Escape twice within a second of game time quits, and the catalogues.

#include "core/game_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/catalogues.h"
#include "engine/ui/canvas.h"
#include "engine/ui/card.h"
#include "engine/ui/rect_transform.h"
#include "tests/core/core_fixture.h"

namespace tp::test {
namespace {

// Names an object of a scene, so a test can find it.
struct Marker final : Component {};

std::vector<std::string> markers() {
  std::vector<std::string> out;
  // Asks the engine for live components, so an object from an unloaded scene must no longer appear
  // in the result.
  for (Marker* m : FindObjectsOfType<Marker>()) out.push_back(m->name());
  return out;
}

// Scene data of every scene here: the manager first, its save component on the
// same object, then a marker object of the scene. The main scene's marker is
// its home page, where the back key quits.
void buildWithManager(const std::string& marker) {
  GameObject* go = GameObject::create("GameManager");
  auto* data = go->addComponent<DataMgr>();
  auto* gm = go->addComponent<GameManager>();
  // The manager saves and loads through this pointer; one test sets it to null to see a save
  // without it.
  gm->DataManager = data;
  gm->profileImageData = std::make_shared<ImageData>();
  // One picture and one stage: index 0 is the only valid one in each, so the tests can reach an
  // index outside with small numbers.
  gm->profileImageData->images = {{"profile/profile_00.png"}};
  gm->stageData = std::make_shared<StageData>();
  gm->stageData->Stage = {50};
  GameObject* mark = GameObject::create(marker);
  mark->addComponent<Marker>();
  if (marker == "MainMarker") {
    mark->addComponent<RectTransform>();
    mark->addComponent<Canvas>();
    Card* home = mark->addComponent<Card>();
    home->page = true;
    home->home = true;
  }
}

class GameManagerTest : public ::testing::Test {
 protected:
  GameManagerTest() : rt(optionsFor(folder)) {
    // The scenes are only registered here. Loading waits for start(), so a test can first put a
    // save file, or something that blocks it, into the folder.
    rt.scenes().add("MainScene", 1, [](Runtime&) { buildWithManager("MainMarker"); });
    rt.scenes().add("StageScene0", 5, [](Runtime&) { buildWithManager("StageMarker"); });
  }
  void start(const std::string& scene) {
    ASSERT_TRUE(rt.loadSceneNow(scene));
    // Components start in a frame, not in the load itself; only after this one has the manager
    // read its record.
    rt.frame(0.02f);
  }
  QuietLog quiet;
  SaveFolder folder;
  Runtime rt;
};

TEST_F(GameManagerTest, LoadsTheRecordWhenItStarts) {
  GameData saved;
  saved.Posts = 4;
  saved.LikeScore = {1, 2, 3, 4};
  saved.UserName = "kim";
  writeSaveFile(folder.path(), saved);
  start("MainScene");
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(gm->gameData);
  // Four posts with four likes and a name differ from the defaults, so a fresh record cannot pass
  // for the loaded one.
  EXPECT_EQ(*gm->gameData, saved);
  EXPECT_FALSE(folder.has("QBStageSave.json"));
}

TEST_F(GameManagerTest, ARecordIsLiveEvenWhenTheLoadFails) {
  // A folder in the file's place makes the load fail. The manager must still hold a record, since
  // other code reads gameData through it.
  std::filesystem::create_directory(folder.file("QBPlayerSave.json"));
  start("MainScene");
  ASSERT_TRUE(GameManager::Instance()->gameData);
  EXPECT_EQ(*GameManager::Instance()->gameData, GameData{});
}

TEST_F(GameManagerTest, SurvivesSceneLoadsAndTheNewcomerRemovesItself) {
  start("MainScene");
  GameManager* first = GameManager::Instance();
  std::shared_ptr<GameData> live = first->gameData;
  // Serves as a marker: the file on disk holds 0 followers, so a reload of the record would lose
  // the 90.
  live->FollowerScore = 90;  // not saved

  Scenes::LoadScene("StageScene0");
  rt.frame(0.02f);  // the load happens at the end of this frame
  // A further frame after the new scene is in, so a newcomer that had wrongly survived would have
  // had its chance to start and reload the record.
  rt.frame(0.02f);
  EXPECT_EQ(GameManager::Instance(), first);
  EXPECT_EQ(FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<DataMgr>().size(), 1u) << "the newcomer's object went with it";
  // Compares the shared pointers, so an equal record in a new object would fail too.
  EXPECT_EQ(first->gameData, live) << "the newcomer never started, so nothing reloaded the record";
  EXPECT_EQ(live->FollowerScore, 90);
  EXPECT_EQ(markers(), std::vector<std::string>{"StageMarker"}) << "everything else of the old scene is gone";
}

TEST_F(GameManagerTest, InstanceFindsTheManagerAgainOnceTheCachedOneIsGone) {
  start("MainScene");
  // Held in a Ref because the object is about to go; a Ref turns false then, whereas a plain
  // pointer would be left dangling for the check at the end.
  Ref<GameManager> first = GameManager::Instance();
  // The object stays in place until the frame is over, but Instance must give null from this
  // moment on, before the frame below removes it.
  Destroy(first->gameObject());
  EXPECT_EQ(GameManager::Instance(), nullptr) << "a manager being destroyed is not handed out";
  rt.frame(0.02f);
  EXPECT_EQ(GameManager::Instance(), nullptr);
  // The new scene brings its own manager. With the first one gone it must stay, where a newcomer
  // beside a living manager removes itself.
  start("StageScene0");
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_FALSE(first) << "the first one is gone for good";
  EXPECT_EQ(GameManager::Instance(), FindObjectOfType<GameManager>());
}

// [SECTION] saving the record

TEST_F(GameManagerTest, SaveRecordWritesTheLiveRecordUnderThePlayerSave) {
  start("MainScene");
  GameManager* gm = GameManager::Instance();
  *gm->gameData = playedRecord();
  gm->SaveRecord();
  // Expects the file right after the call, without a frame in between, so the save does not wait
  // for the game loop.
  EXPECT_EQ(folder.read("QBPlayerSave.json"), recordToText(playedRecord()));

  // Without its save component nothing is written, and the record stays.
  gm->DataManager = nullptr;
  // Makes the live record differ from the file, so an unwanted write would show in the comparison
  // below.
  gm->gameData->Posts = 9;
  gm->SaveRecord();
  EXPECT_EQ(folder.read("QBPlayerSave.json"), recordToText(playedRecord()));
  EXPECT_EQ(gm->gameData->Posts, 9);
  EXPECT_TRUE(Debug::hasLineContaining("has no DataManager; the player record is not saved")) << dumpLog();
}

TEST_F(GameManagerTest, TheBackgroundSavesOnceWithTheFollowersInPlayLeftOut) {
  GameData atStart = playedRecord();
  // The file starts without followers, so the save made in mid-stage should differ from it by the
  // name alone.
  atStart.FollowerScore = 0;
  writeSaveFile(folder.path(), atStart);
  start("MainScene");
  GameManager* gm = GameManager::Instance();
  std::int32_t inPlay = 30;
  // Captures by reference, so the test can change the number later as a stage would; the manager
  // has to ask again at each save.
  gm->followersInPlay = [&inPlay] { return inPlay; };
  // The same 30 stand in the record and in the answer of followersInPlay, so the saved score is 30
  // - 30 = 0.
  gm->gameData->countStageFollowers(30);
  gm->gameData->UserName = "renamed";

  rt.setApplicationPaused(true);
  GameData kept = atStart;
  kept.UserName = "renamed";
  EXPECT_EQ(folder.read("QBPlayerSave.json"), recordToText(kept));
  // A second write would have pushed a record with the followers into the backup.
  EXPECT_EQ(folder.read("QBPlayerSave.json.bak"), recordToText(atStart)) << "one save: the backup is the file before";
  EXPECT_EQ(gm->gameData->FollowerScore, 30) << "the live record keeps them";

  // Once the stage is decided they are the player's and go into the save.
  rt.setApplicationPaused(false);
  // No followers are in play any more while the record still holds 30, so the next save subtracts
  // nothing and writes 30.
  inPlay = 0;
  rt.setApplicationPaused(true);
  kept.FollowerScore = 30;
  EXPECT_EQ(folder.read("QBPlayerSave.json"), recordToText(kept));
}

// [SECTION] Escape twice quits

void pressEscape(Runtime& rt) {
  // The key is down for exactly one frame and released after it, so the next call is a new press
  // and not a key still held.
  rt.input().pressKey(Key::Escape);
  rt.frame(0.02f);
  rt.input().releaseKey(Key::Escape);
}

void idle(Runtime& rt, double seconds) {
  // Rounds to the nearest frame: a quotient such as 0.96 / 0.02 can come out slightly below 48,
  // and cutting it off would shorten the gap by a frame, enough to blur the 0.98 s and 1.02 s
  // cases. A gap of one press frame gives 0 frames here.
  const int frames = static_cast<int>(std::lround(seconds / 0.02));
  for (int i = 0; i < frames; ++i) rt.frame(0.02f);
}

TEST_F(GameManagerTest, EscapeTwiceWithinOneSecondOfGameTimeQuits) {
  struct Case {
    const char* what;
    std::vector<double> gaps;  // seconds between one press and the next
    float timeScale;
    bool quits;
  };
  // The window is one second of game time. With a third press in the very next frame nothing
  // quits: it lands in the frame in which the quit would come. In the longer chain, the 1.5 s
  // pause clears those three presses, and the last two, 0.5 s apart, count as a new pair. With a
  // time scale of 0 game time stands still, so even 5 s of frames leave the window open.
  const Case cases[] = {
      {"0.5 s apart", {0.5}, 1.0f, true},
      {"0.98 s apart", {0.98}, 1.0f, true},
      {"1.02 s apart", {1.02}, 1.0f, false},
      {"1.5 s apart", {1.5}, 1.0f, false},
      {"three presses in three frames", {0.02, 0.02}, 1.0f, false},
      {"three presses, then the reset, then two", {0.02, 0.02, 1.5, 0.5}, 1.0f, true},
      {"paused: 5 s apart", {5.0}, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A runtime for each case, so neither counted presses nor a quit request carry over to the
    // next one.
    Runtime run(optionsFor(folder));
    run.scenes().add("MainScene", 1, [](Runtime&) { buildWithManager("MainMarker"); });
    run.loadSceneNow("MainScene");
    run.frame(0.02f);
    // Set after the first frame, so the manager has already started when game time slows or stops.
    Time::setTimeScale(c.timeScale);
    pressEscape(run);
    for (double gap : c.gaps) {
      idle(run, gap - 0.02);  // the press frame is the last 0.02 s of the gap
      pressEscape(run);
    }
    // The quit comes a frame after the second press; without these frames a case that quits would
    // be checked too early.
    idle(run, 0.1);
    EXPECT_EQ(run.quitRequested(), c.quits);
  }
}

TEST_F(GameManagerTest, QuitComesInTheFrameAfterTheSecondPress) {
  start("MainScene");
  pressEscape(rt);
  idle(rt, 0.2);
  pressEscape(rt);
  // The press frame is over here, yet the quit is not requested, which leaves room for the third
  // press that cancels it.
  EXPECT_FALSE(rt.quitRequested());
  rt.frame(0.02f);
  EXPECT_TRUE(rt.quitRequested());
}

// [SECTION] catalogues

TEST(Catalogues, AnIndexOutsideIsAnErrorNeverClampedOrWrapped) {
  ImageData pictures;
  pictures.images = {{"profile/profile_00.png"}};
  EXPECT_EQ(pictures.GetImage(0).path, "profile/profile_00.png");
  StageData stages;
  stages.Stage = {50, 160};
  EXPECT_EQ(stages.GetStage(1), 160);
  // 1 is the first index past a single picture, -1 must not reach back from the end, and 1000 must
  // not fall back to the last picture.
  for (int bad : {1, -1, 1000}) {
    EXPECT_THROW(pictures.GetImage(bad), std::out_of_range) << bad;
  }
  for (int bad : {2, -1}) EXPECT_THROW(stages.GetStage(bad), std::out_of_range) << bad;
  // Pins the full text, because the index and the size of the catalogue are what a reader of the
  // log needs to find the bad value.
  EXPECT_THAT([&] { pictures.GetImage(3); }, ::testing::ThrowsMessage<std::out_of_range>(::testing::StrEq(
                                                 "GetImage: picture 3 is outside the catalogue of 1 pictures")));
}

TEST_F(GameManagerTest, ABadIndexAbandonsTheCallersStepAndIsLogged) {
  // finished is set only if GetImage returns, so it shows whether Start was left in the middle.
  struct Reader final : Component {
    bool finished = false;
    void Start() override {
      GameManager* gm = GameManager::Instance();
      gm->profileImageData->GetImage(gm->gameData->profileImageID);
      finished = true;
    }
  };
  GameData saved;
  // The scene's catalogue holds one picture, so 5 is outside.
  saved.profileImageID = 5;
  writeSaveFile(folder.path(), saved);
  start("MainScene");
  // Created once the manager has its record, so Start in the next frame fails on the picture index
  // and not on a missing gameData.
  auto* reader = GameObject::create("TopPanel")->addComponent<Reader>();
  // Returns normally although Start throws: the runtime catches the error, logs it and goes on
  // with the frame.
  rt.frame(0.02f);
  EXPECT_FALSE(reader->finished);
  EXPECT_TRUE(Debug::hasLineContaining("picture 5 is outside the catalogue of 1 pictures")) << dumpLog();
}

TEST_F(GameManagerTest, AProfilePictureOutsideTheCatalogueShowsPictureZeroAndIsLoggedOnce) {
  start("MainScene");
  GameManager* gm = GameManager::Instance();
  // Replaces the single picture with two, which makes 1 valid and 2 the first index outside.
  gm->profileImageData->images = {{"profile/profile_00.png"}, {"profile/profile_01.png"}};
  struct Case {
    std::int32_t id;
    const char* shown;
  };
  // Unlike GetImage, profilePicture does not throw for a bad index. It shows picture 0, so a
  // damaged record cannot stop a screen from being drawn.
  for (const Case c : {Case{1, "profile/profile_01.png"}, Case{99999, "profile/profile_00.png"},
                       Case{-1, "profile/profile_00.png"}, Case{2, "profile/profile_00.png"}}) {
    SCOPED_TRACE(c.id);
    Debug::clearCapture();
    gm->gameData->profileImageID = c.id;
    // Three calls stand for three screens that show the picture; a bad id must give one line for
    // all of them, and the next bad id a line of its own.
    for (int screen = 0; screen < 3; ++screen) EXPECT_EQ(gm->profilePicture().path, c.shown);
    EXPECT_EQ(gm->gameData->profileImageID, c.id) << "the record keeps its value";
    const int lines = loggedContaining("profileImageID " + std::to_string(c.id) +
                                       " is outside the profile catalogue of 2 pictures; picture 0 is shown");
    EXPECT_EQ(lines, c.id == 1 ? 0 : 1) << dumpLog();
  }
}

TEST(Catalogues, PicturesComeFromTheBakersManifest) {
  QuietLog quiet;
  SaveFolder assets;
  // The manifest has a usable list, a member that is not a list, and no post_pictures at all, so
  // both failures can be asked for by name.
  assets.write("manifest.json", R"({"version": 1,
    "profile_pictures": [{"file": "profile/profile_00.png", "width": 256},
                         {"file": "profile/profile_01.png", "width": 256}],
    "sfx": "not a list"})");
  auto profiles = ImageData::fromManifest(assets.path(), "profile_pictures");
  ASSERT_EQ(profiles->images.size(), 2u);
  // The manifest holds paths relative to its folder; the catalogue must put that folder in front.
  EXPECT_EQ(profiles->GetImage(1).path, assets.path() + "/profile/profile_01.png");
  EXPECT_THROW(ImageData::fromManifest(assets.path(), "post_pictures"), std::runtime_error);
  EXPECT_THROW(ImageData::fromManifest(assets.path(), "sfx"), std::runtime_error);
  // Broken JSON must come out as the same kind of exception as a missing list, so a caller needs
  // only one handler.
  assets.write("manifest.json", "{");
  EXPECT_THROW(ImageData::fromManifest(assets.path(), "profile_pictures"), std::runtime_error);
}

TEST(Catalogues, FillCoversEveryPostWithComposedPicturesAndFigures) {
  QuietLog quiet;
  SaveFolder assets;
  assets.write("manifest.json", R"({"version": 1,
    "profile_pictures": [{"file": "profile/profile_00.png"}],
    "post_pictures": [{"file": "post/post_00.png"}, {"file": "post/post_01.png"}],
    "comment_pictures": [{"file": "comment/comment_00.png"}]})");
  Runtime rt;
  // Added to a bare runtime without a scene, and no frame is run, so the manager does not start
  // and the test sees only what fillCatalogues puts in.
  auto* gm = GameObject::create("GameManager")->addComponent<GameManager>();
  // The product is taken before the remainder, so post 1 gives 175 and post 14 gives 100 + 1050 %
  // 1000 = 150. It needs 64 bits: for post 2147483647 it is 161061273525, and the figure is 100 +
  // 525 = 625.
  fillCatalogues(*gm, assets.path(),
                 [](int post) { return static_cast<std::int32_t>(100 + 75 * static_cast<long long>(post) % 1000); });
  ASSERT_EQ(gm->postImageData->images.size(), static_cast<size_t>(kCataloguePosts));
  EXPECT_EQ(gm->postImageData->GetImage(1).path, assets.path() + "/post/post_01.png");
  EXPECT_EQ(gm->postImageData->GetImage(2), (Picture{"", 2})) << "the first post past the baked ones is composed";
  // The last listed entry carries its own index, so the numbers run on without a gap from the
  // baked pictures to the end of the list.
  EXPECT_EQ(gm->postImageData->GetImage(kCataloguePosts - 1).composedPost, kCataloguePosts - 1);
  // Only the upper end is open: a negative post stays an error, for the figures as well.
  EXPECT_THROW(gm->postImageData->GetImage(-1), std::out_of_range);
  EXPECT_EQ(gm->stageData->GetStage(0), 100);
  EXPECT_THROW(gm->stageData->GetStage(-1), std::out_of_range);
  // Past the listed posts both answer by the same rules, up to the last Posts a record can hold.
  for (int post : {kCataloguePosts - 1, kCataloguePosts, kCataloguePosts + 1, 1000000, 2147483647}) {
    // The first two posts of the loop stand on either side of the end of the list, so a jump
    // between the listed entries and the computed ones would show here.
    EXPECT_EQ(gm->postImageData->GetImage(post), (Picture{"", post})) << post;
    EXPECT_EQ(gm->stageData->GetStage(post), static_cast<std::int32_t>(100 + 75 * static_cast<long long>(post) % 1000))
        << post;
  }
  // Profile pictures are not extended as the posts are; the catalogue keeps the length it has in
  // the manifest.
  EXPECT_EQ(gm->profileImageData->images.size(), 1u);
  EXPECT_EQ(gm->commentImageData->GetImage(0).path, assets.path() + "/comment/comment_00.png");
}

}  // namespace
}  // namespace tp::test
