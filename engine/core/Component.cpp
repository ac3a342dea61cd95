/*
 * Ties a component to its object and world. Accessors go through the owning object, enabling
 * becomes lifecycle calls on the world, and routines and delayed calls go to the world's routine
 * runner under this component. All of that reaches through gameObject_, null until the component
 * is attached, so it cannot be used from a constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentKind.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
// Counts from 1, so that tag 0 can mean an unstamped component, which ComponentAs answers with
// dynamic_cast.
std::uint32_t NewTypeTag() {
  static std::uint32_t last = 0;
  return ++last;
}
}  // namespace detail

Component::~Component() = default;

RectTransform& Component::rect() const { return gameObject_->rect(); }
World& Component::world() const { return gameObject_->world(); }
const Time& Component::time() const { return world().time(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World& w = world();
  if (!w.IsLive(*gameObject_) || !gameObject_->activeInHierarchy() || destroyed_) return;
  if (enabled && !running_) {
    // A component disabled before its object first became active has not had OnCreate yet, so it
    // needs both steps.
    if (!created_) {
      w.CreateAndEnable(this);
    } else {
      w.EnableComponent(this);
    }
  } else if (!enabled && running_) {
    w.DisableComponent(this);
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  // Like engines, a routine cannot start on an inactive object.
  if (!gameObject_->activeInHierarchy() || destroyed_) return {};
  return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { world().routines().Stop(id); }
void Component::StopAllRoutines() { world().routines().StopAll(this); }
bool Component::IsRoutineRunning(RoutineId id) const { return world().routines().IsRunning(id); }

namespace {
// Parameters are taken by value because the coroutine outlives the call that started it.
Routine DelayedCall(float seconds, std::function<void()> action) {
  co_await Seconds{seconds};
  action();
}
}  // namespace

void Component::Invoke(const std::string& name, float seconds, std::function<void()> action) {
  if (!gameObject_->activeInHierarchy() || destroyed_) return;
  world().routines().Start(this, DelayedCall(seconds, std::move(action)), "invoke:" + name);
}

void Component::CancelInvoke(const std::string& name) { world().routines().StopTagged(this, "invoke:" + name); }

bool Component::IsInvoking(const std::string& name) const {
  return world().routines().HasTagged(this, "invoke:" + name);
}

}  // namespace engine
