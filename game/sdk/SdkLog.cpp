/*
 * Gives the SDK one shared logger and routes the free logging functions through it. The logger is
 * built on the first message, which reads the level from the facade and may load the settings.
 */
#include "game/sdk/SdkLog.h"

#include <memory>

#include "engine/core/StaticState.h"
#include "game/sdk/Logger.h"
#include "game/sdk/Plumix.h"

namespace plumix_sdk {
namespace {

struct LoggerSlot {
  std::unique_ptr<Logger> logger;
  LoggerSlot() {
    engine::RegisterStaticReset([this] { logger.reset(); });
  }
};

LoggerSlot& Slot() {
  static LoggerSlot slot;
  return slot;
}

}  // namespace

Logger& SdkLogger() {
  LoggerSlot& slot = Slot();
  // The level is copied here once; a later change in the settings has no effect on this logger
  // until a static reset drops it.
  if (!slot.logger) slot.logger = std::make_unique<Logger>(Plumix::LogLevel());
  return *slot.logger;
}

void SdkLogInfo(std::string_view value, std::string_view colorHex) { SdkLogger().LogInfo(value, colorHex); }
void SdkLogWarning(std::string_view value, std::string_view colorHex) { SdkLogger().LogWarning(value, colorHex); }
void SdkLogError(std::string_view value, std::string_view colorHex) { SdkLogger().LogError(value, colorHex); }

void SdkLogEvent(std::string_view analyticsName, std::string_view message, const EventData* properties) {
  std::string line = "Send Event to " + std::string(analyticsName) + ": " + std::string(message);
  if (properties && !properties->empty()) {
    line += " with parameters:";
    // Pairs follow in stored order: level 3 and done true add " level=3 done=True".
    for (const auto& [key, value] : *properties) line += " " + key + "=" + EventValueText(value);
  }
  SdkLogInfo(line);
}

}  // namespace plumix_sdk
