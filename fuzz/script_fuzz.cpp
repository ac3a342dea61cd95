/*
 * Reads the input as an automation script, command by command, until the reader yields none.
 */
#include <sstream>
#include <string>

#include "apps/torbek/automation/Arguments.h"
#include "apps/torbek/automation/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  automation::ScriptReader reader(in);
  while (auto command = reader.Next()) {
    // Each argument goes through all four converters whatever its command, which also covers
    // mismatched pairs.
    for (const std::string& arg : command->args) {
      (void)automation::RunSeconds(arg);
      (void)automation::FrameCount(arg);
      (void)automation::ClockShift(arg);
      (void)automation::ScreenFraction(arg);
    }
  }
  return 0;
}
