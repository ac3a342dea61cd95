#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace plumix_sdk {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

namespace LogColor {
inline constexpr const char* Red = "#FF0000";
inline constexpr const char* Black = "#000000";
inline constexpr const char* Blue = "#0000FF";
inline constexpr const char* Green = "#00FF00";
inline constexpr const char* Cyan = "#00FFFF";
inline constexpr const char* Gray = "#808080";
inline constexpr const char* Magenta = "#FF00FF";
inline constexpr const char* White = "#FFFFFF";
inline constexpr const char* Yellow = "#FFEB04";
// "#RRGGBB" of a colour with channels 0..1 (clamped).
std::string ToHex(float r, float g, float b);
}  // namespace LogColor

// The SDK's logger: "<local time> Plumix:<I|W|E>: <text>", dropped below its level, sent to the engine
// log at the same level.
class Logger {
 public:
  static constexpr const char* ColorizedLogFormat = "<color={0}>{1}</color>";
  static constexpr const char* TimestampFormat = "MM/dd/yyyy HH:mm:ss.ffffff";
  static constexpr const char* Label = "Plumix";

  explicit Logger(plumix_sdk::LogLevel level = plumix_sdk::LogLevel::Info) : level_(level) {}

  plumix_sdk::LogLevel LogLevel() const { return level_; }
  void SetLogLevel(plumix_sdk::LogLevel level) { level_ = level; }

  void Log(plumix_sdk::LogLevel level, std::string_view value, std::string_view colorHex = {}) const;
  void LogInfo(std::string_view value, std::string_view colorHex = {}) const { Log(LogLevel::Info, value, colorHex); }
  void LogWarning(std::string_view value, std::string_view colorHex = {}) const {
    Log(LogLevel::Warning, value, colorHex);
  }
  void LogError(std::string_view value, std::string_view colorHex = {}) const { Log(LogLevel::Error, value, colorHex); }

 private:
  plumix_sdk::LogLevel level_;
};

const char* LogLevelName(LogLevel level);

// An elapsed time as "[d.]hh:mm:ss[.fffffff]": days only when not zero, the fraction only when not zero.
std::string FormatTimeSpan(std::chrono::duration<double> span);

}  // namespace plumix_sdk
