/*
 * Start begins the sound coroutine before it checks for the DataManager, so a missing one costs
 * the save load but not the sound; Update adds up frame time until the main scene opens.
 */
#include "core/intro_scene.h"

#include "core/scene_names.h"

namespace tp {

void IntroScene::Start() {
  IntroAudio = gameObject()->getComponent<AudioSource>();
  StartCoroutine(coSound());
  if (!DataManager) {
    Debug::logError("IntroScene on " + name() + " has no DataManager; the player save is not loaded");
    return;
  }
  gameData = DataManager->DataLoadText(PlayerSave);
}

Routine IntroScene::coSound() {
  co_await WaitForSeconds{1.6f};
  if (AudioSource* audio = IntroAudio.get()) audio->play();
}

void IntroScene::Update() {
  if (timer < 5.0f) {
    timer += Time::deltaTime();
  } else {
    Scenes::LoadScene(kMainScene);
  }
}

}  // namespace tp
