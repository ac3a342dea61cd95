#pragma once
#include <map>
#include <string>
#include <string_view>

#include "game/sdk/EventValue.h"

namespace plumix_sdk {

class Logger;

// The SDK's one logger, made on first use at the release level of the settings (ResetStatics drops it).
Logger& SdkLogger();
void SdkLogInfo(std::string_view value, std::string_view colorHex = {});
void SdkLogWarning(std::string_view value, std::string_view colorHex = {});
void SdkLogError(std::string_view value, std::string_view colorHex = {});
// "Send Event to <analyticsName>: <message>[ with parameters: <k=v> <k=v>...]" at Info.
void SdkLogEvent(std::string_view analyticsName, std::string_view message, const EventData* properties = nullptr);

}  // namespace plumix_sdk
