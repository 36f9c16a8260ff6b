#pragma once
// A burst of confetti over a screen: every child image flies out from the
// centre when the object is shown, tumbles down and fades, on real time.

#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/game_api.h"

namespace tp {

class ConfettiBurst : public Component {
 public:
  float lifetime = 1.8f;     // real seconds
  float launchSpeed = 1500;  // reference pixels per second
  float gravity = 1900;      // reference pixels per second squared

  void OnEnable() override;
  void Update() override;

 private:
  struct Piece {
    glm::vec2 velocity{0.0f};
    float spin = 0.0f;
  };
  std::vector<Piece> pieces_;
  float age_ = 0.0f;
};

}  // namespace tp
