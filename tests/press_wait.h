#pragma once
// A test taps as a player does: after a card has opened, closed or been
// replaced, it waits for the screen to take presses again (see Card).

#include "engine/runtime/runtime.h"
#include "engine/ui/ui_system.h"

namespace tp::test {

template <class Frame>
void waitForPresses(Runtime& rt, Frame frame, int mostFrames = 300) {
  for (int i = 0; i < mostFrames; ++i) {
    const UiSystem* ui = rt.findSystem<UiSystem>();
    if (!ui || !ui->holdsPresses()) return;
    frame();
  }
}

}  // namespace tp::test
