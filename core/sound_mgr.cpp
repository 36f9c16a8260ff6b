/*
 * Finds the live sound manager of the loaded scenes and plays music and effects through it, as the
 * player's settings allow. The static entry points look the manager up, pick a clip and hand it to
 * SFXPlay, which gives each effect an object of its own, while music runs on the one source
 * bgSound.
 */
#include "core/sound_mgr.h"

#include "core/game_data.h"
#include "core/game_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace tp {

namespace {

// The player's settings; a scene without a game manager plays with the
// settings of a fresh record (both on).
const GameData& settings() {
  static const GameData fresh;
  GameManager* gm = GameManager::Instance();
  return (gm && gm->gameData) ? *gm->gameData : fresh;
}

}  // namespace

Ref<SoundMgr> SoundMgr::instance;

SoundMgr* SoundMgr::Instance() {
  // A manager whose object is already being destroyed counts as gone, so a call during a scene
  // change searches again instead of playing on the dying one.
  if (!instance || instance->gameObject()->isDestroying()) instance = FindObjectOfType<SoundMgr>();
  return instance.get();
}

void SoundMgr::PlayEffect(const std::string& sfxName, SoundName clip) {
  SoundMgr* sound = Instance();
  if (!sound) return;
  const auto at = static_cast<size_t>(clip);
  if (at >= sound->effectSoundList.size()) {
    Debug::logError("SFXPlay: the sound " + sfxName + " needs effect clip " + std::to_string(at) + "; the scene has " +
                    std::to_string(sound->effectSoundList.size()));
    return;
  }
  sound->SFXPlay(sfxName, sound->effectSoundList[at], 1.0f);
}

void SoundMgr::PlayVoice() {
  SoundMgr* sound = Instance();
  if (!sound) return;
  const std::vector<std::shared_ptr<AudioClip>>& voices = sound->peopleSoundList;
  if (voices.empty()) {
    Debug::logError("SFXPlay: the scene has no voices");
    return;
  }
  // The index must stay below the size: with 3 voices only 0, 1 and 2 are valid.
  const int voice = Random::range(0, static_cast<int>(voices.size()));
  sound->SFXPlay("sound", voices[static_cast<size_t>(voice)], Random::range(0.1f, 0.5f));
}

void SoundMgr::PlayButtonClick() {
  if (SoundMgr* sound = Instance()) sound->SFXPlay("Button", sound->ButtonClick, 1.0f);
}

void SoundMgr::Start() {
  if (bgSound) BgSoundPlay(bgList.at(0));
}

void SoundMgr::SFXPlay(const std::string& sfxName, const std::shared_ptr<AudioClip>& clip, float soundSize) {
  // Checked before the clip, so a missing clip is not logged while effects are off.
  if (!settings().EffectSound) return;
  if (!clip) {
    Debug::logError("SFXPlay: the sound " + sfxName + " has no clip");
    return;
  }
  GameObject* effect = GameObject::create(sfxName + "Sound");
  auto* source = effect->addComponent<AudioSource>();
  source->clip = clip;
  source->volume = soundSize;
  source->loop = false;
  source->play();
  Destroy(effect, clip->length());
}

void SoundMgr::BgSoundPlay(const std::shared_ptr<AudioClip>& clip) {
  // The setting is read only here: music switched on later needs another call to start.
  if (!settings().BGMSound) return;
  bgSound->clip = clip;
  bgSound->loop = true;
  bgSound->volume = 1.0f;
  bgSound->play();
}

}  // namespace tp
