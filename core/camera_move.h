#pragma once
// CameraMove: the nine-second opening shot. The camera starts low looking a
// little up; an overlay shows from 0.5 s to 4 s; then the camera path player
// on cameraMove flies the camera while the dummy crowd dissolves; at 9 s the
// camera settles high, looking 25 degrees down, and the crowd is hidden.

#include "engine/runtime/game_api.h"

namespace tp {

class CameraMove : public Component {
 public:
  // Off until the flight, so the shot opens on a still camera.
  Ref<GameObject> cameraMove;
  Ref<GameObject> mainCamera;
  // The crowd seen in the shot; it dissolves as the camera flies off.
  Ref<GameObject> dummyPeople;
  Ref<GameObject> introUI;

  static constexpr glm::vec3 kStartPosition{0.0f, 1.0f, 3.75f};
  static constexpr glm::vec3 kStartRotation{-10.0f, 0.0f, 0.0f};
  static constexpr glm::vec3 kEndPosition{0.0f, 7.0f, -11.5f};
  static constexpr glm::vec3 kEndRotation{25.0f, 0.0f, 0.0f};

  void Start() override;

 private:
  Routine coCameraMove();
  void place(glm::vec3 position, glm::vec3 rotation);
};

}  // namespace tp
