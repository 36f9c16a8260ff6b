#pragma once
// The match zone: a trigger with three anchors. The first character dropped in
// waits at PointA; its twin completes the match, both fly into PointC and the
// player wins followers. Any other character is thrown back out.

#include <vector>

#include "engine/runtime/game_api.h"
#include "stage/follower_board.h"

namespace tp {

class ComboSystem;
class Image;
class StageMgr;

class Match : public Component {
 public:
  std::vector<Ref<GameObject>> PlaceObjects;
  Ref<ComboSystem> combo;
  Ref<GameObject> PointA;
  Ref<GameObject> PointB;
  Ref<GameObject> PointC;
  Ref<StageMgr> gameManager;
  // The top panel.
  Ref<FollowerBoard> topUI;
  Ref<Image> commentPrefabs;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void SetObject(GameObject* temp);

  // The followers a match wins while the combo counts `currentCombo`: 10 alone,
  // then 14, 21, 28 ... in a combo.
  static int gainAt(int currentCombo);
  // The most a stage of `pairs` pairs can win: every pair in one unbroken combo.
  static int mostFollowers(int pairs);

 private:
  // Follower gain of the next match: 10 alone, then 14, 21, 28 ... in a combo.
  int ScoreCount() const;
  void ObjectAction(GameObject* temp);
  void CreateComment();

  Ref<Transform> parent;
  // Comment bubbles fading out, destroyed a second after they began.
  std::vector<Ref<GameObject>> fadingComments;
};

}  // namespace tp
