#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  bool headless = false;
  std::string dataDir;  // empty: the default folder
  float dt = 1.0f / 60.0f;
  unsigned seed = 1;
  std::string culture;  // empty: from the environment
  std::string script;   // headless: a file, or "-" for standard input
  bool keepGoing = false;
  int windowWidth = 540;
  int windowHeight = 960;
  // --size was given: a headless run lays out for that screen and takes its screenshots at that size.
  bool sizeGiven = false;
  bool help = false;
  bool version = false;
  std::string exportSave;  // write the save code to this file and stop
  std::string importSave;  // replace the save with the code in this file and stop
  // --check-data [DIR]: check the designer data (DIR, else the game's own) and exit.
  bool checkData = false;
  std::string checkDataDir;
};

// The options, or the reason they are wrong.
struct ParsedOptions {
  std::optional<AppOptions> options;
  std::string error;
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string Usage();
// "torbek <version>" and a newline.
std::string VersionLine();

}  // namespace app
