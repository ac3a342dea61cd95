/*
 * Collects reset callbacks and runs them in registration order.
 */
#include "engine/core/StaticState.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& resets() {
  // Built on first use, so static initializers elsewhere can register early.
  static std::vector<std::function<void()>> r;
  return r;
}
}  // namespace

void RegisterStaticReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void ResetStatics() {
  for (auto& reset : resets()) reset();
}

}  // namespace engine
