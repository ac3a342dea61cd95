/*
 * Runs the built game as a child process and judges it from outside: by exit code, printed output,
 * error text and the files it leaves on disk. The runs that play take their commands from a script
 * file written beforehand and passed with --script. One test reads the loader's messages to see
 * which libraries a headless run opens; the other puts the binary alone in a folder and checks how
 * it copes without the layer's file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/common/RunGame.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FreshDataDir;
using testing_support::GameBinary;
using testing_support::RunProgram;

// The desktop layer (SDL and its dozens of libraries) is loaded when a run needs it, so a headless
// start loads none of it: LD_DEBUG=files names every object the loader opens, dlopen included.
TEST(DesktopLayerTest, AHeadlessRunLoadsTheLayerOnlyWhenItLaysOutTextOrTakesAPicture) {
  fs::path dir = FreshDataDir("layer-first-frame");
  std::ofstream(dir.string() + ".script") << "frames 1\nstate\n";
  auto first = RunProgram({"env", "LD_DEBUG=files", GameBinary().string(), "--headless", "--data-dir", dir.string(),
                           "--script", dir.string() + ".script"},
                          dir);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  // A control for the absences checked next: if LD_DEBUG printed nothing, or its lines were not
  // captured, those searches would find nothing either and pass for the wrong reason.
  ASSERT_NE(first.errors.find("libicuuc"), std::string::npos) << "the loader's lines are read: " << first.errors;
  EXPECT_EQ(first.errors.find("torbek-sdl.so"), std::string::npos) << first.errors;
  EXPECT_EQ(first.errors.find("libSDL2"), std::string::npos) << first.errors;
  EXPECT_EQ(first.errors.find("libnotify"), std::string::npos) << first.errors;

  fs::path played = FreshDataDir("layer-house");
  fs::path picture = played.parent_path() / "layer-house.png";
  // The click leads past the first popup, so that there is a laid-out scene to measure and draw;
  // both text and picture call for the layer here.
  std::ofstream(played.string() + ".script") << "run 3\nclick AcceptButton\nrun 6\nscreenshot " << picture.string()
                                             << "\nstate\n";
  auto house = RunProgram({"env", "LD_DEBUG=files", GameBinary().string(), "--headless", "--data-dir",
                           played.string(), "--script", played.string() + ".script"},
                          played);
  ASSERT_EQ(house.exitCode, 0) << house.rawOutput;
  EXPECT_NE(house.errors.find("torbek-sdl.so"), std::string::npos);
  EXPECT_NE(house.errors.find("libSDL2_ttf"), std::string::npos);
  EXPECT_EQ(house.errors.find("approximate measures"), std::string::npos) << "the real fonts measure the House";
  // A size well above zero rules out an empty file, and file_size throws when the picture does not
  // exist, which also fails the test.
  EXPECT_GT(fs::file_size(picture), 10000u);
}

// A copy of the game without the layer's file beside it (a broken install): the window says why it
// cannot open, and a headless run still plays, lays text out approximately and names what is missing.
TEST(DesktopLayerTest, WithoutTheLayersFileTheWindowSaysSoAndHeadlessStillPlays) {
  fs::path folder = FreshDataDir("layer-missing");
  fs::create_directories(folder / "bin");
  fs::path lone = folder / "bin" / "torbek";
  std::error_code linked;
  // A hard link gives the same binary a second path without copying it. Linking can fail, for
  // instance across file systems, so the error goes into a code instead of an exception and a
  // plain copy takes over.
  fs::create_hard_link(GameBinary(), lone, linked);
  if (linked) fs::copy_file(GameBinary(), lone);
  ASSERT_FALSE(fs::exists(folder / "bin" / "torbek-sdl.so"));

  fs::path save = folder / "save";
  auto window = RunProgram({"env", "SDL_VIDEODRIVER=offscreen", lone.string(), "--data-dir", save.string()},
                           folder / "window");
  EXPECT_EQ(window.exitCode, 1);
  EXPECT_NE(window.errors.find("torbek: cannot open a window: the desktop layer"), std::string::npos)
      << window.errors;
  EXPECT_NE(window.errors.find("torbek-sdl.so is missing"), std::string::npos) << window.errors;
  EXPECT_FALSE(fs::exists(save / "prefs.sqlite3")) << "nothing starts without the window";

  // The state command stands before the screenshot because the screenshot is expected to fail: the
  // state is then already printed, and the run can be checked for both its progress and its exit
  // code of 1.
  std::ofstream(folder / "play.script") << "run 3\nclick AcceptButton\nrun 6\nstate\nscreenshot "
                                        << (folder / "x.png").string() << "\n";
  auto headless = RunProgram({lone.string(), "--headless", "--data-dir", save.string(), "--script",
                              (folder / "play.script").string()},
                             folder / "headless");
  EXPECT_EQ(headless.exitCode, 1) << "the picture cannot be taken";
  const auto* state = headless.First("scene");
  ASSERT_NE(state, nullptr) << headless.rawOutput << headless.errors;
  EXPECT_EQ((*state)["scene"], 2);
  EXPECT_NE(headless.errors.find("Text is laid out with approximate measures"), std::string::npos)
      << headless.errors;
  EXPECT_NE(headless.rawOutput.find("torbek-sdl.so is missing"), std::string::npos) << headless.rawOutput;
  EXPECT_FALSE(fs::exists(folder / "x.png"));
}

}  // namespace
