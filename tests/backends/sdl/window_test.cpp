/*
 * Tests the window loop from single SDL events up to whole runs. The first tests hand made-up
 * events to a WindowEvents translator and read what reaches the input queue and the components;
 * the pacer is tested with made-up clock times. The run tests drive RunWindowed with SDL's
 * offscreen driver, using the onFrame callback to push events or stop the loop. A Notices
 * component logs the application notices in both groups, which is how repeated or missing ones are
 * found.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/Window.h"
#include "backends/sdl/WindowEvents.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/backends/sdl/RenderFixture.h"

using engine::PointerEventType;
using engine::Vec2;

namespace {

// Hears the application notices the way game components do.
class Notices : public engine::Component {
 public:
  void OnApplicationFocus(bool focus) override { log.push_back(focus ? "focus" : "unfocus"); }
  void OnApplicationPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { log.push_back("quit"); }
  std::vector<std::string> log;
};

// SDL_Event is a union, so the fields filled in must be those that match the type: motion for
// moves, button for presses and releases.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, unlike the mouse, which comes in pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// For a size change the two numbers are the new width and height; the other events here leave them
// at zero.
SDL_Event Window(Uint8 what, int a = 0, int b = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = a;
  e.window.data2 = b;
  return e;
}

// Writes positions as rounded percentages of the screen, with a space after each event. The pixel
// (100, 100) in a 200 x 400 window reads (50,25).
std::string Describe(const std::vector<engine::PointerEvent>& events) {
  std::string out;
  for (const auto& e : events) {
    out += e.type == PointerEventType::Down ? "down" : e.type == PointerEventType::Move ? "move" : "up";
    out += "(" + std::to_string(static_cast<int>(std::lround(e.screenFraction.x * 100))) + "," +
           std::to_string(static_cast<int>(std::lround(e.screenFraction.y * 100))) + ") ";
  }
  return out;
}

class WindowEventsTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    notices_ = scene().CreateObject("Notices")->AddComponent<Notices>();
  }
  // Feeds events to a fresh translator; what reached the input queue, in order.
  std::string Feed(const std::vector<SDL_Event>& events) {
    // A new translator for every call, so a press left open by one case cannot leak into the next.
    backends::sdl::WindowEvents translator(world());
    for (const SDL_Event& e : events) translator.Handle(e, {200, 400});
    // Moves are held back and merged, so the last one reaches the queue here at the latest.
    translator.Flush();
    last_close_ = translator.closeRequested();
    // Takes the events out of the queue, which leaves it empty for the next case.
    return Describe(engine::input().TakeQueued());
  }
  Notices* notices_ = nullptr;
  bool last_close_ = false;
};

TEST_F(WindowEventsTest, PointerNoticesFollowTheMouseOrTheFirstFinger) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::string queued;
  };
  // A release first sends a move to its own position, hence the move before each up. In the drag,
  // three motions shrink to the last, (100, 200), which is (50,50). With two fingers, the first
  // keeps the pointer until it lifts, and the events of the second leave no trace. A lost focus
  // ends the press where it was, with no move.
  const std::vector<Case> cases{
      {"a click", {Mouse(SDL_MOUSEBUTTONDOWN, 100, 100), Mouse(SDL_MOUSEBUTTONUP, 100, 100)}, "down(50,25) move(50,25) up(50,25) "},
      {"drag moves are coalesced",
       {Mouse(SDL_MOUSEBUTTONDOWN, 20, 40), Mouse(SDL_MOUSEMOTION, 40, 40), Mouse(SDL_MOUSEMOTION, 60, 80),
        Mouse(SDL_MOUSEMOTION, 100, 200)},
       "down(10,10) move(50,50) "},
      {"hovering sends nothing", {Mouse(SDL_MOUSEMOTION, 40, 40)}, ""},
      {"other buttons are not the pointer", {Mouse(SDL_MOUSEBUTTONDOWN, 20, 40, 0, SDL_BUTTON_RIGHT)}, ""},
      {"mouse copies of touches are dropped",
       {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 50, 200, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERUP, 7, 0.25f, 0.5f), Mouse(SDL_MOUSEBUTTONUP, 50, 200, SDL_TOUCH_MOUSEID)},
       "down(25,50) move(25,50) up(25,50) "},
      {"a second finger is ignored",
       {Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f),
        Finger(SDL_FINGERUP, 2, 0.8f, 0.8f), Finger(SDL_FINGERUP, 1, 0.2f, 0.2f)},
       "down(10,10) move(20,20) up(20,20) "},
      {"positions outside the window are held to its edge", {Mouse(SDL_MOUSEBUTTONDOWN, -20, 900)}, "down(0,100) "},
      {"losing focus ends a press", {Mouse(SDL_MOUSEBUTTONDOWN, 100, 100), Window(SDL_WINDOWEVENT_FOCUS_LOST)}, "down(50,25) up(50,25) "},
  };
  for (const Case& c : cases) EXPECT_EQ(Feed(c.events), c.queued) << c.name;
}

TEST_F(WindowEventsTest, WindowChangesBecomeApplicationNotices) {
  // Six events make four notices: the second focus loss repeats the first, and hiding an already
  // minimized window does not pause again.
  Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
        Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_HIDDEN), Window(SDL_WINDOWEVENT_RESTORED)});
  EXPECT_EQ(notices_->log, (std::vector<std::string>{"unfocus", "focus", "pause", "resume"}));
  EXPECT_FALSE(last_close_);
  Feed({Window(SDL_WINDOWEVENT_CLOSE)});
  EXPECT_TRUE(last_close_);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Feed({quit});
  // Feed overwrites the flag on every call, so this answers for the quit event and not for the
  // close before it.
  EXPECT_TRUE(last_close_);
  EXPECT_EQ(notices_->log.size(), 4u) << "closing is reported, the quit notice is the loop's to send";
}

TEST_F(WindowEventsTest, ADroppedFileIsHandedOnByItsPath) {
  std::vector<std::string> dropped;
  // Disconnects when the test ends, before the vector that its callback fills is destroyed.
  engine::ScopedConnection c = engine::input().onFileDropped.Connect([&](const std::string& p) { dropped.push_back(p); });
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  // SDL's drop events carry a string that the receiver frees with SDL_free, so it must come from
  // SDL's allocator and not be a literal.
  drop.drop.file = SDL_strdup("/home/player/torbek-save.txt");
  SDL_Event empty{};
  // The file pointer stays null here, and such a drop must not reach the listeners.
  empty.type = SDL_DROPFILE;
  Feed({drop, empty});
  EXPECT_EQ(dropped, (std::vector<std::string>{"/home/player/torbek-save.txt"}));
}

TEST_F(WindowEventsTest, ResizingRefitsTheCanvasToTheWindow) {
  Feed({Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1080, 1080)});
  EXPECT_EQ(engine::input().screenSize().x, 1080);
  EXPECT_NEAR(engine::input().mapping().scale, 1080.0f / 1920.0f, 1e-6);
  EXPECT_NEAR(engine::input().mapping().offset.x, (1080 - 1080 * 1080.0f / 1920.0f) / 2, 1e-3);
}

TEST(FramePacer, KeepsTheRateAndRestartsAfterAStall) {
  backends::sdl::FramePacer pacer;
  const double p = 1.0 / 60;
  EXPECT_NEAR(pacer.Wait(10.0, 60), p, 1e-9);
  EXPECT_NEAR(pacer.Wait(10.0 + p + 0.004, 60), p - 0.004, 1e-9) << "a frame that took 4 ms waits the rest";
  EXPECT_NEAR(pacer.Wait(10.0 + 2 * p + 0.030, 60), 0.0, 1e-9) << "a late frame does not wait";
  EXPECT_NEAR(pacer.Wait(12.0, 60), 0.0, 1e-9) << "after a stall it does not race to catch up";
  EXPECT_NEAR(pacer.Wait(12.001, 60), p - 0.001, 1e-9);
  EXPECT_NEAR(pacer.Wait(20.0, -1), 0.0, 1e-9);
  EXPECT_NEAR(pacer.Wait(20.002, 30), 1.0 / 30 - 0.002, 1e-9) << "an unset rate means 60, and the rate can change";
}

// Sets an environment variable for one test and puts it back afterwards.
class EnvVar {
 public:
  // A null value removes the variable. The name is kept as a pointer, so it must outlive the
  // object; string literals do.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // The optional tells a variable that was unset from one that was empty, so each goes back to
  // what it was.
  ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class WindowRun : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    engine::ui::InstallPointerRouting(world());
    notices_ = scene().CreateObject("Notices")->AddComponent<Notices>();
  }
  Notices* notices_ = nullptr;
  // As a member it is set while the fixture is built, before SetUp runs, and is put back when the
  // fixture is destroyed.
  EnvVar driver_{"SDL_VIDEODRIVER", "offscreen"};
};

// SDL copies the event into its queue, so the address of the parameter is good enough.
void Push(SDL_Event e) { SDL_PushEvent(&e); }

TEST_F(WindowRun, RealMouseEventsClickButtonsAndClosingQuitsOnce) {
  auto* button = AddImage(canvas(), "Play", {540, 960}, {400, 200}, engine::Color::White())
                     ->gameObject()
                     .AddComponent<engine::ui::Button>();
  int clicks = 0;
  button->onClick.Connect([&] { ++clicks; });
  long frame = 0;
  backends::sdl::WindowOptions options;
  // Called once a frame, with its own counter deciding what to push. Press and release fall on
  // different frames, as with a real hand. The second pair at (20, 20) lies outside the button,
  // which spans x 170 to 370 and y 430 to 530, so it must not count.
  options.onFrame = [&](engine::World&) {
    ++frame;
    // The window is 540 x 960, so the button's centre is at (270, 480).
    if (frame == 2) Push(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    if (frame == 4) Push(Mouse(SDL_MOUSEBUTTONUP, 272, 478));
    if (frame == 6) Push(Mouse(SDL_MOUSEBUTTONDOWN, 20, 20));
    if (frame == 7) Push(Mouse(SDL_MOUSEBUTTONUP, 20, 20));
    if (frame == 9) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      Push(quit);
    }
    // A stop for the case that the quit event does not end the loop; a normal run ends at frame 9.
    return frame < 100;
  };
  auto result = backends::sdl::RunWindowed(world(), options);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(result.frames, 9);
  EXPECT_TRUE(world().quitRequested());
  EXPECT_EQ(std::count(notices_->log.begin(), notices_->log.end(), "quit"), 1);
  EXPECT_EQ(engine::input().screenSize().x, 540) << "the pointer maps over the window";
}

TEST_F(WindowRun, TheGameQuittingEndsTheLoopWithoutASecondNotice) {
  backends::sdl::WindowOptions options;
  options.width = 270;
  options.height = 480;
  options.onFrame = [](engine::World& w) {
    if (w.time().frameCount == 3) w.Quit();
    // Keeps asking for more frames, so the world's own quit has to be what ends the loop.
    return true;
  };
  auto result = backends::sdl::RunWindowed(world(), options);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.frames, 3);
  EXPECT_EQ(std::count(notices_->log.begin(), notices_->log.end(), "quit"), 1);
}

// The scene's pictures are rasterized ahead once, after its first frame was stepped and drawn, never
// before it: the loading screen is up by then.
TEST_F(WindowRun, ASceneIsRasterizedAheadOnceAfterItsFirstFrame) {
  struct Watch : engine::Component {
    engine::CapturingLogSink* logs = nullptr;
    std::vector<bool> preparedBefore;
    // Runs while a frame is stepped, so each entry tells whether the log already spoke of the art
    // before that frame's drawing.
    void Update() override { preparedBefore.push_back(logs->Contains("Art of scene")); }
  };
  scene().CreateObject("Camera")->AddComponent<engine::ui::Camera>();
  engine::GameObject* prop = scene().CreateObject("Prop");
  auto* sprite = prop->AddComponent<engine::ui::SpriteRenderer>();
  sprite->sprite = "prop/camera/4";
  sprite->size = {2.0f, 2.0f};
  // An inactive object is not drawn, so its picture can be counted only if the preparation also
  // looks at hidden ones.
  prop->SetActive(false);
  auto* watch = scene().CreateObject("Watch")->AddComponent<Watch>();
  watch->logs = &logs_;
  backends::sdl::WindowOptions options;
  options.width = 270;
  options.height = 480;
  // Stops after three frames, which gives the three entries checked below.
  options.onFrame = [](engine::World& w) { return w.time().frameCount < 3; };
  auto result = backends::sdl::RunWindowed(world(), options);
  ASSERT_TRUE(result.ok) << result.message;
  ASSERT_EQ(watch->preparedBefore.size(), 3u);
  EXPECT_FALSE(watch->preparedBefore[0]) << "the first frame comes first";
  EXPECT_TRUE(watch->preparedBefore[1]);
  EXPECT_EQ(logs_.Count("Art of scene"), 1) << "once per scene";
  EXPECT_TRUE(logs_.Contains(": 1 pictures rasterized")) << "the hidden picture";
}

TEST_F(WindowRun, WithoutADisplayItSaysWhatToDoAndLeavesTheWorldAlone) {
  // The third one overrides the fixture's offscreen driver, which would otherwise count as a
  // display. All three are put back when the test ends, before the fixture restores its own.
  EnvVar display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
  auto result = backends::sdl::RunWindowed(world(), {});
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("--headless"), std::string::npos) << result.message;
  EXPECT_NE(result.message.find("xvfb-run"), std::string::npos) << result.message;
  EXPECT_EQ(result.message.find('\n'), std::string::npos) << "one line";
  // The failure must come before the world is stepped, so that a caller can still run the same
  // world another way.
  EXPECT_EQ(world().time().frameCount, 0);
  EXPECT_TRUE(notices_->log.empty());
  EXPECT_FALSE(backends::sdl::CanOpenWindow()) << "the game can ask before it starts anything";
}

TEST_F(WindowRun, ADriverAskedForByNameCountsAsADisplay) {
  // The fixture's offscreen driver stays set, so the answer must come from that variable alone.
  EnvVar display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
  EXPECT_TRUE(backends::sdl::CanOpenWindow());
}

}  // namespace
