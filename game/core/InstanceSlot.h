#pragma once
#include "engine/core/Handle.h"
#include "engine/core/StaticState.h"

namespace kestrune::hc_kestrune_core {

// The static "live instance" of a component type, one per T. It reads as absent once that component is
// destroyed (so the first instance of the next scene takes it) and engine::ResetStatics() empties it.
template <class T>
class InstanceSlot {
 public:
  static T* Get() { return Slot().get(); }
  static void Set(T* component) { Slot() = engine::Handle<T>(component); }
  static void Clear() { Slot().reset(); }

 private:
  // Never destroyed, so a reset registered with the runtime can run at any time.
  static engine::Handle<T>& Slot() {
    static engine::Handle<T>* slot = [] {
      auto* s = new engine::Handle<T>();
      engine::RegisterStaticReset([s] { s->reset(); });
      return s;
    }();
    return *slot;
  }
};

}  // namespace kestrune::hc_kestrune_core
