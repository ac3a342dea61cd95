/*
 * Turns table text into numbers by the same rules on every device. The float and double readers
 * share one template: a cursor walks over leading marks, digits, exponent and trailing marks, and
 * the pieces are joined into a plain number that std::from_chars converts. The integer reader
 * scans a narrower form with the same cursor. Text left over after the scan makes the whole read
 * fail, so a partly numeric cell gives nothing.
 */
#include "game/text/TableNumbers.h"

#include <charconv>
#include <string>
#include <system_error>

namespace {

// The blanks of number reading: tab, line feed, vertical tab, form feed, carriage return, space.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Cursor {
  std::string_view text;
  std::size_t at = 0;
  bool done() const { return at >= text.size(); }
  // Past the end this gives a null character, which matches no digit, sign or mark, so callers can
  // look ahead without a bounds check.
  char peek() const { return done() ? '\0' : text[at]; }
  void SkipBlanks() {
    while (!done() && IsBlank(text[at])) ++at;
  }
};

template <class F>
std::optional<F> ParseTableNumber(std::string_view text) {
  Cursor in{text};
  bool negative = false;
  bool signSeen = false;
  bool parenOpen = false;
  bool currencySeen = false;

  // Blanks are skipped only at the start and after "$" here: "$ 5" reads, "- 5" does not.
  in.SkipBlanks();
  for (bool more = true; more;) {
    char c = in.peek();
    if ((c == '+' || c == '-') && !signSeen && !parenOpen) {
      signSeen = true;
      negative = c == '-';
      ++in.at;
    } else if (c == '(' && !signSeen && !parenOpen) {
      parenOpen = true;
      negative = true;
      ++in.at;
    } else if (c == '$' && !currencySeen) {
      currencySeen = true;
      ++in.at;
      in.SkipBlanks();
    } else {
      more = false;
    }
  }

  std::string whole;
  std::string fraction;
  bool pointSeen = false;
  // "1,234.5" gives whole "1234" and fraction "5". A comma before the first digit or after the
  // point ends the scan.
  for (char c = in.peek(); !in.done(); c = in.peek()) {
    if (IsDigit(c)) {
      (pointSeen ? fraction : whole) += c;
    } else if (c == '.' && !pointSeen) {
      pointSeen = true;
    } else if (c == ',' && !pointSeen && !whole.empty()) {
      // Thousands separators may stand anywhere among the digits of the whole part.
    } else {
      break;
    }
    ++in.at;
  }
  if (whole.empty() && fraction.empty()) return std::nullopt;

  long long exponent = 0;
  if (in.peek() == 'e' || in.peek() == 'E') {
    // A copy looks ahead, so an "e" without digits stays unread and the leftover check below
    // refuses the text.
    Cursor probe = in;
    ++probe.at;
    bool expNegative = false;
    if (probe.peek() == '+' || probe.peek() == '-') {
      expNegative = probe.peek() == '-';
      ++probe.at;
    }
    if (IsDigit(probe.peek())) {
      while (IsDigit(probe.peek())) {
        // The exponent stops growing once it reaches 100000, so it stays at 999999 or below
        // however many digits follow.
        if (exponent < 100000) exponent = exponent * 10 + (probe.peek() - '0');
        ++probe.at;
      }
      if (expNegative) exponent = -exponent;
      in = probe;
    }
  }

  for (bool more = true; more;) {
    char c = in.peek();
    if (in.done()) {
      more = false;
    } else if (IsBlank(c)) {
      ++in.at;
    } else if ((c == '+' || c == '-') && !signSeen && !parenOpen) {
      signSeen = true;
      negative = c == '-';
      ++in.at;
    } else if (c == ')' && parenOpen) {
      parenOpen = false;
      ++in.at;
    } else if (c == '$' && !currencySeen) {
      currencySeen = true;
      ++in.at;
    } else {
      more = false;
    }
  }
  if (!in.done() || parenOpen) return std::nullopt;

  std::size_t firstDigit = whole.find_first_not_of('0');
  // "(1,234.50)" is rebuilt as "1234.50e0" and ".5" as "0.5e0"; the sign is applied on return.
  std::string number = whole.empty() ? "0" : whole;
  if (!fraction.empty()) {
    number += '.';
    number += fraction;
  }
  number += 'e';
  number += std::to_string(exponent);
  F value = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars reports too large and too small alike, so the decimal size tells them apart:
  // "1e400" gives 1 + 400, above zero, and "1e-400" gives 1 - 400.
  if (ec == std::errc::result_out_of_range) {
    // Too small for the type reads as zero; too large does not read.
    long long magnitude = (firstDigit == std::string::npos ? 0 : static_cast<long long>(whole.size() - firstDigit)) +
                          exponent;
    if (magnitude > 0) return std::nullopt;
    value = 0;
  } else if (ec != std::errc{} || end != number.data() + number.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace

std::optional<float> ParseTableFloat(std::string_view text) { return ParseTableNumber<float>(text); }

std::optional<double> ParseTableDouble(std::string_view text) { return ParseTableNumber<double>(text); }

std::optional<int> ParseTableInt(std::string_view text) {
  Cursor in{text};
  in.SkipBlanks();
  bool negative = false;
  if (in.peek() == '+' || in.peek() == '-') {
    negative = in.peek() == '-';
    ++in.at;
  }
  std::size_t start = in.at;
  while (IsDigit(in.peek())) ++in.at;
  if (in.at == start) return std::nullopt;
  // The minus is converted together with the digits so that -2147483648 fits; a plus is left out
  // because from_chars does not accept one.
  std::string digits = negative ? "-" : "";
  digits.append(text.substr(start, in.at - start));
  in.SkipBlanks();
  if (!in.done()) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}
