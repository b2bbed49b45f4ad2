#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "platform/Seconds.h"

namespace m3 {

// What a routine asked for when it last suspended.
struct WaitRequest {
  enum class Kind { NextFrame, Duration };
  Kind kind = Kind::NextFrame;
  Seconds duration;
};

// A timed routine: a C++20 coroutine started by a component (Component::StartRoutine). It runs to
// its first wait at once and is then resumed by the runtime between frames.
//
//   Routine Board::FillBoardCo() {
//     co_await WaitSeconds(refillDelay);
//     ...
//   }
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    WaitRequest request;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// co_await WaitSeconds(0.5f): resumes in the first later frame whose time has reached the end.
struct WaitSeconds {
  Seconds duration;
  explicit WaitSeconds(float seconds) : duration(Seconds::FromFloat(seconds)) {}
  explicit WaitSeconds(double seconds) : duration(Seconds::FromDouble(seconds)) {}
  explicit WaitSeconds(Seconds seconds) : duration(seconds) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().request = {WaitRequest::Kind::Duration, duration};
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().request = {WaitRequest::Kind::NextFrame, {}};
  }
  void await_resume() const noexcept {}
};

}  // namespace m3
