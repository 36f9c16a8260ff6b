#include "engine/runtime/routine.h"

#include "engine/runtime/runtime.h"

namespace tp::detail {

// Frame times are 32-bit floats; sums of them land a hair short of round values.
constexpr double kTimeEpsilon = 1e-5;

const RoutineClock& routineClock() {
  return Runtime::current().routineClock();
}

Routine RoutinePromise::get_return_object() {
  return Routine(RoutineHandle::from_promise(*this));
}

std::suspend_always RoutinePromise::await_transform(Routine&& child) {
  RoutineHandle h = child.release();
  wait = {WaitKind::Child, 0.0, 0};
  if (h) {
    // The nested routine runs at once up to its first wait, like a started one.
    h.resume();
    if (h.done()) {
      std::exception_ptr e = h.promise().error;
      h.destroy();
      if (e) std::rethrow_exception(e);
      wait = {WaitKind::None, 0.0, 0};
    } else {
      this->child = h;
    }
  }
  return {};
}

bool stepRoutine(RoutineHandle h) {
  RoutinePromise& p = h.promise();
  const RoutineClock& clock = routineClock();
  switch (p.wait.kind) {
    case WaitKind::GameTime:
      if (clock.gameTime + kTimeEpsilon < p.wait.until) return false;
      break;
    case WaitKind::RealTime:
      if (clock.realTime + kTimeEpsilon < p.wait.until) return false;
      break;
    case WaitKind::Frame:
      if (clock.frame < p.wait.frame) return false;
      break;
    case WaitKind::Child: {
      if (p.child) {
        const bool childDone = stepRoutine(p.child);  // rethrows the child's error
        if (!childDone) return false;
        p.child.destroy();
        p.child = {};
      }
      break;
    }
    case WaitKind::None:
      break;
  }
  p.wait = {};
  h.resume();
  if (h.done()) {
    if (p.error) std::rethrow_exception(p.error);
    return true;
  }
  return false;
}

}  // namespace tp::detail
