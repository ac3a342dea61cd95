#pragma once
#include "engine/core/Handle.h"
#include "engine/core/StaticState.h"

// The static "the live one" field of a component: reads as absent once that component is destroyed,
// and is emptied by engine::ResetStatics(). Keep one as a function-local static.
template <class T>
class InstanceSlot {
 public:
  InstanceSlot() {
    engine::RegisterStaticReset([this] { handle_.reset(); });
  }
  InstanceSlot(const InstanceSlot&) = delete;
  InstanceSlot& operator=(const InstanceSlot&) = delete;

  T* get() const { return handle_.get(); }
  void Set(T* component) { handle_ = engine::Handle<T>(component); }

 private:
  engine::Handle<T> handle_;
};
