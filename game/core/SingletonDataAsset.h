#pragma once
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "game/core/SdkCoreLog.h"
#include "game/core/TypeName.h"

namespace plumix_sdk::module::core {

// A designer data asset of which the game uses one copy, loaded on first use from the resources
// under the simple class name of T (see FileName). T derives from SingletonDataAsset<T>, is
// default-constructible, and is registered with engine::Resources::RegisterAsset<T>.
// engine::ResetStatics() forgets the cached copy.
template <class T>
class SingletonDataAsset {
 public:
  virtual ~SingletonDataAsset() = default;

  // The loaded asset; without one, a T with default values (after a warning). Never null.
  static std::shared_ptr<T> Instance() {
    std::shared_ptr<T>& cached = CachedInstance();
    if (!cached) cached = LoadAsset();
    if (!cached) {
      CoreLog(engine::LogLevel::Warning, "No instance of " + FileName() + " found, using default values");
      cached = std::make_shared<T>();
    }
    return cached;
  }
  // Loads if needed and tells whether an asset exists; never warns and never makes a default.
  static bool DoesInstanceExist() {
    std::shared_ptr<T>& cached = CachedInstance();
    if (!cached) cached = LoadAsset();
    return cached != nullptr;
  }

 protected:
  static std::string FileName() { return SimpleClassName<T>(); }

 private:
  static std::shared_ptr<T> LoadAsset() {
    engine::World* world = engine::World::current();
    return world ? world->resources().template Load<T>(FileName()) : nullptr;
  }
  struct CacheSlot {
    std::shared_ptr<T> asset;
    CacheSlot() {
      engine::RegisterStaticReset([this] { asset.reset(); });
    }
  };
  static std::shared_ptr<T>& CachedInstance() {
    static CacheSlot slot;
    return slot.asset;
  }
};

}  // namespace plumix_sdk::module::core
