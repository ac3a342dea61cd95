#include "apps/torbek/automation/Automation.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <variant>

#include "backends/headless/HeadlessRunner.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace automation {
namespace {

bool ParseNumber(const std::string& text, double& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

std::string NeedArgs(const Command& c, std::size_t n) {
  if (c.args.size() != n) {
    return "'" + c.verb + "' takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
  }
  return {};
}

}  // namespace

Automation::Automation(engine::World& world, backends::headless::HeadlessRunner& runner, std::ostream& out)
    : world_(world), runner_(runner), out_(out) {}

void Automation::Emit(const nlohmann::json& line) { out_ << line.dump() << '\n' << std::flush; }

bool Automation::Execute(const Command& command) {
  std::string error = Dispatch(command);
  if (error.empty()) return true;
  Emit({{"error", error}, {"line", command.line}});
  return false;
}

bool Automation::RunScript(ScriptReader& reader, bool keepGoing) {
  bool allOk = true;
  while (auto command = reader.Next()) {
    bool ok = Execute(*command);
    allOk = allOk && ok;
    if (!ok && !keepGoing) break;
    if (world_.quitRequested()) break;
  }
  return allOk;
}

std::string Automation::Dispatch(const Command& c) {
  const std::string& v = c.verb;
  if (v == "run" || v == "frames") {
    if (auto e = NeedArgs(c, 1); !e.empty()) return e;
    double n = 0;
    if (!ParseNumber(c.args[0], n) || n < 0) return "'" + v + "' needs a number that is not negative";
    if (v == "run") {
      runner_.Run(n);
    } else {
      runner_.Frames(std::lround(n));
    }
    return {};
  }
  if (v == "down" || v == "move" || v == "up" || v == "tap") return Pointer(c);
  if (v == "click") return Click(c);
  if (v == "focus") {
    if (auto e = NeedArgs(c, 1); !e.empty()) return e;
    if (c.args[0] != "lost" && c.args[0] != "gained") return "'focus' takes lost or gained";
    world_.ApplicationFocus(c.args[0] == "gained");
    return {};
  }
  if (v == "pause" || v == "resume") {
    if (auto e = NeedArgs(c, 0); !e.empty()) return e;
    world_.ApplicationPause(v == "pause");
    return {};
  }
  if (v == "quit") {
    if (auto e = NeedArgs(c, 0); !e.empty()) return e;
    world_.Quit();
    return {};
  }
  if (v == "clock") return Clock(c);
  if (v == "pref") return Pref(c);
  if (v == "buttons") return Buttons();
  if (v == "inspect") return Inspect(c);
  if (v == "state") {
    if (auto e = NeedArgs(c, 0); !e.empty()) return e;
    Emit(State());
    return {};
  }
  if (v == "screenshot") return Screenshot(c);
  if (auto it = commands_.find(v); it != commands_.end()) return it->second(c);
  return "unknown command '" + v + "'";
}

std::string Automation::Pointer(const Command& c) {
  if (c.verb == "up") {
    if (auto e = NeedArgs(c, 0); !e.empty()) return e;
    engine::input().PushUp();
    return {};
  }
  if (auto e = NeedArgs(c, 2); !e.empty()) return e;
  double x = 0, y = 0;
  if (!ParseNumber(c.args[0], x) || !ParseNumber(c.args[1], y) || x < 0 || x > 1 || y < 0 || y > 1) {
    return "pointer positions are screen fractions from 0 to 1";
  }
  float fx = static_cast<float>(x), fy = static_cast<float>(y);
  if (c.verb == "down") {
    engine::input().PushDown(fx, fy);
  } else if (c.verb == "move") {
    engine::input().PushMove(fx, fy);
  } else {
    engine::input().PushDown(fx, fy);
    runner_.Frames(1);
    engine::input().PushUp();
    runner_.Frames(1);
  }
  return {};
}

std::string Automation::Clock(const Command& c) {
  if (auto e = NeedArgs(c, 1); !e.empty()) return e;
  const std::string& a = c.args[0];
  double seconds = 0;
  if (a.size() < 2 || (a[0] != '+' && a[0] != '-') || !ParseNumber(a.substr(1), seconds)) {
    return "'clock' takes +S or -S seconds";
  }
  if (a[0] == '-') seconds = -seconds;
  engine::services().clock().Advance(std::chrono::duration<double>(seconds));
  return {};
}

std::string Automation::Pref(const Command& c) {
  if (auto e = NeedArgs(c, 1); !e.empty()) return e;
  nlohmann::json line{{"key", c.args[0]}};
  auto value = engine::services().prefs().Get(c.args[0]);
  if (!value) {
    line["kind"] = "absent";
    line["value"] = nullptr;
  } else if (auto* i = std::get_if<int>(&*value)) {
    line["kind"] = "int";
    line["value"] = *i;
  } else if (auto* f = std::get_if<float>(&*value)) {
    line["kind"] = "float";
    line["value"] = *f;
  } else {
    line["kind"] = "string";
    line["value"] = std::get<std::string>(*value);
  }
  Emit(line);
  return {};
}

std::string Automation::Screenshot(const Command& c) {
  if (auto e = NeedArgs(c, 1); !e.empty()) return e;
  if (!screenshotter_) return "screenshots need the SDL renderer, which this build lacks";
  if (auto e = screenshotter_(c.args[0]); !e.empty()) return e;
  Emit({{"screenshot", c.args[0]}});
  return {};
}

nlohmann::json Automation::State() const {
  nlohmann::json state{{"scene", world_.activeScene().buildIndex()}};
  for (auto& provider : providers_) provider(state);
  return state;
}

}  // namespace automation
