#pragma once
// GameManager: the one application-wide object. It survives scene loads, owns
// the live player record, the save component with the save's name, and the
// picture and stage catalogues. Escape (the phone's back key) twice within one
// second of game time quits the application.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/data_mgr.h"
#include "core/device_settings.h"
#include "core/game_data.h"
#include "core/image_data.h"
#include "core/stage_data.h"
#include "engine/runtime/game_api.h"

namespace tp {

class GameManager : public Component {
 public:
  // The live manager: the cached one, or the first live one in the loaded
  // scenes when the cache is empty or destroyed. nullptr when there is none.
  static GameManager* Instance();

  Ref<DataMgr> DataManager;
  std::string PlayerSave = "QBPlayerSave";
  // Unused: the whole progress lives in PlayerSave.
  std::string StageSave = "QBStageSave";
  std::shared_ptr<ImageData> profileImageData;
  std::shared_ptr<ImageData> postImageData;
  std::shared_ptr<ImageData> commentImageData;
  std::shared_ptr<StageData> stageData;
  // The live player record; set when the manager starts and never empty after.
  std::shared_ptr<GameData> gameData;
  Ref<GameObject> introUI;
  // This device's own settings (haptics, tips shown, a chosen 3D scale), read
  // when the manager starts; never part of the record.
  DeviceSettings settings;

  // Writes `settings` into the data folder; false (logged) when that fails.
  bool SaveSettings();

  // While a stage is in play: the followers it has won so far, which the live
  // record holds but the player has not banked. Set by the stage's top panel;
  // empty, or 0, when no stage is in play.
  std::function<std::int32_t()> followersInPlay;

  // Saves the live record under PlayerSave: every save point of the game
  // calls this. A failure is logged and changes nothing in memory.
  void SaveRecord();

  // The record's profile picture, for every screen that shows it: picture 0
  // when profileImageID is outside the profile catalogue (logged once for each
  // such value). The record keeps its value: the debug panel may set any.
  Picture profilePicture();

  // Forgets the Escape presses of the last second. Runs as a delayed call only.
  void DoubleClick();

  // The back key (Escape, the phone's back button): over an open card it does
  // what the card's Back, Resume or Cancel does; a stage in play pauses; on the
  // main page with nothing open, a second press within a second quits.
  void OnBack();
  static constexpr const char* kBackAgainToQuit = "Press back again to quit";

  void Awake() override;
  void Start() override;
  void Update() override;
  // Going to the background saves the record: the system may end a
  // backgrounded app without another word. A stage still in play is saved
  // without its followers, so a retry after coming back starts from the same
  // record as one without the trip.
  void OnApplicationPause(bool paused) override;

 private:
  static Ref<GameManager> instance;

  void save(const GameData& record);

  // Part of the manager's data; nothing reads them.
  [[maybe_unused]] bool isIntro = false;
  [[maybe_unused]] float timer = 0.0f;
  std::int32_t clickCount = 0;
  // The last profileImageID outside the catalogue that was logged.
  std::optional<std::int32_t> reportedProfileImageID_;
};

}  // namespace tp
