#include "game/core/SavedJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace kestrune::hc_kestrune_core::saved_json {

bool Parse(std::string_view text, Json& out) {
  out = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  return !out.is_discarded();
}

// Not-a-number and the infinities have no JSON number form; they are kept as the strings that
// common JSON writers use for them.
void AppendFloat(std::string& out, float value) {
  if (std::isnan(value)) {
    out += "\"NaN\"";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    return;
  }
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string_view text(buffer, ec == std::errc{} ? static_cast<std::size_t>(end - buffer) : 0);
  out += text;
  // Shortest form of an integral value has neither point nor exponent; mark it as a float.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

bool ReadFloat(const Json& json, float& out, std::string& why) {
  if (json.is_string()) {
    const auto& s = json.get_ref<const std::string&>();
    if (s == "NaN") {
      out = std::numeric_limits<float>::quiet_NaN();
    } else if (s == "Infinity") {
      out = std::numeric_limits<float>::infinity();
    } else if (s == "-Infinity") {
      out = -std::numeric_limits<float>::infinity();
    } else {
      return Fail(why, "expected a number");
    }
    return true;
  }
  if (!json.is_number()) return Fail(why, "expected a number");
  double v = json.get<double>();
  constexpr double kMax = std::numeric_limits<float>::max();
  // Halfway between the largest float and the next power of two: from here on a float parser rounds
  // to infinity, below it to the largest float.
  constexpr double kOverflow = 0x1.ffffffp127;
  double magnitude = std::fabs(v);
  if (magnitude > kMax) {
    float edge = magnitude >= kOverflow ? std::numeric_limits<float>::infinity() : std::numeric_limits<float>::max();
    out = std::signbit(v) ? -edge : edge;
  } else {
    out = static_cast<float>(v);
  }
  return true;
}

void AppendString(std::string& out, std::string_view text) {
  bool plain = true;
  for (unsigned char c : text) plain = plain && c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
  if (plain) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  // Invalid UTF-8 is replaced rather than thrown: a save must always be writable.
  out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace kestrune::hc_kestrune_core::saved_json
