#pragma once
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace automation {

// One line of an automation script: a verb and its words. '#' starts a comment.
struct Command {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
  // Set when the line itself was refused; the command is then answered with this error.
  std::string error;
};

// A longer line is refused rather than held in memory.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

// Nothing for blank and comment lines.
std::optional<Command> ParseLine(const std::string& text, int line);

// Reads commands one at a time, so a script on standard input can be answered as it comes.
class ScriptReader {
 public:
  explicit ScriptReader(std::istream& in) : in_(in) {}
  std::optional<Command> Next();

 private:
  std::istream& in_;
  int line_ = 0;
};

}  // namespace automation
