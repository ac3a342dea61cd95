/*
 * Sends each log line to stderr and then to the registered sinks, through one shared state. The
 * console switch and level affect stderr alone; sinks receive every level.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  // Not owned: a sink must be removed before it is destroyed.
  std::vector<LogSink*> sinks;
  bool consoleEnabled = true;
  LogLevel consoleLevel = LogLevel::Info;
};

// Built on first use, so logging works even from the initializers of other static objects.
LogState& state() {
  static LogState s;
  return s;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

namespace log {

void Write(LogLevel level, std::string_view text) {
  LogState& s = state();
  if (s.consoleEnabled && level >= s.consoleLevel) {
    // The explicit length is needed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  }
  if (s.sinks.empty()) return;
  LogEntry entry{level, std::string(text)};
  // A sink may remove itself while being called, so walk a copy.
  auto sinks = s.sinks;
  for (LogSink* sink : sinks) sink->Write(entry);
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

void AddSink(LogSink* sink) { state().sinks.push_back(sink); }

void RemoveSink(LogSink* sink) {
  auto& sinks = state().sinks;
  // Removes every occurrence, so a sink added twice is gone after one call.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void SetConsoleLevel(LogLevel minimum) { state().consoleLevel = minimum; }
void SetConsoleEnabled(bool enabled) { state().consoleEnabled = enabled; }

}  // namespace log

// Registers for its whole lifetime; the destructor takes the pointer back out.
CapturingLogSink::CapturingLogSink() { log::AddSink(this); }
CapturingLogSink::~CapturingLogSink() { log::RemoveSink(this); }

void CapturingLogSink::Write(const LogEntry& entry) { entries_.push_back(entry); }

bool CapturingLogSink::Contains(std::string_view text) const { return Count(text) > 0; }

bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level && e.text.find(text) != std::string::npos;
  });
}

// Counts matching entries, not occurrences: "a a" counts once for "a". An empty text matches every
// entry.
int CapturingLogSink::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.text.find(text) != std::string::npos;
  }));
}

}  // namespace engine
