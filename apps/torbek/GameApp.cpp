#include "apps/torbek/GameApp.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "apps/torbek/StateReport.h"
#include "apps/torbek/StoreCommands.h"
#include "apps/torbek/automation/Automation.h"
#include "apps/torbek/DesktopLayerFile.h"
#include "apps/torbek/FontMetricsOnDemand.h"
#include "backends/desktop/DesktopLayer.h"
#include "backends/headless/HeadlessRunner.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Clipboard.h"
#include "engine/core/Log.h"
#include "engine/culture/CultureSetup.h"
#include "engine/culture/LocalTime.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerRouter.h"
#include "game/ads/AdsStartup.h"
#include "game/notifications/NotificationsStartup.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "scenes/SceneList.h"
#include "services/audio_synth/AudioSynth.h"
#include "services/browser/DesktopUrlOpener.h"
#include "services/iap/Store.h"
#include "services/notifications/LocalNotifications.h"
#include "services/prefs_sqlite/GameStore.h"
#include "services/prefs_sqlite/SaveCode.h"
#include "services/prefs_sqlite/SaveFile.h"

namespace app {
namespace {

// The pending reminders and their channels, as the `notifications` command prints them.
nlohmann::json NotificationsReport() {
  const local_notifications::Schedule& schedule = local_notifications::notifications().schedule();
  nlohmann::json channels = nlohmann::json::array();
  for (const auto& c : schedule.channels) {
    channels.push_back({{"id", c.id}, {"name", c.name}, {"importance", c.importance}, {"description", c.description}});
  }
  nlohmann::json list = nlohmann::json::array();
  for (const auto& n : schedule.notifications) {
    list.push_back({{"id", n.id},
                    {"channel", n.channelId},
                    {"title", n.title},
                    {"text", n.text},
                    {"fireTime", engine::FormatIsoLocal(n.fireTime)}});
  }
  return {{"notifications", list}, {"channels", channels}};
}

int RunInWindow(engine::World& world, const AppOptions& options, backends::DesktopLayer& layer) {
  backends::WindowRequest window;
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  if (!engine::services().dataDir().empty()) window.screenshotFolder = engine::services().dataDir() / "screenshots";
  // Export and import of the save reach the desktop's clipboard.
  engine::services().SetClipboard(layer.Clipboard());
  std::string failure = layer.RunWindowed(world, window);
  if (!failure.empty()) {
    std::fprintf(stderr, "torbek: %s\n", failure.c_str());
    return 1;
  }
  return 0;
}

int RunHeadless(engine::World& world, const AppOptions& options) {
  backends::headless::HeadlessRunner runner(world, options.dt);
  automation::Automation automation(world, runner, std::cout);
  AddGameStateProviders(automation, world);
  AddStoreCommands(automation);
  automation.AddCommand("notifications", [&automation](const automation::Command& c) -> std::string {
    if (!c.args.empty()) return "'notifications' takes no arguments";
    automation.Emit(NotificationsReport());
    return {};
  });
  // Only a run that takes a picture loads the desktop layer for it.
  automation.SetScreenshotter([&world, &options](const std::string& file) -> std::string {
    std::string error;
    backends::DesktopLayer* layer = LoadDesktopLayer(error);
    if (!layer) return error;
    return layer->SaveScreenshot(world, file, options.windowWidth, options.windowHeight);
  });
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

// The save lives on disk from the first frame; without it the game would run but forget the player.
int InstallSaveStore(const AppOptions& options) {
  auto opened = prefs_sqlite::OpenForGame(options.dataDir.empty() ? std::nullopt
                                                                   : std::optional<std::string>(options.dataDir));
  if (opened.status != prefs_sqlite::GameStore::Status::Opened) {
    std::fprintf(stderr, "torbek: %s\n", opened.message.c_str());
    return opened.exitCode();
  }
  engine::services().SetDataDir(opened.dataDir);
  engine::services().SetPrefs(std::move(opened.store));
  // The store's purchases live beside the save, under the same folder lock.
  iap::store().OpenLog(opened.dataDir);
  return 0;
}

// --export-save and --import-save: the save as one text code, without starting the game.
int MoveSave(const AppOptions& options) {
  engine::PrefStore& store = engine::services().prefs();
  if (!options.exportSave.empty()) {
    std::ofstream out(options.exportSave, std::ios::trunc);
    out << prefs_sqlite::ExportSaveCode(store) << "\n";
    if (!out.flush()) {
      std::fprintf(stderr, "torbek: cannot write %s\n", options.exportSave.c_str());
      return 1;
    }
    std::printf("The save was written to %s\n", options.exportSave.c_str());
    return 0;
  }
  prefs_sqlite::FileText code = prefs_sqlite::ReadSmallFile(options.importSave);
  if (!code.ok()) {
    std::fprintf(stderr, "torbek: cannot read %s\n", code.error.c_str());
    return 1;
  }
  prefs_sqlite::ImportedSave save = prefs_sqlite::ParseSaveCode(code.text);
  if (!save.ok()) {
    std::fprintf(stderr, "torbek: %s; the save is unchanged\n", save.error.c_str());
    return 1;
  }
  // The save it replaces stays among the backups; without that copy nothing is replaced.
  if (!store.BackUpNow()) {
    std::fprintf(stderr, "torbek: the current save could not be backed up, so it is unchanged\n");
    return 1;
  }
  if (!prefs_sqlite::ReplaceSave(store, save)) {
    std::fprintf(stderr, "torbek: the imported save could not be written: %s\n", store.SaveProblem().c_str());
    return 1;
  }
  std::printf("The save from %s was imported (%zu entries); the one before it is kept as a backup\n",
              options.importSave.c_str(), save.entries.size());
  return 0;
}

}  // namespace

int RunGame(const AppOptions& options) {
  // Moving the save needs neither a window nor the game's scenes.
  if (!options.exportSave.empty() || !options.importSave.empty()) {
    if (int code = InstallSaveStore(options); code != 0) return code;
    int code = MoveSave(options);
    engine::services().Reset();
    return code;
  }
  // Without a display nothing else starts, so the player reads one line and the save is untouched.
  backends::DesktopLayer* layer = nullptr;
  if (!options.headless) {
    std::string error;
    layer = LoadDesktopLayer(error);
    if (!layer) {
      std::fprintf(stderr, "torbek: cannot open a window: %s\n", error.c_str());
      return 1;
    }
    if (!layer->CanOpenWindow()) {
      std::fprintf(stderr, "torbek: %s\n", layer->NoDisplayMessage().c_str());
      return 1;
    }
  }
  if (int code = InstallSaveStore(options); code != 0) return code;
  engine::log::Info("Assets: " + engine::services().assetsDir().string());
  engine::services().SetSeed(options.seed);
  // Headless runs keep the recording browser that tests read; the window opens real links.
  if (!options.headless) engine::services().SetBrowser(std::make_unique<services::DesktopUrlOpener>());
  engine::SetupCulture(options.culture.empty() ? std::nullopt : std::optional<std::string>(options.culture));
  engine::World world;
  // Headless runs play nothing but still keep every channel's state and time.
  engine::SetAudioBackend(layer ? layer->AudioBackend() : std::make_unique<engine::NullAudioBackend>());
  // A window will play the sounds, so they are made off the first frames; headless never hears them.
  if (layer) audio_synth::SynthesizeInBackground();
  engine::ui::InstallPointerRouting(world);
  // Headless runs lay text out with the real fonts too, so their screenshots match the window.
  if (layer) {
    if (auto fonts = layer->FontMetrics()) engine::ui::SetFontMetrics(std::move(fonts));
  } else {
    engine::ui::SetFontMetrics(std::make_shared<FontMetricsOnDemand>());
  }
  scenes::RegisterGameScenes(world);
  kestrune::ads::StartAdsAndAnalytics(world, engine::services().dataDir());
  kestrune::notifications::StartNotifications(world);
  if (options.headless && options.sizeGiven) {
    engine::input().SetScreenSize({static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)});
  }
  world.Boot(0);
  int code = 0;
  if (options.headless) {
    code = RunHeadless(world, options);
  } else {
    code = RunInWindow(world, options, *layer);
  }
  if (!world.quitRequested()) world.Quit();
  world.Shutdown();
  engine::SetAudioBackend(nullptr);
  iap::store().CloseLog();
  // Closes the save and releases the data folder for the next run.
  engine::services().Reset();
  return code;
}

}  // namespace app
