#pragma once
// IntroScene: the opening scene's one component. It loads (on a first start,
// creates) the player save, plays the intro sound 1.6 s in and opens
// "MainScene" once 5 s have passed.

#include <memory>
#include <string>

#include "core/data_mgr.h"
#include "core/game_data.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/game_api.h"

namespace tp {

class IntroScene : public Component {
 public:
  Ref<DataMgr> DataManager;
  std::string PlayerSave = "QBPlayerSave";
  // Loaded at start so that a first start leaves a save behind; the game
  // manager of the main scene reads the file again for itself.
  std::shared_ptr<GameData> gameData;

  void Start() override;
  void Update() override;

  // Seconds since the intro started.
  float elapsed() const { return timer; }

 private:
  Routine coSound();

  Ref<AudioSource> IntroAudio;
  float timer = 0.0f;
};

}  // namespace tp
