#include "core/game_manager.h"

#include <fmt/format.h>

#include "core/toast.h"
#include "engine/ui/card.h"
#include "engine/ui/ui_system.h"

namespace tp {

Ref<GameManager> GameManager::instance;

GameManager* GameManager::Instance() {
  if (!instance || instance->gameObject()->isDestroying()) instance = FindObjectOfType<GameManager>();
  return instance.get();
}

void GameManager::Awake() {
  // The first manager stays for the whole run; one that comes with a later
  // scene removes itself and never starts.
  if (FindObjectsOfType<GameManager>().size() == 1) {
    DontDestroyOnLoad(gameObject());
  } else {
    Destroy(gameObject());
  }
}

void GameManager::Start() {
  settings = DeviceSettings::read(Application::persistentDataPath());
  if (!DataManager) DataManager = gameObject()->getComponent<DataMgr>();
  if (!DataManager) {
    Debug::logError("GameManager on " + name() + " has no DataManager; the player record is not loaded");
    if (!gameData) gameData = std::make_shared<GameData>();
    return;
  }
  gameData = DataManager->DataLoadText(PlayerSave, gameData);
}

bool GameManager::SaveSettings() {
  return settings.write(Application::persistentDataPath());
}

void GameManager::SaveRecord() {
  if (gameData) save(*gameData);
}

void GameManager::OnApplicationPause(bool paused) {
  if (!paused || !gameData) return;
  // One save with the numbers to keep: a second one would leave the record
  // with the followers as the backup.
  const std::int32_t inPlay = followersInPlay ? followersInPlay() : 0;
  if (inPlay == 0) {
    save(*gameData);
  } else {
    save(gameData->withoutFollowersInPlay(inPlay));
  }
}

void GameManager::save(const GameData& record) {
  if (!DataManager) {
    Debug::logError("GameManager on " + name() + " has no DataManager; the player record is not saved");
    return;
  }
  DataManager->DataSaveText(record, PlayerSave);
}

void GameManager::Update() {
  // With a text field focused, Escape closes its keyboard and is no back press
  // (the field takes the key when it looks first, this covers the other order).
  const bool typing = UiSystem::currentlyTyping();
  if (Input::GetKeyDown(Key::Escape) && !typing) {
    OnBack();
  } else if (clickCount == 2) {
    CancelInvoke("DoubleClick");
    Application::Quit();
  }
}

void GameManager::OnBack() {
  Card* top = UiSystem::currentTopCard();
  // Nothing to step back from: the opening, a stage before play starts.
  if (!top) return;
  if (!top->home) {
    // Back steps back: what the card's own Back, Resume or Cancel does, or
    // nothing over a card without one (a decided stage's screens).
    clickCount = 0;
    CancelInvoke("DoubleClick");
    top->back();
    return;
  }
  // The home page with nothing open: a second press within a second quits.
  ++clickCount;
  if (!IsInvoking("DoubleClick")) Invoke("DoubleClick", 1.0f, [this] { DoubleClick(); });
  if (clickCount == 1) Toast::Show(kBackAgainToQuit, 1.0f);
}

Picture GameManager::profilePicture() {
  const std::int32_t id = gameData ? gameData->profileImageID : 0;
  const auto count = static_cast<std::int64_t>(profileImageData->images.size());
  if (id >= 0 && id < count) return profileImageData->GetImage(id);
  if (reportedProfileImageID_ != id) {
    Debug::logWarning(
        fmt::format("profileImageID {0} is outside the profile catalogue of {1} pictures; picture 0 is "
                    "shown",
                    id, count));
    reportedProfileImageID_ = id;
  }
  return profileImageData->GetImage(0);
}

void GameManager::DoubleClick() {
  clickCount = 0;
}

}  // namespace tp
