#pragma once
// Timed sequences: C++20 coroutines that wait in game time. A component starts one
// with StartSequence(); it runs at once up to its first co_await and then resumes after
// the frame steps of the frame in which its wait is over. A time scale of 0 stretches
// every wait; hiding or destroying the owner's object ends its sequences.
//
//   Sequence Blink() { while (on) { label->SetActive(false); co_await Wait(0.5); ... } }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/missing_link.h"
#include "engine/time.h"

namespace engine {

class Sequence {
 public:
  struct promise_type {
    const Time* clock = nullptr;
    double resumeAt = 0;        // game time at which the wait is over
    int64_t suspendedFrame = 0; // never resumes in the frame it suspended in
    // Set when the sequence reached through a missing scene link: it has ended there.
    const std::type_info* missingLink = nullptr;

    Sequence get_return_object() { return Sequence{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() {
      try {
        throw;
      } catch (const MissingLink& missing) {
        missingLink = missing.target;
      } catch (...) {
        std::terminate();
      }
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// co_await Wait(seconds): resume once that much game time has passed.
struct Wait {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.resumeAt = p.clock->time + seconds;
    p.suspendedFrame = p.clock->frameCount;
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.resumeAt = p.clock->time;
    p.suspendedFrame = p.clock->frameCount;
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
