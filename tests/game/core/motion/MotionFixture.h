#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/common/WorldFixture.h"

namespace motion_test {

// Frames of 1/64 s add up exactly, so delays and durations land on known frames.
inline constexpr float kStep = 1.0f / 64.0f;

class MotionFixture : public testing_support::WorldFixture {
 protected:
  // Adds a component whose designer fields are set before it is created.
  template <class T>
  T* Add(engine::GameObject* object, const std::function<void(T&)>& setup = {}) {
    engine::World::Construction scope(world());
    T* component = object->AddComponent<T>();
    if (setup) setup(*component);
    return component;
  }
  void Steps(int count) { Frames(count, kStep); }
};

}  // namespace motion_test
