/*
 * Converts a schedule to JSON text and back, and moves it between memory and its file. ToText and
 * ReadSchedule must agree on key names and value types, so a change to one needs the same change
 * in the other. Reading is all or nothing: one bad entry rejects the whole file and puts the
 * reason in the error.
 */
#include "services/notifications/NotificationSchedule.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/FileWrite.h"
#include "engine/culture/LocalTime.h"

namespace local_notifications {
namespace {

using nlohmann::json;

std::string ToText(const Schedule& schedule) {
  // An explicit array makes an empty list come out as [] instead of null.
  json channels = json::array();
  for (const Channel& c : schedule.channels) {
    channels.push_back({{"id", c.id}, {"name", c.name}, {"importance", c.importance}, {"description", c.description}});
  }
  json notifications = json::array();
  for (const Notification& n : schedule.notifications) {
    notifications.push_back({{"id", n.id},
                             {"channel", n.channelId},
                             {"title", n.title},
                             {"text", n.text},
                             {"smallIcon", n.smallIcon},
                             {"largeIcon", n.largeIcon},
                             {"fireTime", engine::FormatIsoLocal(n.fireTime)},
                             {"showTimestamp", n.showTimestamp}});
  }
  json root = {{"channels", channels}, {"notifications", notifications}, {"nextId", schedule.nextId}};
  // With the replace handler, bytes that are not valid UTF-8 become replacement characters; the
  // default handler would throw and nothing would be saved.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace

std::optional<Schedule> ReadSchedule(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  // The error is left untouched here. Callers tell a missing file from a damaged one by it, so
  // they must pass in an empty string.
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // The false turns parse exceptions off: broken text gives a discarded value, which the check
  // below reports in its own words.
  json root = json::parse(text.str(), nullptr, false);
  try {
    if (root.is_discarded() || !root.is_object()) throw std::runtime_error("not a JSON object");
    Schedule schedule;
    // at() throws on a missing key and get() on a wrong type; both end in the catch below.
    for (const json& c : root.at("channels")) {
      schedule.channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                   c.at("importance").get<int>(), c.at("description").get<std::string>()});
    }
    for (const json& n : root.at("notifications")) {
      auto fire = engine::ParseIsoLocal(n.at("fireTime").get<std::string>());
      if (!fire) throw std::runtime_error("a fire time is not a local date and time");
      // The values fill the struct by position, so they must follow its field order; two swapped
      // strings would still compile.
      schedule.notifications.push_back({n.at("id").get<int>(), n.at("channel").get<std::string>(),
                                        n.at("title").get<std::string>(), n.at("text").get<std::string>(),
                                        n.at("smallIcon").get<std::string>(), n.at("largeIcon").get<std::string>(),
                                        *fire, n.at("showTimestamp").get<bool>()});
    }
    // Unlike the other keys this one may be absent, and counting then starts at 1.
    schedule.nextId = root.value("nextId", 1);
    return schedule;
  } catch (const std::exception& e) {
    error = file.string() + ": " + e.what();
    return std::nullopt;
  }
}

bool WriteSchedule(const std::filesystem::path& file, const Schedule& schedule, std::string& error) {
  error = engine::WriteFileAtomically(file, ToText(schedule));
  return error.empty();
}

}  // namespace local_notifications
