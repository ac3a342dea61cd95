#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Log.h"

namespace plumix_sdk::module::core {

// Where the SDK's core helpers send their log lines. The SDK's own logger installs itself here when
// it starts; without one the lines go to the engine log at the same level.
using CoreLogHandler = std::function<void(engine::LogLevel level, std::string_view text)>;
void SetCoreLogHandler(CoreLogHandler handler);
void CoreLog(engine::LogLevel level, std::string_view text);

}  // namespace plumix_sdk::module::core
