#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class Component;

// Runs the routines of one world. Owners are components; a routine stops when stopped by id, when
// its owner stops all of its routines, or when its owner is disabled by deactivation or destroyed.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait, as engines do.
  RoutineId Start(Component* owner, Routine routine, std::string tag = {});
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  void StopTagged(const Component* owner, const std::string& tag);
  bool IsRunning(RoutineId id) const;
  bool HasTagged(const Component* owner, const std::string& tag) const;
  std::size_t count() const;

  // Called by the world: after the frame's updates, and at the end of the frame.
  void ResumeFrame();
  void ResumeEndOfFrame();

  // Wait bookkeeping used by the awaitables.
  const Time& time() const { return time_; }

 private:
  struct Entry {
    std::uint64_t id;
    Component* owner;
    Routine::handle_type root;
    std::string tag;
    bool stopped = false;
  };
  static Routine::handle_type Innermost(Routine::handle_type h);
  bool Ready(const Wait& wait, bool endOfFrame) const;
  void Resume(std::size_t index);
  void Compact();

  const Time& time_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 0;
  bool dirty_ = false;  // some entry finished or was stopped since the last compaction
  int running_ = 0;  // nesting depth of resumes; entries are only erased when it is zero
};

}  // namespace engine
