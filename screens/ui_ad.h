#pragma once
// The reward multiplier screen after a clear: books the post, plays the clear
// effect and sound, runs a pointer over a bar of five zones until it slows to a
// stop, and offers the zone's multiplier on the post's likes for a rewarded ad.
// The decline takes the plain count. Either way the clear screen comes next.

#include <utility>
#include <vector>

#include "engine/runtime/game_api.h"
#include "screens/heart_slide.h"

namespace tp {

class Button;
class FirstTip;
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
  // The first multiplier's tip, shown with the bar.
  Ref<FirstTip> tip;
  // Scene values: world units per sixtieth of a second, per sixtieth per
  // second, how long one draw of the random factor holds, turning lines.
  float speed = 0.0f;
  float speedDecrease = 0.0f;
  float randomFactorSeconds = 0.0f;
  std::pair<float, float> minMaxMovePoint{0.0f, 0.0f};
  // One marker per zone, left to right; point holds each zone's right boundary.
  std::vector<Ref<RectTransform>> targets;
  std::vector<float> point;
  int result = 5;

  // The multiplier of a zone, 0 when `zone` is not one.
  static int multiplierOf(int zone);
  // The zone that x lies in: the first whose right boundary (in `boundaries`,
  // left to right) lies strictly beyond it; -1 past the last.
  static int zoneAt(const std::vector<float>& boundaries, float x);

  void Start() override;
  void Update() override;

  void Run();
  void GetResult();
  void OnClickAD();
  void OnNoThank();
  void GetReward();

  // The label while the heart still moves: no figure that would then drop.
  static constexpr const char* kSlidingLabel = "Get X?";

  bool running() const { return slide_.Running; }
  float currentSpeed() const { return slide_.curSpeed; }
  // The slide as this screen's scene values set it.
  HeartSlideDef slideDef() const;

 private:
  // The heart's direction, running flag and signed speed.
  HeartSlide slide_;
  // The post's likes are booked once, by the reward or the decline.
  bool booked_ = false;

  Routine CoClear();
  // result: the first zone whose right boundary lies beyond x; unchanged past the last.
  void resultAt(float x);
  // Books the likes, saves, and hands over to the clear screen.
  void bookAndLeave(int likes);
};

}  // namespace tp
