/*
 * Sends each core log line to the installed handler, or to the engine log while none is set.
 */
#include "game/core/SdkCoreLog.h"

#include <utility>

#include "engine/core/StaticState.h"

namespace plumix_sdk::module::core {

namespace {
struct HandlerSlot {
  CoreLogHandler handler;
  HandlerSlot() {
    // The captured address stays fixed because the one slot is a function-local static.
    engine::RegisterStaticReset([this] { handler = nullptr; });
  }
};

CoreLogHandler& Handler() {
  static HandlerSlot slot;
  return slot.handler;
}
}  // namespace

void SetCoreLogHandler(CoreLogHandler handler) { Handler() = std::move(handler); }

void CoreLog(engine::LogLevel level, std::string_view text) {
  if (const CoreLogHandler& handler = Handler()) {
    handler(level, text);
    return;
  }
  engine::log::Write(level, text);
}

}  // namespace plumix_sdk::module::core
