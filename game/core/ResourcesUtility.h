#pragma once
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/SdkCoreLog.h"
#include "game/core/TypeName.h"

namespace plumix_sdk::module::core::utilities {

class ResourcesUtility {
 public:
  // Builds a copy of the template at `path` under `parent` (nullptr: a root of the active scene) and
  // returns it as T: the copy itself when T is engine::GameObject, else the T on the copy's root.
  // A missing template, or one whose root has no T, logs an error and gives nullptr. The copy keeps
  // the template's name exactly.
  template <class T>
  static T* LoadAndInstantiateTemplate(const std::string& path, engine::GameObject* parent) {
    engine::World* world = engine::World::current();
    engine::GameObject* copy = world ? world->Instantiate(path, parent) : nullptr;
    T* result = nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      result = copy;
    } else if (copy) {
      result = copy->GetComponent<T>();
      if (!result) world->Destroy(copy);
    }
    if (!result) {
      CoreLog(engine::LogLevel::Error,
              "Can't load template of type " + SimpleClassName<T>() + " at path \"" + path + "\"");
      return nullptr;
    }
    CoreLog(engine::LogLevel::Info, "Instantiated template " + copy->name());
    return result;
  }
};

}  // namespace plumix_sdk::module::core::utilities
