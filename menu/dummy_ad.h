#pragma once
// The promotional show: DummyAD runs a character through six timed phases
// (its animation parameters, sideways slides, a crowd voice and a final
// exit to x = 2, y = 2), each phase logged with the time since the game
// started; DummyADUI is the counter beside it that keeps climbing.

#include <cstdint>
#include <vector>

#include "engine/runtime/game_api.h"

namespace tp {

class Animator;
class Text;

class DummyAD : public Component {
 public:
  // Seconds of the six phases.
  std::vector<float> animationSpeeds;
  Ref<Animator> anime;
  Ref<GameObject> intro;

  void Start() override;

  // "call coFirst" and the like, followed by the time since start as the
  // shortest text that reads back as the same 32-bit float.
  static std::string phaseLine(const char* text, float seconds);

 private:
  Routine coAnimation(float first, float second, float third, float fourth, float fifth, float sixth);
  Routine coFirst(float x);
  Routine coSecond();
  Routine coThird();
  Routine coFourth(float x);
  Routine coFifth();
  Routine coSixth(float x);
  void logPhase(const char* text);
};

class DummyADUI : public Component {
 public:
  Ref<Text> text;

  void Update() override;

  std::int64_t score() const { return score_; }

 private:
  // 64 bits: at 260 a second the counter would pass 32 bits in about three months.
  std::int64_t score_ = 0;
  float timer = 0.05f;
};

}  // namespace tp
