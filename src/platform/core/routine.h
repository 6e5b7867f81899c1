#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink() {
//     for (;;) {
//       co_await WaitForSeconds(2.0f);  // first action 2 s after the start
//       Toggle();
//     }
//   }
//   ... StartCoroutine(Blink());
//
// The engine resumes routines once per frame, after every Update and before
// every LateUpdate. A routine ends with its component, when its object is
// deactivated, or with StopAllCoroutines.
#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

class Component;

class Routine {
 public:
  enum class Wait { None, Seconds, Frame };

  struct promise_type {
    Wait wait = Wait::None;
    double wakeTime = 0.0;      // Seconds: resume once Time::time reaches it
    long long waitFrame = 0;    // Frame: the frame in which the wait began
    double lastDeadline = -1.0; // deadline of the timed wait last resumed from
    long long lastResumeFrame = -1;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Suspends the routine for t seconds of scaled game time. When a routine waits
// again right after a timed wait ended, the new wait counts from the old
// deadline, so "forever: wait 2 s, act" acts at 2, 4, 6 s without drift.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Suspends the routine until the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace eng
