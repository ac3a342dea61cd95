#include "game/core/format/DecimalText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kestrune::hc_kestrune_core {
namespace {

// Every fraction digit of a double: its exact expansion ends within 1074 places.
constexpr int kExactPlaces = 1074;

// The exact expansion of |value| as whole digits and fraction digits.
void ExactDigits(double value, std::string& whole, std::string& fraction) {
  static thread_local std::string buffer(400 + kExactPlaces, '\0');
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                              std::chars_format::fixed, kExactPlaces);
  std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  std::size_t point = text.find('.');
  whole.assign(text.substr(0, point));
  fraction.assign(point == std::string_view::npos ? std::string_view{} : text.substr(point + 1));
  std::size_t last = fraction.find_last_not_of('0');
  fraction.resize(last == std::string::npos ? 0 : last + 1);
}

// Adds one unit in the last place of a digit string; answers whether a carry came out of the front.
bool Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

// `head` followed by `tail`, built forwards (GCC 12 misreads inserts at the front as overlapping copies).
std::string Prefixed(std::string head, std::string_view tail) {
  head.append(tail);
  return head;
}

}  // namespace

std::string FixedText(double value, int decimals, Rounding rounding, std::string_view separator, int shift) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-\u221e" : "\u221e";
  if (decimals < 0) decimals = 0;
  std::string whole;
  std::string fraction;
  ExactDigits(value, whole, fraction);
  // Moving the point `shift` places to the left divides exactly by 10^shift.
  if (shift > 0) {
    auto places = static_cast<std::size_t>(shift);
    if (whole.size() <= places) whole = Prefixed(std::string(places + 1 - whole.size(), '0'), whole);
    std::size_t split = whole.size() - places;
    fraction = Prefixed(whole.substr(split), fraction);
    whole = whole.substr(0, split);
  }

  std::string kept = whole + fraction.substr(0, std::min<std::size_t>(fraction.size(), static_cast<std::size_t>(decimals)));
  kept.append(whole.size() + static_cast<std::size_t>(decimals) - kept.size(), '0');
  std::string_view rest = fraction.size() > static_cast<std::size_t>(decimals)
                              ? std::string_view(fraction).substr(static_cast<std::size_t>(decimals))
                              : std::string_view{};
  bool up = false;
  if (!rest.empty()) {
    if (rest[0] > '5') {
      up = true;
    } else if (rest[0] == '5') {
      bool exactHalf = rest.size() == 1;  // trailing zeros were dropped
      bool lastOdd = ((kept.back() - '0') % 2) == 1;
      up = rounding == Rounding::HalfAwayFromZero || !exactHalf || lastOdd;
    }
  }
  if (up && Increment(kept)) kept = Prefixed("1", kept);

  std::size_t wholeLength = kept.size() - static_cast<std::size_t>(decimals);
  std::size_t firstNonZero = kept.find_first_not_of('0');
  std::size_t start = std::min(kept.find_first_not_of('0'), wholeLength - 1);
  std::string out;
  if (value < 0 && firstNonZero != std::string::npos) out += '-';
  out.append(kept, start, wholeLength - start);
  if (decimals > 0) {
    out += separator;
    out.append(kept, wholeLength, std::string::npos);
  }
  return out;
}

std::string IntegerText(double integral) {
  return FixedText(integral, 0, Rounding::HalfAwayFromZero, ".");
}

}  // namespace kestrune::hc_kestrune_core
