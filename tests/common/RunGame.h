#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

struct GameRun {
  int exitCode = -1;
  std::vector<nlohmann::json> lines;  // every JSON line the game printed
  std::string rawOutput;
  std::string errors;                 // standard error
  // The first line that has the given field.
  const nlohmann::json* First(const std::string& field) const;
  std::vector<const nlohmann::json*> All(const std::string& field) const;
};

// The built game binary.
std::filesystem::path GameBinary();
// A fresh, empty data folder under the test's temporary directory.
std::filesystem::path FreshDataDir(const std::string& name);
// Runs a program (the first argument; looked up on PATH when it has no slash) with standard input from
// /dev/null. Its outputs are kept in files named after `stem` with ".out" and ".err" added.
GameRun RunProgram(const std::vector<std::string>& args, const std::filesystem::path& stem);
// Runs `torbek --headless --data-dir DIR <extra>` with the script on standard input.
GameRun RunGame(const std::filesystem::path& dataDir, const std::string& script,
                const std::vector<std::string>& extraArgs = {});

}  // namespace testing_support
