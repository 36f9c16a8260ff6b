#pragma once
// The reward multiplier screen after a clear: books the post, plays the clear
// effect and sound, runs a pointer over a bar of five zones until it slows to a
// stop, and offers the zone's multiplier on the post's likes for a rewarded ad.
// The decline takes the plain count. Either way the clear screen comes next.

#include <utility>
#include <vector>

#include "engine/runtime/game_api.h"

namespace tp {

class Button;
class Image;
class RectTransform;
class Text;

class UI_Ad : public Component {
 public:
  Ref<GameObject> ClearParticle;
  // This screen's own card, shown 1 s in; not the stage's clear screen.
  Ref<GameObject> ClearPanel;
  Ref<Text> adText;
  Ref<Image> movePoint;
  Ref<Button> ADButton;
  // Scene values: world units per frame, per frame per second, turning lines.
  float speed = 0.0f;
  float speedDecrease = 0.0f;
  std::pair<float, float> minMaxMovePoint{0.0f, 0.0f};
  // One marker per zone, left to right; point holds each zone's right boundary.
  std::vector<Ref<RectTransform>> targets;
  std::vector<float> point;
  int result = 5;

  // The multiplier of a zone, 0 when `zone` is not one.
  static int multiplierOf(int zone);

  void Start() override;
  void Update() override;

  void Run();
  void GetResult();
  void OnClickAD();
  void OnNoThank();
  void GetReward();

  bool running() const { return Running; }
  float currentSpeed() const { return curSpeed; }

 private:
  bool goingLeft = false;
  bool Running = false;
  float curSpeed = 0.0f;
  // The post's likes are booked once, by the reward or the decline.
  bool booked_ = false;

  Routine CoClear();
  // result: the first zone whose right boundary lies beyond x; unchanged past the last.
  void resultAt(float x);
  // Books the likes, saves, and hands over to the clear screen.
  void bookAndLeave(int likes);
};

}  // namespace tp
