#pragma once
#include <memory>

namespace engine {

// Shared by an engine object and every handle to it; cleared when the object is destroyed.
struct Liveness {
  bool alive = true;
};

// A weak reference to an engine object (game object or component). It reads as absent once the
// object has been destroyed, which is the engine's notion of "present".
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: implicit like a pointer
  Handle(T* object);         // NOLINT: implicit like a pointer; defined below for engine objects
  template <class U>
  Handle(const Handle<U>& other) : life_(other.life()), raw_(other.raw()) {}  // NOLINT

  T* get() const { return life_ && life_->alive ? raw_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool present() const { return get() != nullptr; }
  void reset() {
    life_.reset();
    raw_ = nullptr;
  }

  const std::shared_ptr<Liveness>& life() const { return life_; }
  T* raw() const { return raw_; }

 private:
  std::shared_ptr<Liveness> life_;
  T* raw_ = nullptr;
};

template <class T>
bool operator==(const Handle<T>& a, const Handle<T>& b) {
  return a.get() == b.get();
}

// Base of game objects and components: carries the liveness that handles observe.
class Object {
 public:
  Object() : life_(std::make_shared<Liveness>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool alive() const { return life_->alive; }
  const std::shared_ptr<Liveness>& liveness() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<Liveness> life_;
};

template <class T>
Handle<T>::Handle(T* object) {
  if (object) {
    life_ = static_cast<const Object*>(object)->liveness();
    raw_ = object;
  }
}

}  // namespace engine
