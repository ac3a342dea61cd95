#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/StaticState.h"

namespace engine {

namespace detail {
struct EventStateBase {
  virtual ~EventStateBase() = default;
  virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// A handle to one subscription. Disconnect removes exactly that occurrence.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::EventStateBase> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
  void Disconnect() {
    if (auto s = state_.lock()) s->Remove(id_);
    state_.reset();
  }
  bool connected() const { return !state_.expired(); }

 private:
  std::weak_ptr<detail::EventStateBase> state_;
  std::uint64_t id_ = 0;
};

// Disconnects by itself when it goes out of scope or is reassigned.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : c_(std::move(c)) {}  // NOLINT: implicit by design
  ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, {})) {}
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      c_.Disconnect();
      c_ = std::exchange(o.c_, {});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { c_.Disconnect(); }
  void Disconnect() { c_.Disconnect(); }

 private:
  Connection c_;
};

// A list of connections that all go together, for a component's enable step.
class Connections {
 public:
  Connections& operator+=(Connection c) {
    list_.emplace_back(std::move(c));
    return *this;
  }
  void Clear() { list_.clear(); }
  bool empty() const { return list_.empty(); }

 private:
  std::vector<ScopedConnection> list_;
};

// Multicast event: handlers run synchronously in subscription order; the same handler added twice runs
// twice; a change made while the event is being raised takes effect from the next raise.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Connection Connect(Handler handler) {
    auto next = std::make_shared<std::vector<Slot>>(*state_->slots);
    std::uint64_t id = ++state_->nextId;
    next->push_back(Slot{id, std::move(handler)});
    state_->slots = std::move(next);
    return Connection(std::weak_ptr<detail::EventStateBase>(state_), id);
  }

  void Raise(Args... args) const {
    std::shared_ptr<const std::vector<Slot>> snapshot = state_->slots;
    for (const Slot& slot : *snapshot) slot.handler(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

  std::size_t HandlerCount() const { return state_->slots->size(); }
  void Clear() { state_->slots = std::make_shared<std::vector<Slot>>(); }

 private:
  struct Slot {
    std::uint64_t id;
    Handler handler;
  };
  struct State final : detail::EventStateBase {
    std::shared_ptr<const std::vector<Slot>> slots = std::make_shared<std::vector<Slot>>();
    std::uint64_t nextId = 0;
    void Remove(std::uint64_t id) override {
      auto next = std::make_shared<std::vector<Slot>>(*slots);
      for (auto it = next->begin(); it != next->end(); ++it) {
        if (it->id == id) {
          next->erase(it);
          break;
        }
      }
      slots = std::move(next);
    }
  };
  std::shared_ptr<State> state_;
};

// An event of static lifetime; cleared by ResetStatics.
template <class... Args>
class StaticEvent : public Event<Args...> {
 public:
  StaticEvent() {
    RegisterStaticReset([this] { this->Clear(); });
  }
};

}  // namespace engine
