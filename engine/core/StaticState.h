#pragma once
#include <functional>

namespace engine {

// Static state (instance slots, static events, caches) registers how to clear itself, so a test can
// tear a world down and start a clean one. Registration is meant for objects of static lifetime.
void RegisterStaticReset(std::function<void()> reset);
void ResetStatics();

}  // namespace engine
