#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/InstanceSlot.h"

namespace kestrune::hc_kestrune_core {

// Bases of components of which one instance is reached through T::Instance(). The slot is one per
// concrete T, shared by the three bases, and reads as absent once its object is destroyed (so the
// first instance of the next scene takes it). engine::ResetStatics() empties it.
//
// Subclasses that override OnCreate or OnApplicationQuit call the base first. A duplicate's own
// creation work after the base step still runs; its object goes at the end of the frame.
template <class T>
class StaticInstance : public engine::Component {
 public:
  // The current instance, or nullptr.
  static T* Instance() { return InstanceSlot<T>::Get(); }

 protected:
  // Takes the slot, whether or not another instance holds it.
  void OnCreate() override { InstanceSlot<T>::Set(static_cast<T*>(this)); }
  void OnApplicationQuit() override {
    InstanceSlot<T>::Clear();
    world().Destroy(&gameObject());
  }

};

template <class T>
class Singleton : public StaticInstance<T> {
 protected:
  // A second instance removes its whole object and leaves the slot to the first.
  void OnCreate() override {
    if (StaticInstance<T>::Instance()) {
      this->world().Destroy(&this->gameObject());
      return;
    }
    StaticInstance<T>::OnCreate();
  }
};

template <class T>
class PersistentSingleton : public Singleton<T> {
 protected:
  // The first instance survives scene loads; one that comes again with a reloaded scene removes itself.
  void OnCreate() override {
    if (StaticInstance<T>::Instance()) {
      this->world().Destroy(&this->gameObject());
      return;
    }
    Singleton<T>::OnCreate();
    this->world().DontDestroyOnLoad(&this->gameObject());
  }
};

}  // namespace kestrune::hc_kestrune_core
