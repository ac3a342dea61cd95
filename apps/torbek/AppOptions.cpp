/*
 * Turns the command line into an AppOptions value, or into one sentence saying why it was refused.
 * ParseOptions walks the arguments once from left to right, and checks how options combine only
 * after the walk. Nothing is printed here: the usage text, the version line and the error go back
 * to the caller as strings.
 */
#include "apps/torbek/AppOptions.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// The whole text must be the number: "0.5s" fails because `ptr` stops at the s, though `out`
// already holds 0.5 by then.
template <class T>
bool ParseValue(const std::string& text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::string Usage() {
  return "usage: torbek [--headless] [--data-dir DIR] [--dt S] [--seed N] [--culture xx-YY]\n"
         "              [--script FILE|-] [--keep-going] [--size WxH]\n"
         "       torbek --help | --version\n"
         "       torbek --check-data [DIR]\n"
         "       torbek [--data-dir DIR] --export-save FILE | --import-save FILE\n";
}

std::string VersionLine() { return std::string("torbek ") + TORBEK_VERSION + "\n"; }

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  AppOptions o;
  auto fail = [](std::string why) { return ParsedOptions{std::nullopt, std::move(why)}; };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` onto the value, so the loop does not read it again as an option. Whatever comes
    // next is taken, even text that starts with "--".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--keep-going") {
      o.keepGoing = true;
    } else if (a == "--check-data") {
      o.checkData = true;
      // The folder is optional, so a following argument that starts with "--" is left for the next
      // round.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.checkDataDir = args[++i];
    } else if (a == "--export-save") {
      if (!value(o.exportSave) || o.exportSave.empty()) return fail("--export-save needs a file");
    } else if (a == "--import-save") {
      if (!value(o.importSave) || o.importSave.empty()) return fail("--import-save needs a file");
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
    } else if (a == "--dt") {
      // Written as !(dt > 0) so that NaN, which from_chars can read, is refused too.
      if (!value(v) || !ParseValue(v, o.dt) || !(o.dt > 0.0f) || o.dt > 1.0f) {
        return fail("--dt needs a step in seconds, above 0 and at most 1");
      }
    } else if (a == "--seed") {
      if (!value(v) || !ParseValue(v, o.seed)) return fail("--seed needs a whole number");
    } else if (a == "--culture") {
      if (!value(o.culture) || o.culture.empty()) return fail("--culture needs a name such as en-US");
    } else if (a == "--script") {
      if (!value(o.script) || o.script.empty()) return fail("--script needs a file or -");
    } else if (a == "--size") {
      // "540x960" splits at index 3 into 540 and 960. A missing value takes the same way out as a
      // missing x.
      auto x = value(v) ? v.find('x') : std::string::npos;
      if (x == std::string::npos || !ParseValue(v.substr(0, x), o.windowWidth) ||
          !ParseValue(v.substr(x + 1), o.windowHeight) || o.windowWidth < 90 || o.windowHeight < 160) {
        return fail("--size needs WxH, at least 90x160");
      }
      o.sizeGiven = true;
    } else {
      return fail("unknown option " + a);
    }
  }
  // Checked after the walk, so --script may stand before --headless.
  if (o.headless && o.script.empty()) o.script = "-";
  if (!o.headless && !o.script.empty()) return fail("--script needs --headless");
  return ParsedOptions{o, {}};
}

}  // namespace app
