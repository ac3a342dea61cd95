/*
 * Drives coroutines for one world. Each co_await fills the Wait in the awaiting routine's promise
 * and suspends; the scheduler polls the innermost routine of each entry once in the frame pass and
 * once in the end-of-frame pass, and resumes it when its Wait is met. The scheduler owns the root
 * coroutine frames through its entries. Stopping only marks an entry, and Compact destroys the
 * frame later, when no resume is in progress.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

namespace engine {

using P = Routine::promise_type;

// Waits are written field by field: this is the hot path of every routine.
P::WaitAwaiter P::await_transform(NextFrame) {
  wait.kind = Wait::Kind::NextFrame;
  // Remembering the frame makes the wait last into a later one: a routine that suspends in frame 7
  // is ready once frameCount reaches 8.
  wait.frame = scheduler->time().frameCount;
  return {this};
}
P::WaitAwaiter P::await_transform(EndOfFrame) {
  wait.kind = Wait::Kind::EndOfFrame;
  return {this};
}
P::WaitAwaiter P::await_transform(Seconds s) {
  wait.kind = Wait::Kind::ScaledSeconds;
  // The target is absolute: 2 seconds awaited at time 10.0 give 12.0. It is measured in scaled
  // time, so a timeScale of 0 holds the routine.
  wait.until = scheduler->time().time + s.seconds;
  return {this};
}
P::WaitAwaiter P::await_transform(RealSeconds s) {
  wait.kind = Wait::Kind::RealSeconds;
  wait.until = scheduler->time().unscaledTime + s.seconds;
  return {this};
}
P::WaitAwaiter P::await_transform(Until u) {
  wait.kind = Wait::Kind::Until;
  wait.condition = std::move(u.condition);
  return {this};
}
P::WaitAwaiter P::await_transform(While w) {
  wait.kind = Wait::Kind::Until;
  // Stored as an Until with the condition negated, so Ready needs no separate case.
  wait.condition = [c = std::move(w.condition)] { return !c(); };
  return {this};
}
// Ownership of the child frame passes to the awaiter, which destroys it on resuming; if the parent
// is stopped first, the parent's promise destroys it.
P::ChildAwaiter P::await_transform(Routine&& child) { return ChildAwaiter{child.release()}; }

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_) {
    if (e.root) e.root.destroy();
  }
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine, std::string tag) {
  auto h = routine.release();
  // An empty routine gets id 0, which tests as false.
  if (!h) return {};
  h.promise().scheduler = this;
  std::uint64_t id = ++nextId_;
  entries_.push_back(Entry{id, owner, h, std::move(tag)});
  Resume(entries_.size() - 1);
  // A routine that never waits is already done here, so its entry goes at once and the returned id
  // matches nothing.
  Compact();
  return RoutineId{id};
}

void RoutineScheduler::Stop(RoutineId id) {
  for (Entry& e : entries_) {
    if (e.id == id.value) {
      // Only a mark, since a routine may stop itself and its frame must not be destroyed while it
      // is executing.
      e.stopped = true;
      dirty_ = true;
    }
  }
  Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (Entry& e : entries_) {
    if (e.owner == owner) {
      e.stopped = true;
      dirty_ = true;
    }
  }
  Compact();
}

void RoutineScheduler::StopTagged(const Component* owner, const std::string& tag) {
  for (Entry& e : entries_) {
    if (e.owner == owner && e.tag == tag) {
      e.stopped = true;
      dirty_ = true;
    }
  }
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (const Entry& e : entries_) {
    if (e.id == id.value) return !e.stopped && !e.root.done();
  }
  return false;
}

bool RoutineScheduler::HasTagged(const Component* owner, const std::string& tag) const {
  for (const Entry& e : entries_) {
    if (e.owner == owner && e.tag == tag && !e.stopped && !e.root.done()) return true;
  }
  return false;
}

std::size_t RoutineScheduler::count() const {
  std::size_t n = 0;
  for (const Entry& e : entries_) n += (!e.stopped && !e.root.done()) ? 1 : 0;
  return n;
}

// Follows the child links from the root, since only the deepest routine holds the current wait;
// when it ends, FinalAwaiter hands control back to its parent.
Routine::handle_type RoutineScheduler::Innermost(Routine::handle_type h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}

bool RoutineScheduler::Ready(const Wait& wait, bool endOfFrame) const {
  switch (wait.kind) {
    case Wait::Kind::None: return !endOfFrame;
    case Wait::Kind::NextFrame: return !endOfFrame && time_.frameCount > wait.frame;
    case Wait::Kind::EndOfFrame: return endOfFrame;
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
    case Wait::Kind::ScaledSeconds: return !endOfFrame && time_.time >= wait.until - 1e-9;
    case Wait::Kind::RealSeconds: return !endOfFrame && time_.unscaledTime >= wait.until - 1e-9;
    case Wait::Kind::Until: return !endOfFrame && wait.condition && wait.condition();
  }
  return false;
}

void RoutineScheduler::Resume(std::size_t index) {
  // Entries may be appended while resuming, so re-read by index after each step.
  ++running_;
  Routine::handle_type h = Innermost(entries_[index].root);
  if (!entries_[index].stopped && !h.done()) h.resume();
  if (entries_[index].root.done()) dirty_ = true;
  --running_;
}

void RoutineScheduler::ResumeFrame() {
  std::size_t n = entries_.size();  // routines started during this pass wait for the next one
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].stopped || entries_[i].root.done()) continue;
    if (Ready(Innermost(entries_[i].root).promise().wait, false)) Resume(i);
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].stopped || entries_[i].root.done()) continue;
    if (Ready(Innermost(entries_[i].root).promise().wait, true)) Resume(i);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (running_ > 0 || !dirty_) return;
  dirty_ = false;
  std::size_t out = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.stopped || e.root.done()) {
      e.root.destroy();
      continue;
    }
    // Survivors slide down in order: with the middle of three entries stopped, the third moves to
    // slot 1 and the size becomes 2.
    if (out != i) entries_[out] = std::move(e);
    ++out;
  }
  entries_.resize(out);
}

}  // namespace engine
