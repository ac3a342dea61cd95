/*
 * Runs script commands one at a time against the world and writes the answers as JSON lines.
 * RunScript reads a command, Dispatch finds its handler, and Execute turns a failure into an error
 * line. Handlers share one convention: an empty string is success, other text is the reason for
 * the refusal.
 */
#include "apps/torbek/automation/Automation.h"

#include "apps/torbek/automation/Arguments.h"

#include <chrono>
#include <cmath>
#include <variant>

#include "backends/headless/HeadlessRunner.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace automation {
namespace {

// Empty when the count is exact. Callers test this before they index `args`, which would otherwise
// be read out of range.
std::string NeedArgs(const Command& c, std::size_t n) {
  if (c.args.size() != n) {
    return "'" + c.verb + "' takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
  }
  return {};
}

}  // namespace

Automation::Automation(engine::World& world, backends::headless::HeadlessRunner& runner, std::ostream& out)
    : world_(world), runner_(runner), out_(out) {}

// Names and texts can come from a script or the save in any bytes; the answer stays valid UTF-8.
void Automation::Emit(const nlohmann::json& line) {
  // The indent of -1 keeps the object on one line, and the flush lets a program at the other end
  // of a pipe read each answer before it sends the next command.
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
}

bool Automation::Execute(const Command& command) {
  // A command that arrives with an error is not dispatched; its error is reported in the same form
  // as a handler's.
  std::string error = command.error.empty() ? Dispatch(command) : command.error;
  if (error.empty()) return true;
  Emit({{"error", error}, {"line", command.line}});
  return false;
}

bool Automation::RunScript(ScriptReader& reader, bool keepGoing) {
  bool allOk = true;
  while (auto command = reader.Next()) {
    bool ok = Execute(*command);
    // One failure is remembered to the end, so a run with keepGoing still answers false.
    allOk = allOk && ok;
    if (!ok && !keepGoing) break;
    // Tested after the command, so `quit` counts in the result and the lines behind it are not
    // read.
    if (world_.quitRequested()) break;
  }
  return allOk;
}

std::string Automation::Dispatch(const Command& c) {
  const std::string& v = c.verb;
  if (v == "run" || v == "frames") {
    if (auto e = NeedArgs(c, 1); !e.empty()) return e;
    Argument n = v == "run" ? RunSeconds(c.args[0]) : FrameCount(c.args[0]);
    if (!n.error.empty()) return n.error;
    if (v == "run") {
      runner_.Run(n.value);
    } else {
      // The cast loses nothing: FrameCount lets through only whole numbers up to 1e9, which fit a
      // 32-bit long.
      runner_.Frames(static_cast<long>(n.value));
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
  // Added commands are looked up after the built-in verbs, so one registered as "run" would not be
  // reached.
  if (auto it = commands_.find(v); it != commands_.end()) return it->second(c);
  return "unknown command '" + v + "'";
}

// `down`, `move` and `up` push input without running a frame; the script has to ask for frames
// itself. `tap` runs its own.
std::string Automation::Pointer(const Command& c) {
  if (c.verb == "up") {
    if (auto e = NeedArgs(c, 0); !e.empty()) return e;
    engine::input().PushUp();
    return {};
  }
  if (auto e = NeedArgs(c, 2); !e.empty()) return e;
  Argument x = ScreenFraction(c.args[0]), y = ScreenFraction(c.args[1]);
  if (!x.error.empty()) return x.error;
  if (!y.error.empty()) return y.error;
  float fx = static_cast<float>(x.value), fy = static_cast<float>(y.value);
  if (c.verb == "down") {
    engine::input().PushDown(fx, fy);
  } else if (c.verb == "move") {
    engine::input().PushMove(fx, fy);
  } else {
    // The press and the release each get a frame, so they do not fall into the same one. A tap
    // therefore moves the game on by two frames.
    engine::input().PushDown(fx, fy);
    runner_.Frames(1);
    engine::input().PushUp();
    runner_.Frames(1);
  }
  return {};
}

std::string Automation::Clock(const Command& c) {
  if (auto e = NeedArgs(c, 1); !e.empty()) return e;
  Argument shift = ClockShift(c.args[0]);
  if (!shift.error.empty()) return shift.error;
  // Shifts the clock without running a frame, so `clock +600` is not the same as `run 600`.
  engine::services().clock().Advance(std::chrono::duration<double>(shift.value));
  return {};
}

std::string Automation::Pref(const Command& c) {
  if (auto e = NeedArgs(c, 1); !e.empty()) return e;
  nlohmann::json line{{"key", c.args[0]}};
  auto value = engine::services().prefs().Get(c.args[0]);
  // An absent key is an answer with a null value, not a failed command.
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
    // std::get throws if the value holds another type, so a new kind of preference needs its own
    // branch above.
    line["value"] = std::get<std::string>(*value);
  }
  Emit(line);
  return {};
}

std::string Automation::Screenshot(const Command& c) {
  if (auto e = NeedArgs(c, 1); !e.empty()) return e;
  if (!screenshotter_) return "screenshots need the SDL renderer, which this build lacks";
  // The success line is emitted only after the picture is written; a failure leaves just the error
  // line from Execute.
  if (auto e = screenshotter_(c.args[0]); !e.empty()) return e;
  Emit({{"screenshot", c.args[0]}});
  return {};
}

nlohmann::json Automation::State() const {
  nlohmann::json state{{"scene", world_.activeScene().buildIndex()}};
  // Providers run in the order they were added, on one object, so a later one that assigns an
  // existing key replaces its value.
  for (auto& provider : providers_) provider(state);
  return state;
}

}  // namespace automation
