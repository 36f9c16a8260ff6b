#pragma once
// Step-wise routines as C++20 coroutines.
//
//   Routine coCreate() {
//     co_await WaitForSeconds{3.5f};
//     ...
//   }
//   StartCoroutine(coCreate());
//
// A routine may also co_await another Routine; it resumes once that one ends.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace tp {

using RoutineId = std::uint64_t;

// Waits a number of seconds of game time (stands still at time scale 0).
struct WaitForSeconds {
  float seconds = 0.0f;
};
// Waits a number of seconds of real time.
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
};
// Waits until the next frame.
struct NextFrame {};

class Routine;

namespace detail {

enum class WaitKind { None, GameTime, RealTime, Frame, Child };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0.0;       // game or real time
  std::uint64_t frame = 0;  // frame number to resume in
};

struct RoutinePromise;
using RoutineHandle = std::coroutine_handle<RoutinePromise>;

// The clock the waits read; set by the runtime that runs the routine.
struct RoutineClock {
  double gameTime = 0.0;
  double realTime = 0.0;
  std::uint64_t frame = 0;
};
const RoutineClock& routineClock();

struct RoutinePromise {
  RoutineWait wait;
  RoutineHandle child;  // awaited nested routine, owned by this promise
  std::exception_ptr error;

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  std::suspend_always await_transform(WaitForSeconds w) {
    wait = {WaitKind::GameTime, routineClock().gameTime + w.seconds, 0};
    return {};
  }
  std::suspend_always await_transform(WaitForSecondsRealtime w) {
    wait = {WaitKind::RealTime, routineClock().realTime + w.seconds, 0};
    return {};
  }
  std::suspend_always await_transform(NextFrame) {
    wait = {WaitKind::Frame, 0.0, routineClock().frame + 1};
    return {};
  }
  std::suspend_always await_transform(Routine&& child);

  ~RoutinePromise() {
    if (child) child.destroy();
  }
};

// Resumes the routine if what it waits for has come. Returns true when it has ended.
// Rethrows an exception the body threw (the routine has then ended too).
bool stepRoutine(RoutineHandle h);

}  // namespace detail

class Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() = default;
  explicit Routine(detail::RoutineHandle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  detail::RoutineHandle release() { return std::exchange(handle_, {}); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  detail::RoutineHandle handle_;
};

}  // namespace tp
