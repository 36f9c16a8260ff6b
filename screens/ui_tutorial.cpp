#include "screens/ui_tutorial.h"

#include <stdexcept>

#include "stage/follower_board.h"

namespace tp {

void UI_Tutorial::Start() {
  board_ = FindObjectOfType<FollowerBoard>();
  StartCoroutine(coStart(ActiveTime));
}

void UI_Tutorial::Update() {
  if (zoneFreed_ || transform().childCount() == 0 || !transform().getChild(0)->gameObject()->activeSelf()) return;
  if (!board_) board_ = FindObjectOfType<FollowerBoard>();
  // A match wins followers: the player has it, and the zone is theirs.
  if (!board_ || board_->followerScore <= 0) return;
  zoneFreed_ = true;
  if (GameObject* hand = hintHand.get()) hand->setActive(false);
}

Routine UI_Tutorial::coStart(float x) {
  co_await WaitForSeconds{x};
  if (transform().childCount() == 0) {
    Debug::logError("UI_Tutorial: the overlay has no hint (child 0)");
    co_return;
  }
  transform().getChild(0)->gameObject()->setActive(true);
}

void UI_Tutorial::OnClosedTutorial() {
  // Hiding the object also ends the reveal routine.
  gameObject()->setActive(false);
}

}  // namespace tp
