#pragma once
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/torbek/automation/Script.h"

namespace backends::headless {
class HeadlessRunner;
}
namespace engine {
class World;
}

namespace automation {

// Takes script commands against a running world and answers with one JSON object per line.
class Automation {
 public:
  using StateProvider = std::function<void(nlohmann::json& state)>;
  // Writes a PNG of the current frame; an empty answer is success, else the reason.
  using Screenshotter = std::function<std::string(const std::string& file)>;
  // A command a subsystem adds; answers an empty text on success, else the reason.
  using CommandHandler = std::function<std::string(const Command& command)>;

  Automation(engine::World& world, backends::headless::HeadlessRunner& runner, std::ostream& out);

  // Each provider adds the fields of its subsystem to the `state` answer.
  void AddStateProvider(StateProvider provider) { providers_.push_back(std::move(provider)); }
  void SetScreenshotter(Screenshotter s) { screenshotter_ = std::move(s); }
  // Adds the command `verb`; the built-in commands keep their meaning.
  void AddCommand(std::string verb, CommandHandler handler) { commands_[std::move(verb)] = std::move(handler); }
  // Writes one answer line (for added commands that print something).
  void Emit(const nlohmann::json& line);

  // True when the command succeeded; a failure has already been written as an error line.
  bool Execute(const Command& command);
  // Runs every command; stops at the first failure unless keepGoing. True when all succeeded.
  bool RunScript(ScriptReader& reader, bool keepGoing);

  nlohmann::json State() const;

 private:
  std::string Dispatch(const Command& command);
  std::string Pointer(const Command& command);
  std::string Click(const Command& command);
  std::string Pref(const Command& command);
  std::string Clock(const Command& command);
  std::string Buttons();
  std::string Inspect(const Command& command);
  std::string Screenshot(const Command& command);

  engine::World& world_;
  backends::headless::HeadlessRunner& runner_;
  std::ostream& out_;
  std::vector<StateProvider> providers_;
  Screenshotter screenshotter_;
  std::map<std::string, CommandHandler> commands_;
};

}  // namespace automation
