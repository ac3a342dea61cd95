#pragma once
#include <string>
#include <vector>

#include "services/analytics/EventLog.h"

namespace analytics_sinks {

// AppMetrica: reported events wait in the service's buffer until it is sent, then go as JSON lines to
// analytics/appmetrica.jsonl (sending the buffer is the file's flush).
class AppMetrica {
 public:
  // The API key identifies the game to the service; the local sink only notes whether one was given.
  void Activate(const std::string& apiKey, bool logs);
  bool activated() const { return activated_; }
  bool hasKey() const { return hasKey_; }
  bool logs() const { return logs_; }

  void ReportEvent(const std::string& name, std::vector<Param> params);
  void SendEventsBuffer();
  std::size_t buffered() const { return buffer_.size(); }

  const EventLog& log() const { return log_; }
  void Reset();

 private:
  struct Pending {
    std::string name;
    std::vector<Param> params;
  };
  EventLog log_{"appmetrica.jsonl"};
  std::vector<Pending> buffer_;
  bool activated_ = false;
  bool hasKey_ = false;
  bool logs_ = false;
};

AppMetrica& appMetrica();

}  // namespace analytics_sinks
