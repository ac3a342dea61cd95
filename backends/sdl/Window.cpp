#include "backends/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "backends/sdl/Art.h"
#include "backends/sdl/Fonts.h"
#include "backends/sdl/FrameRenderer.h"
#include "backends/sdl/SdlImage.h"
#include "backends/sdl/TextMetrics.h"
#include "backends/sdl/WindowEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace backends::sdl {
namespace {

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// SDL quietly falls back to its offscreen driver when there is no display; a window nobody can see is
// only wanted when asked for by name.
bool NoDisplay() {
  if (Set("SDL_VIDEODRIVER")) return false;
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string d = driver ? driver : "";
  return d == "offscreen" || d == "dummy";
}

bool HeadlessDriver() {
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  return driver == "offscreen" || driver == "dummy";
}

SDL_Renderer* MakeRenderer(SDL_Window* window, const WindowOptions& o, bool software) {
  if (!software) {
    Uint32 vsync = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync)) return r;
    if (o.renderer == RendererKind::Hardware) return nullptr;
  }
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Whether the X server lets GL reach a GPU directly (DRI). Without it (a virtual display, a remote one)
// GL would rasterise on the CPU. Asked before any GL library is loaded, as those stay in memory.
bool XServerHasGpu() {
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver != "x11") return true;
  void* lib = SDL_LoadObject("libX11.so.6");
  if (!lib) return true;
  using Open = void* (*)(const char*);
  using Query = int (*)(void*, const char*, int*, int*, int*);
  using Close = int (*)(void*);
  auto open = reinterpret_cast<Open>(SDL_LoadFunction(lib, "XOpenDisplay"));
  auto query = reinterpret_cast<Query>(SDL_LoadFunction(lib, "XQueryExtension"));
  auto close = reinterpret_cast<Close>(SDL_LoadFunction(lib, "XCloseDisplay"));
  bool gpu = true;
  if (open && query && close) {
    if (void* display = open(nullptr)) {
      int op = 0, event = 0, error = 0;
      gpu = query(display, "DRI3", &op, &event, &error) || query(display, "DRI2", &op, &event, &error);
      close(display);
    }
  }
  SDL_UnloadObject(lib);
  return gpu;
}

// A GL driver that rasterises on the CPU (a virtual display, a machine without a GPU) costs far more
// memory and time than SDL's own software renderer for a 2D interface.
bool RastersOnCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  std::string name = info.name;
  if (name.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
  std::string gl = text ? reinterpret_cast<const char*>(text) : "";
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader", "swrast"}) {
    if (gl.find(cpu) != std::string::npos) return true;
  }
  return false;
}

double Now() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

engine::Vec2 WindowSize(SDL_Window* window) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SaveWindowShot(SDL_Renderer* renderer, const std::filesystem::path& folder, int& counter) {
  RgbaImage image;
  if (!ReadRenderer(renderer, image)) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::filesystem::path file;
  do {
    file = folder / ("torbek-" + std::to_string(++counter) + ".png");
  } while (std::filesystem::exists(file, ec));
  std::string error;
  if (WritePng(file, image, &error)) {
    engine::log::Info("screenshot " + file.string());
  } else {
    engine::log::Warning("screenshot failed: " + error);
  }
}

// The SDL objects of one window, released in the right order whatever way the run ends.
struct Session {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<ArtBook> art;
  std::unique_ptr<FrameRenderer> frame;
  ~Session() {
    frame.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // With nothing else of SDL in use, let it release what video set up beside itself (D-Bus, IME).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
};

}  // namespace

std::string NoDisplayMessage() {
  return "there is no display to open the window on; run without one as `./play --headless --script FILE`, "
         "or on a virtual display as `xvfb-run ./play`";
}

bool CanOpenWindow() {
  if (!Set("SDL_VIDEODRIVER") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  bool can = !NoDisplay();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return can;
}

WindowResult RunWindowed(engine::World& world, const WindowOptions& options) {
  WindowResult result;
  if (!Set("SDL_VIDEODRIVER") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    result.message = NoDisplayMessage();
    return result;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    result.message = NoDisplayMessage() + " (" + SDL_GetError() + ")";
    return result;
  }
  Session s;
  if (NoDisplay()) {
    result.message = NoDisplayMessage();
    return result;
  }
  // A software renderer draws into the window's own framebuffer, not through a GPU surface.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  bool software = options.renderer == RendererKind::Software || HeadlessDriver() ||
                  (options.renderer == RendererKind::Auto && !XServerHasGpu());
  for (int attempt = 0; attempt < 2; ++attempt) {
    Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, options.width), std::max(1, options.height), flags);
    if (s.window) s.renderer = MakeRenderer(s.window, options, software);
    if (software || options.renderer != RendererKind::Auto || !s.renderer || !RastersOnCpu(s.renderer)) break;
    engine::log::Info("the graphics driver draws on the CPU; drawing with SDL's software renderer instead");
    SDL_DestroyRenderer(s.renderer);
    SDL_DestroyWindow(s.window);
    s.renderer = nullptr;
    s.window = nullptr;
    software = true;
  }
  if (!s.renderer) {
    result.message = std::string("cannot open the window: ") + SDL_GetError();
    return result;
  }
  InstallFontMetrics();
  FontLibrary& fonts = FontLibrary::Shared();
  s.art = std::make_unique<ArtBook>(fonts, options.artFolder);
  s.frame = std::make_unique<FrameRenderer>(s.renderer, *s.art, fonts);
  engine::input().SetScreenSize(WindowSize(s.window));
  RgbaImage icon = s.art->Bake("icon/tv", ArtRequest{64, 64, 0, 0});
  if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                                icon.width * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(s.window, surface);
    SDL_FreeSurface(surface);
  }

  WindowEvents events(world);
  FramePacer pacer;
  int shots = 0;
  const engine::Scene* preparedScene = nullptr;
  int preparedIndex = -1;
  double last = Now();
  result.ok = true;
  while (!world.quitRequested()) {
    SDL_Event e;
    // Minimised, the game does not run; waiting for events keeps the process idle.
    if (events.paused() && SDL_WaitEventTimeout(&e, 250)) events.Handle(e, WindowSize(s.window));
    while (SDL_PollEvent(&e)) events.Handle(e, WindowSize(s.window));
    events.Flush();
    if (events.closeRequested()) {
      if (!world.quitRequested()) world.Quit();
      break;
    }
    double now = Now();
    if (events.paused()) {
      last = now;
      continue;
    }
    float dt = static_cast<float>(std::clamp(now - last, 0.0, static_cast<double>(options.maxFrameTime)));
    last = now;
    world.Step(dt);
    ++result.frames;

    // An idle screen is not drawn again and a moving hero only where he moves: the rest of the last
    // picture stays up.
    if (events.TakeRedraw()) {
      s.frame->Draw(world);
      SDL_RenderPresent(s.renderer);
    } else if (s.frame->DrawChanges(world)) {
      SDL_RenderPresent(s.renderer);
    }
    // A scene that just opened sits under the loading screen: its pictures, hidden ones too, are
    // rasterized now, after its first frame is up, so later frames only copy them.
    if (const engine::Scene* scene = &world.activeScene(); scene != preparedScene || scene->buildIndex() != preparedIndex) {
      preparedScene = scene;
      preparedIndex = scene->buildIndex();
      double start = Now();
      int count = s.frame->PrepareArt(world);
      engine::log::Info("Art of scene " + std::to_string(preparedIndex) + ": " + std::to_string(count) +
                        " pictures rasterized in " + std::to_string(std::lround((Now() - start) * 1000.0)) + " ms");
      last = Now();
    }
    if (events.screenshotRequested() && !options.screenshotFolder.empty()) {
      s.frame->Draw(world);
      SaveWindowShot(s.renderer, options.screenshotFolder, shots);
    }
    if (options.onFrame && !options.onFrame(world)) {
      if (!world.quitRequested()) world.Quit();
      break;
    }
    double wait = pacer.Wait(Now(), world.time().targetFrameRate);
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  }
  return result;
}

}  // namespace backends::sdl
