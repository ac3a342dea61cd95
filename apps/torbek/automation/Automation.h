#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <utility>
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

  Automation(engine::World& world, backends::headless::HeadlessRunner& runner, std::ostream& out);

  // Each provider adds the fields of its subsystem to the `state` answer.
  void AddStateProvider(StateProvider provider) { providers_.push_back(std::move(provider)); }
  void SetScreenshotter(Screenshotter s) { screenshotter_ = std::move(s); }
  // A command of a subsystem without arguments that answers one JSON object ("notifications").
  using Report = std::function<nlohmann::json()>;
  void AddReport(std::string verb, Report report) { reports_.emplace_back(std::move(verb), std::move(report)); }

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
  void Emit(const nlohmann::json& line);

  engine::World& world_;
  backends::headless::HeadlessRunner& runner_;
  std::ostream& out_;
  std::vector<StateProvider> providers_;
  Screenshotter screenshotter_;
  std::vector<std::pair<std::string, Report>> reports_;
};

}  // namespace automation
