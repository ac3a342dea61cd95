#pragma once
#include "engine/core/Handle.h"
#include "engine/core/StaticState.h"

namespace kestrune {

// The static "this scene's instance" of a component type. It reads as absent once the component is
// destroyed, and engine::ResetStatics() empties it.
template <class T>
class SceneInstance {
 public:
  static T* Get() { return Slot().get(); }
  static void Set(T* component) { Slot() = engine::Handle<T>(component); }

 private:
  static engine::Handle<T>& Slot() {
    static engine::Handle<T>* slot = [] {
      auto* s = new engine::Handle<T>();
      engine::RegisterStaticReset([s] { s->reset(); });
      return s;
    }();
    return *slot;
  }
};

}  // namespace kestrune
