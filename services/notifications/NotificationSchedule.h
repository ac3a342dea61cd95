#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/culture/Culture.h"

namespace local_notifications {

struct Channel {
  std::string id;
  std::string name;
  int importance = 3;
  std::string description;
};

struct Notification {
  int id = 0;
  std::string channelId;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  engine::LocalDateTime fireTime{};
  bool showTimestamp = true;
};

// The channels and pending reminders, kept as JSON in one file:
// {"channels":[{"id","name","importance","description"}],"notifications":[{"id","channel","title","text",
//  "smallIcon","largeIcon","fireTime":"2024-05-01T07:00:00","showTimestamp"}]}
struct Schedule {
  std::vector<Channel> channels;
  std::vector<Notification> notifications;
  int nextId = 1;
};

// Nothing when the file is missing; a file that cannot be read is reported through `error`.
std::optional<Schedule> ReadSchedule(const std::filesystem::path& file, std::string& error);
// Writes a temporary file beside it, syncs it and renames it over the old one, so a crash leaves either
// the old schedule or the new one. False (with the reason) when it could not be written.
bool WriteSchedule(const std::filesystem::path& file, const Schedule& schedule, std::string& error);

}  // namespace local_notifications
