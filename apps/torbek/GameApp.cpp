#include "apps/torbek/GameApp.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "apps/torbek/automation/Automation.h"
#include "backends/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "scenes/SceneList.h"

namespace app {
namespace {

int RunHeadless(engine::World& world, const AppOptions& options) {
  backends::headless::HeadlessRunner runner(world, options.dt);
  automation::Automation automation(world, runner, std::cout);
  std::ifstream file;
  std::istream* in = &std::cin;
  if (options.script != "-") {
    file.open(options.script);
    if (!file) {
      std::fprintf(stderr, "torbek: cannot read the script %s\n", options.script.c_str());
      return 2;
    }
    in = &file;
  }
  automation::ScriptReader reader(*in);
  bool ok = automation.RunScript(reader, options.keepGoing);
  return ok ? 0 : 1;
}

}  // namespace

int RunGame(const AppOptions& options) {
  engine::services().SetSeed(options.seed);
  engine::World world;
  scenes::RegisterGameScenes(world);
  world.Boot(0);
  int code = 0;
  if (options.headless) {
    code = RunHeadless(world, options);
  } else {
    std::fprintf(stderr, "torbek: the window is not available in this build; run with --headless\n");
    code = 1;
  }
  if (!world.quitRequested()) world.Quit();
  world.Shutdown();
  return code;
}

}  // namespace app
