#pragma once
// PromoPose: the show poses of the promotional scene on top of the stock pose
// driver. Five bool parameters each blend in one move: "isFirst" a wave,
// "isSecond" a jump, "isThird" a clap, "isFourth" a spin, "isFifth" a cheer.
// With none on, the character breathes as usual. Several on at once mix.
//
//   PromoPose::install(*animator);   // declares the five and drives the pose

#include <array>

#include <glm/glm.hpp>

#include "engine/anim/biped_pose.h"

namespace tp {

class Animator;

class PromoPose {
 public:
  static constexpr std::array<const char*, 5> kParameters = {"isFirst", "isSecond", "isThird", "isFourth", "isFifth"};
  // Seconds of pose clock to blend a move in or out.
  static constexpr float kBlend = 0.2f;

  static PromoPose& install(Animator& animator);

  void operator()(Animator& animator, float animTime, float dt);

  // 0 to 1: how far each move is blended in, in kParameters order.
  const std::array<float, 5>& weights() const { return weights_; }

 private:
  BipedPose base_;
  std::array<float, 5> weights_{};
};

}  // namespace tp
