/*
 * Splits a command script into verbs and words, one line at a time. ScriptReader::Next pulls
 * bounded lines and passes them to ParseLine until one holds a command, counting skipped lines too
 * so that numbers match the script.
 */
#include "apps/torbek/automation/Script.h"

#include <sstream>

namespace automation {

std::optional<Command> ParseLine(const std::string& text, int line) {
  // Cuts at the first '#', even inside a word: "click a#b" becomes "click a".
  std::string body = text.substr(0, text.find('#'));
  std::istringstream words(body);
  Command command;
  command.line = line;
  if (!(words >> command.verb)) return std::nullopt;
  for (std::string w; words >> w;) command.args.push_back(w);
  return command;
}

namespace {

// Reads up to the end of the line but keeps at most kMaxLineBytes of it. False at the end of input.
bool ReadBoundedLine(std::istream& in, std::string& text, bool& tooLong) {
  text.clear();
  tooLong = false;
  std::streambuf* buf = in.rdbuf();
  bool any = false;
  for (int ch = buf->sbumpc(); ch != std::char_traits<char>::eof(); ch = buf->sbumpc()) {
    any = true;
    if (ch == '\n') return true;
    if (text.size() < kMaxLineBytes) {
      text.push_back(static_cast<char>(ch));
    } else {
      // The excess is still consumed, so the next call starts on a fresh line.
      tooLong = true;
    }
  }
  in.setstate(std::ios::eofbit);
  // A last line without a newline still counts.
  return any;
}

}  // namespace

std::optional<Command> ScriptReader::Next() {
  std::string text;
  bool tooLong = false;
  while (ReadBoundedLine(in_, text, tooLong)) {
    ++line_;
    if (tooLong) {
      Command refused;
      refused.line = line_;
      refused.verb = "?";
      refused.error = "a command line is at most 64 KiB";
      return refused;
    }
    if (auto c = ParseLine(text, line_)) return c;
  }
  return std::nullopt;
}

}  // namespace automation
