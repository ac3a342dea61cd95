#pragma once
#include <string>

namespace automation {

// A number a command took, or why it was refused (then `error` is not empty).
struct Argument {
  double value = 0;
  std::string error;
};

// Seconds of game time for `run`: 0 to 1e7.
Argument RunSeconds(const std::string& text);
// A whole number of frames for `frames`: 0 to 1e9.
Argument FrameCount(const std::string& text);
// `clock` takes exactly one sign and at most 1e9 seconds: "+600", "-3.5".
Argument ClockShift(const std::string& text);
// A pointer position: a screen fraction from 0 to 1.
Argument ScreenFraction(const std::string& text);

}  // namespace automation
