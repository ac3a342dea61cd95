#include "apps/torbek/automation/Script.h"

#include <sstream>

namespace automation {

std::optional<Command> ParseLine(const std::string& text, int line) {
  std::string body = text.substr(0, text.find('#'));
  std::istringstream words(body);
  Command command;
  command.line = line;
  if (!(words >> command.verb)) return std::nullopt;
  for (std::string w; words >> w;) command.args.push_back(w);
  return command;
}

std::optional<Command> ScriptReader::Next() {
  std::string text;
  while (std::getline(in_, text)) {
    ++line_;
    if (auto c = ParseLine(text, line_)) return c;
  }
  return std::nullopt;
}

}  // namespace automation
