#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class World;
struct Time;
struct RectTransform;

// Base of every behaviour. The world calls, in this order for one component: OnCreate (once, when its
// object is first active), OnEnable, Start (before its first Update, after every component of the
// scene has been created and enabled), Update and LateUpdate each frame, OnDisable, OnDestroy.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  RectTransform& rect() const;
  World& world() const;
  const Time& time() const;

  // The concrete class, as a number (see ComponentKind.h); set when the component is added.
  std::uint32_t typeTag() const { return typeTag_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return running_; }

  // Routines are owned by this component; they stop with StopRoutine, StopAllRoutines, when the
  // object is deactivated and when the component is destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  // Delayed calls by name: after `seconds` of scaled time, call `action` unless cancelled.
  void Invoke(const std::string& name, float seconds, std::function<void()> action);
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

  // Lifecycle callbacks.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool running_ = false;  // OnEnable called and not yet OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  // Whether the class has an Update or a LateUpdate of its own: the frame visits only those.
  bool hasUpdate_ = true;
  bool hasLateUpdate_ = true;
  std::uint32_t typeTag_ = 0;
  int runningIndex_ = -1;
  int updateIndex_ = -1;
  int lateUpdateIndex_ = -1;
};

template <class T>
using ComponentHandle = Handle<T>;

}  // namespace engine
