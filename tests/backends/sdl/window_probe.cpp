// A tiny windowed program for the X display test: one button that counts clicks in the save and quits.
#include <cstdio>
#include <string>

#include "backends/sdl/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "services/prefs_sqlite/SqlitePrefStore.h"

// libdbus, which SDL's X11 video opens, keeps a buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

// Exits with 2 for wrong arguments or a store that does not open, 3 when the window fails, and 0
// otherwise. Running out of time also gives 0, so the saved click count is what tells whether the
// button was hit.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sdl_window_probe DATA_DIR\n");
    return 2;
  }
  auto opened = prefs_sqlite::SqlitePrefStore::Open(argv[1]);
  if (!opened.store) {
    std::fprintf(stderr, "%s\n", opened.message.c_str());
    return 2;
  }
  // The store is moved into the services before the world exists, because the click handler reads
  // it from there.
  engine::services().SetPrefs(std::move(opened.store));
  int code = 0;
  {
    // The inner block destroys the world before the services are reset below, so no click handler
    // can outlive the store it uses.
    engine::World world;
    world.RegisterScene(0, "Probe", [](engine::Scene& scene) {
      engine::GameObject* canvas = scene.CreateObject("Canvas");
      canvas->AddComponent<engine::ui::Canvas>();
      engine::GameObject* play = canvas->AddChild("Play");
      play->rect().sizeDelta = {400, 200};
      play->AddComponent<engine::ui::Image>()->sprite = "ui/button_green";
      auto* button = play->AddComponent<engine::ui::Button>();
      button->onClick.Connect([&scene] {
        auto& prefs = engine::services().prefs();
        // Adds to the saved number, so clicks from several runs on one directory accumulate.
        prefs.SetInt("clicks", prefs.GetInt("clicks") + 1);
        scene.world().Quit();
      });
    });
    engine::ui::InstallPointerRouting(world);
    world.Boot(0);
    backends::sdl::WindowOptions options;
    options.title = "Torbek probe";
    options.renderer = backends::sdl::RendererKind::Software;
    // Ends the loop after 30 seconds without a click, so a lost click cannot hang the test.
    options.onFrame = [](engine::World& w) { return w.time().unscaledTime < 30.0; };
    auto result = backends::sdl::RunWindowed(world, options);
    if (!result) {
      std::fprintf(stderr, "%s\n", result.message.c_str());
      code = 3;
    }
    world.Shutdown();
  }
  engine::services().Reset();
  return code;
}
