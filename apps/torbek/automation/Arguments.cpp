/*
 * Turns the text of command arguments into checked numbers. The public functions set the range and
 * the error text, while Bounded and Magnitude do the parsing. Look at `error` before `value`,
 * because a refused argument can still carry a number.
 */
#include "apps/torbek/automation/Arguments.h"

#include <charconv>
#include <cmath>

namespace automation {
namespace {

// Plain decimal or exponent form only: no sign, no "inf" or "nan", nothing after the number.
bool Magnitude(const std::string& text, double& out) {
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

Argument Bounded(const std::string& text, double max, const char* what) {
  Argument a;
  // Magnitude has already refused a minus sign, so only the upper limit is left to test.
  if (!Magnitude(text, a.value) || a.value > max) a.error = what;
  return a;
}

}  // namespace

Argument RunSeconds(const std::string& text) {
  return Bounded(text, 1e7, "'run' needs seconds from 0 to 1e7, not negative");
}

Argument FrameCount(const std::string& text) {
  Argument a = Bounded(text, 1e9, "'frames' needs a whole number of frames from 0 to 1e9, not negative");
  // "1e3" passes as 1000, while "2.5" differs from its floor and is refused.
  if (a.error.empty() && a.value != std::floor(a.value)) {
    a.error = "'frames' needs a whole number of frames from 0 to 1e9, not negative";
  }
  return a;
}

Argument ClockShift(const std::string& text) {
  constexpr const char* kWhat = "'clock' takes +S or -S seconds, at most 1e9";
  Argument a;
  if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) {
    a.error = kWhat;
    return a;
  }
  // The sign is cut off first and put back after: "-3.5" is read as 3.5, then negated. "+-5"
  // fails, as no second sign is accepted.
  a = Bounded(text.substr(1), 1e9, kWhat);
  if (text[0] == '-') a.value = -a.value;
  return a;
}

Argument ScreenFraction(const std::string& text) {
  return Bounded(text, 1.0, "pointer positions are screen fractions from 0 to 1");
}

}  // namespace automation
