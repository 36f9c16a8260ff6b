#pragma once
// SoundMgr: the music of a scene and every sound effect. Each scene that makes
// sound has its own; it does not survive scene loads. The player's settings
// switch music (read when the manager starts) and effects (read on every effect).

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/game_api.h"

namespace tp {

class AudioClip;
class AudioSource;

// Indices of the clips of effectSoundList.
enum class SoundName : int {
  MatchSuccess = 0,
  MatchFail = 1,
  StageClear = 2,
  StageFail = 3,
  FollowerSound = 4,
  LikeSound = 5,
  BoostPost = 6,
};

class SoundMgr : public Component {
 public:
  // The sound manager of the loaded scenes (cached; found again after a scene
  // change). nullptr when there is none.
  static SoundMgr* Instance();

  Ref<AudioSource> bgSound;
  std::vector<std::shared_ptr<AudioClip>> bgList;
  // In the order of SoundName.
  std::vector<std::shared_ptr<AudioClip>> effectSoundList;
  std::vector<std::shared_ptr<AudioClip>> peopleSoundList;
  std::shared_ptr<AudioClip> ButtonClick;

  // Plays `clip` once at volume `soundSize` (0 to 1) on a new object named
  // sfxName + "Sound", removed after the clip's length. Nothing when effects are off.
  void SFXPlay(const std::string& sfxName, const std::shared_ptr<AudioClip>& clip, float soundSize);
  // Starts `clip` as the scene's looping music on bgSound, when music is on.
  void BgSoundPlay(const std::shared_ptr<AudioClip>& clip);
  // The effect clip `clip` of effectSoundList at volume 1 under `sfxName`, on
  // the sound manager of the loaded scenes (nothing when none lives). A list
  // too short for the clip is an error of the scene: it is logged and nothing plays.
  static void PlayEffect(const std::string& sfxName, SoundName clip);
  // A character's voice: a random clip of peopleSoundList at a random volume
  // from 0.1 to 0.5 under "sound". A scene without voices is logged and nothing plays.
  static void PlayVoice();
  // The click every button plays before it acts: the "Button" effect with
  // ButtonClick at volume 1, on the sound manager of the loaded scenes (none
  // when no sound manager lives).
  static void PlayButtonClick();

  void Start() override;

 private:
  static Ref<SoundMgr> instance;
};

}  // namespace tp
