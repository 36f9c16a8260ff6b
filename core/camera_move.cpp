/*
 * Plays the opening shot as one timed coroutine, started once the camera is in its first position.
 * Each object is fetched again after a wait and skipped when it is gone, so a missing one leaves
 * out its own step and the rest goes on.
 */
#include "core/camera_move.h"

#include "engine/gfx/camera_path_player.h"
#include "engine/gfx/dissolve_effect.h"

namespace tp {

void CameraMove::place(glm::vec3 position, glm::vec3 rotation) {
  if (GameObject* cam = mainCamera.get()) {
    cam->transform().setPosition(position);
    cam->transform().setEulerAngles(rotation);
  }
}

void CameraMove::Start() {
  place(kStartPosition, kStartRotation);
  StartCoroutine(coCameraMove());
}

Routine CameraMove::coCameraMove() {
  co_await WaitForSeconds{0.5f};
  if (GameObject* overlay = introUI.get()) overlay->setActive(true);
  co_await WaitForSeconds{3.5f};
  if (GameObject* overlay = introUI.get()) overlay->setActive(false);
  if (GameObject* path = cameraMove.get()) {
    if (auto* player = path->getComponent<CameraPathPlayer>()) player->setEnabled(true);
  }
  if (GameObject* crowd = dummyPeople.get()) {
    if (auto* dissolve = crowd->getComponent<DissolveEffect>()) dissolve->setEnabled(true);
  }
  // A fixed wait: nothing here listens for the end of the flight or the dissolve, so both have to
  // fit in these five seconds.
  co_await WaitForSeconds{5.0f};
  place(kEndPosition, kEndRotation);
  if (GameObject* crowd = dummyPeople.get()) crowd->setActive(false);
}

}  // namespace tp
