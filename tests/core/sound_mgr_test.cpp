// The sound manager: effects on their own objects that go after the clip's
// length, the effect switch read on every effect, and music that respects the
// music switch at the moment the manager starts.

#include "core/sound_mgr.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "tests/core/core_fixture.h"

namespace tp::test {
namespace {

// The sample count is seconds times 8000, so 0.5 s gives 4000 samples at 8000 a second, and the
// cast drops any fraction. Tests about timing rely on this length, and the constant sample value
// plays no part in them.
std::shared_ptr<AudioClip> clipOf(const std::string& name, float seconds) {
  return AudioClip::fromSamples(name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.2f), 1, 8000);
}

// The constructor only registers the scene and builds no game object, so a test can still write a
// save file before it calls start().
class SoundMgrTest : public ::testing::Test {
 protected:
  SoundMgrTest() : rt(optionsFor(folder)) {
    AudioSettings silent;
    silent.silent = true;
    rt.system<Audio>().configure(silent);
    // The builder runs on each load of MainScene, so loading it a second time makes a fresh
    // manager with its own sources and clips.
    rt.scenes().add("MainScene", 1, [](Runtime&) {
      GameObject* gmObject = GameObject::create("GameManager");
      auto* gm = gmObject->addComponent<GameManager>();
      gm->DataManager = gmObject->addComponent<DataMgr>();
      GameObject* soundObject = GameObject::create("SoundMgr");
      auto* sound = soundObject->addComponent<SoundMgr>();
      sound->bgSound = soundObject->addComponent<AudioSource>();
      sound->bgList = {clipOf("MainTheme", 3.0f)};
      // Seven clips fill indices 0 to 6, and BoostPost is index 6, the last of them.
      for (int i = 0; i < 7; ++i) sound->effectSoundList.push_back(clipOf("Effect" + std::to_string(i), 0.5f));
      // The longer clip takes the place of Effect6, so a test can tell it from the others by both
      // name and length.
      sound->effectSoundList[static_cast<size_t>(SoundName::BoostPost)] = clipOf("BoostPost", 2.5f);
      sound->peopleSoundList = {clipOf("Voice", 0.3f)};
      sound->ButtonClick = clipOf("Click", 0.1f);
    });
  }
  // A failed ASSERT_TRUE leaves only this helper, not the test that called it. That is why a test
  // checks Instance() itself before relying on it.
  void start() {
    ASSERT_TRUE(rt.loadSceneNow("MainScene"));
    rt.frame(0.02f);
  }
  // Valid only after start(), because the GameManager comes from the scene. The reference is to
  // the live record, so writing to it changes what the manager reads next.
  GameData& record() { return *GameManager::Instance()->gameData; }
  // Live objects with a sound source and that name.
  std::vector<GameObject*> named(const std::string& name) {
    std::vector<GameObject*> out;
    for (AudioSource* s : FindObjectsOfType<AudioSource>()) {
      if (s->name() == name) out.push_back(s->gameObject());
    }
    return out;
  }
  // Order matters here: the constructor passes folder to the runtime's options, so folder must be
  // built first. Destruction runs the other way, so the runtime ends while its save folder still
  // exists.
  QuietLog quiet;
  SaveFolder folder;
  Runtime rt;
};

TEST_F(SoundMgrTest, EffectPlaysOnItsOwnObjectWhichGoesAfterTheClipsLength) {
  start();
  SoundMgr* sound = SoundMgr::Instance();
  ASSERT_NE(sound, nullptr);
  sound->SFXPlay("Boost Post", sound->effectSoundList.at(static_cast<size_t>(SoundName::BoostPost)), 0.7f);
  ASSERT_EQ(named("Boost PostSound").size(), 1u) << "the blank stays in the name";
  auto* source = named("Boost PostSound")[0]->getComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip->name(), "BoostPost");
  EXPECT_FLOAT_EQ(source->volume, 0.7f);
  EXPECT_FALSE(source->loop);

  // The clip lasts 125 frames of 0.02 s. The checks stand two frames to either side, at 123 and
  // 127, so a frame of rounding in the removal time does not matter.
  for (int i = 0; i < 123; ++i) rt.frame(0.02f);  // 2.46 s
  EXPECT_EQ(named("Boost PostSound").size(), 1u);
  for (int i = 0; i < 4; ++i) rt.frame(0.02f);  // 2.54 s
  EXPECT_TRUE(named("Boost PostSound").empty());
}

TEST_F(SoundMgrTest, EffectsOverlapEachOnItsOwnObject) {
  start();
  SoundMgr* sound = SoundMgr::Instance();
  sound->SFXPlay("sound", sound->peopleSoundList.at(0), 0.2f);
  sound->SFXPlay("sound", sound->peopleSoundList.at(0), 0.4f);
  const auto voices = named("soundSound");
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_TRUE(voices[0]->getComponent<AudioSource>()->isPlaying());
  EXPECT_TRUE(voices[1]->getComponent<AudioSource>()->isPlaying());
}

// An effect named by SoundName plays its clip of effectSoundList; a list too
// short for it is logged and plays nothing, where an index used to throw out
// of the caller's step.
TEST_F(SoundMgrTest, EffectsByNamePlayTheirClipAndAShortListPlaysNothing) {
  start();
  SoundMgr::PlayEffect("Boost Post", SoundName::BoostPost);
  ASSERT_EQ(named("Boost PostSound").size(), 1u);
  auto* source = named("Boost PostSound")[0]->getComponent<AudioSource>();
  EXPECT_EQ(source->clip->name(), "BoostPost");
  EXPECT_FLOAT_EQ(source->volume, 1.0f);

  SoundMgr* sound = SoundMgr::Instance();
  // Cutting the list to BoostPost's own value leaves indices 0 to 5, so index 6 is the first one
  // missing. The log line therefore gives 6 both as the clip needed and as the count.
  sound->effectSoundList.resize(static_cast<size_t>(SoundName::BoostPost));
  sound->peopleSoundList.clear();
  // No frame runs between here and the second count, so the effect played earlier cannot expire in
  // between and hide a newly made object.
  const size_t before = rt.objectCount();
  EXPECT_NO_THROW(SoundMgr::PlayEffect("Boost Post", SoundName::BoostPost));
  EXPECT_NO_THROW(SoundMgr::PlayVoice());
  EXPECT_EQ(rt.objectCount(), before);
  EXPECT_TRUE(Debug::hasLine("SFXPlay: the sound Boost Post needs effect clip 6; the scene has 6"));
  EXPECT_TRUE(Debug::hasLine("SFXPlay: the scene has no voices"));
}

TEST_F(SoundMgrTest, AVoiceIsOneOfTheVoicesAtARandomVolume) {
  start();
  // No frame runs between the calls, so all twenty 0.3 s voices are still alive when they are
  // counted.
  for (int i = 0; i < 20; ++i) SoundMgr::PlayVoice();
  const auto voices = named("soundSound");
  ASSERT_EQ(voices.size(), 20u);
  for (GameObject* voice : voices) {
    auto* source = voice->getComponent<AudioSource>();
    EXPECT_EQ(source->clip->name(), "Voice");
    EXPECT_GE(source->volume, 0.1f);
    EXPECT_LE(source->volume, 0.5f);
  }
}

TEST_F(SoundMgrTest, TheEffectSwitchIsReadOnEveryEffect) {
  start();
  SoundMgr* sound = SoundMgr::Instance();
  record().EffectSound = false;
  const size_t before = rt.objectCount();
  sound->SFXPlay("Button", sound->ButtonClick, 1.0f);
  EXPECT_EQ(rt.objectCount(), before) << "no object at all with effects off";
  record().EffectSound = true;
  sound->SFXPlay("Button", sound->ButtonClick, 1.0f);
  EXPECT_EQ(named("ButtonSound").size(), 1u);
}

TEST_F(SoundMgrTest, MusicStartsWithTheManagerWhenTheSwitchIsOn) {
  start();
  AudioSource* bg = SoundMgr::Instance()->bgSound.get();
  EXPECT_TRUE(bg->isPlaying());
  EXPECT_TRUE(bg->loop);
  EXPECT_FLOAT_EQ(bg->volume, 1.0f);
  EXPECT_EQ(bg->clip, SoundMgr::Instance()->bgList.at(0));
  for (int i = 0; i < 250; ++i) rt.frame(0.02f);
  EXPECT_TRUE(bg->isPlaying()) << "5 s into a 3 s clip: it loops";
}

TEST_F(SoundMgrTest, MusicOffWhenTheSceneStartsStaysOffUntilTheNextScene) {
  GameData saved;
  saved.BGMSound = false;
  // This has to come before start(), since the manager looks at the music switch when it starts.
  writeSaveFile(folder.path(), saved);
  start();
  // A Ref turns false once its object is destroyed, which the check after the reload needs; a raw
  // pointer would dangle there.
  Ref<SoundMgr> first = SoundMgr::Instance();
  EXPECT_FALSE(first->bgSound->isPlaying());
  record().BGMSound = true;
  rt.frame(0.02f);
  EXPECT_FALSE(first->bgSound->isPlaying()) << "switching it on does not start this scene's music";

  // The click lasts 0.1 s, or five frames, and only two run before the last check. Its object is
  // therefore gone because the scene ended, not because the clip ran out.
  first->SFXPlay("Button", first->ButtonClick, 1.0f);
  Scenes::LoadScene("MainScene");
  rt.frame(0.02f);
  rt.frame(0.02f);
  EXPECT_FALSE(first) << "the old scene's manager went with its scene";
  SoundMgr* next = SoundMgr::Instance();
  ASSERT_NE(next, nullptr) << "the accessor finds the new scene's manager";
  EXPECT_TRUE(next->bgSound->isPlaying());
  EXPECT_TRUE(named("ButtonSound").empty()) << "effects end with their scene";
}

}  // namespace
}  // namespace tp::test
