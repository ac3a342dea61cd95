#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct Wait {
  enum class Kind { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Until };
  Kind kind = Kind::None;
  double until = 0.0;  // target time for the seconds kinds
  long frame = 0;      // frame in which it suspended, for NextFrame
  std::function<bool()> condition;
};

// Awaitables, used as `co_await NextFrame{}` inside a Routine.
struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
  double seconds;
};
struct RealSeconds {
  double seconds;
};
struct Until {
  std::function<bool()> condition;
};
struct While {
  std::function<bool()> condition;
};

class RoutineScheduler;

// A timed routine: a C++20 coroutine run by the world's scheduler on the main thread. A component
// starts it with StartRoutine; `co_await` of another Routine runs that one to its end first.
class Routine {
 public:
  struct promise_type;
  using handle_type = std::coroutine_handle<promise_type>;

  struct promise_type {
    Wait wait;
    handle_type child;         // innermost nested routine being awaited
    handle_type continuation;  // the routine awaiting this one
    RoutineScheduler* scheduler = nullptr;

    // A routine stopped while it waits on a nested one takes that one with it.
    ~promise_type() {
      if (child) child.destroy();
    }

    Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(handle_type h) noexcept {
        if (auto parent = h.promise().continuation) {
          parent.promise().child = {};
          return parent;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct WaitAwaiter {
      promise_type* p;
      bool await_ready() noexcept { return false; }
      void await_suspend(handle_type) noexcept {}
      void await_resume() noexcept { p->wait.kind = Wait::Kind::None; }
    };
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(EndOfFrame);
    WaitAwaiter await_transform(Seconds s);
    WaitAwaiter await_transform(RealSeconds s);
    WaitAwaiter await_transform(Until u);
    WaitAwaiter await_transform(While w);

    struct ChildAwaiter {
      handle_type childHandle;
      bool await_ready() noexcept { return !childHandle || childHandle.done(); }
      std::coroutine_handle<> await_suspend(handle_type parent) noexcept {
        childHandle.promise().continuation = parent;
        childHandle.promise().scheduler = parent.promise().scheduler;
        parent.promise().child = childHandle;
        return childHandle;
      }
      void await_resume() noexcept {
        if (childHandle) childHandle.destroy();
      }
    };
    ChildAwaiter await_transform(Routine&& child);
  };

  Routine() = default;
  explicit Routine(handle_type h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  handle_type release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  handle_type h_;
};

// Identifies one started routine, for stopping it; stays valid (and inert) after the routine ends.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(RoutineId a, RoutineId b) { return a.value == b.value; }
};

}  // namespace engine
