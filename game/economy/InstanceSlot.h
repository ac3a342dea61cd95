#pragma once
#include "engine/core/Handle.h"
#include "engine/core/StaticState.h"

namespace kestrune {

// The static "this scene's instance" slot of a component type. It reads as absent once the component
// is destroyed, and ResetStatics empties it.
template <class T>
class InstanceSlot {
 public:
  static T* Get() { return Handle().get(); }
  static void Set(T* component) { Handle() = engine::Handle<T>(component); }

 private:
  static engine::Handle<T>& Handle() {
    static engine::Handle<T>* slot = [] {
      auto* s = new engine::Handle<T>();
      engine::RegisterStaticReset([s] { s->reset(); });
      return s;
    }();
    return *slot;
  }
};

}  // namespace kestrune
