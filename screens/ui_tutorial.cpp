#include "screens/ui_tutorial.h"

#include <stdexcept>

namespace tp {

void UI_Tutorial::Start() {
  StartCoroutine(coStart(ActiveTime));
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
