#include "game/core/SavedJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace kestrune::hc_kestrune_core::saved_json {

namespace {

// Builds the tree as the library does, except for one rounding fault: a number text taken to a double
// and then to a float can land one float away from the float the text names (7.038531e-26 does). The
// double is then moved by one step of its own toward that float, which is far below anything an
// integer or a double reader could notice.
class FloatTrueSax {
 public:
  explicit FloatTrueSax(Json& out) : dom_(out, /*allow_exceptions=*/false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const std::string& raw) {
    float named = 0.0f;
    auto [end, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), named);
    if (ec == std::errc{} && end == raw.data() + raw.size() && static_cast<float>(v) != named) {
      v = std::nextafter(v, static_cast<double>(named));
    }
    return dom_.number_float(v, raw);
  }
  bool string(std::string& v) { return dom_.string(v); }
  bool binary(Json::binary_t& v) { return dom_.binary(v); }
  bool start_object(std::size_t n) { return dom_.start_object(n); }
  bool key(std::string& v) { return dom_.key(v); }
  bool end_object() { return dom_.end_object(); }
  bool start_array(std::size_t n) { return dom_.start_array(n); }
  bool end_array() { return dom_.end_array(); }
  bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception& e) {
    return dom_.parse_error(at, token, e);
  }
  bool errored() const { return dom_.is_errored(); }

 private:
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
};

}  // namespace

bool Parse(std::string_view text, Json& out) {
  FloatTrueSax sax(out);
  bool ok = Json::sax_parse(text.begin(), text.end(), &sax, Json::input_format_t::json, /*strict=*/true);
  return ok && !sax.errored();
}

namespace {

// Not-a-number and the infinities have no JSON number form; they are kept as the strings that
// common JSON writers use for them.
template <class F>
void AppendNumber(std::string& out, F value) {
  if (std::isnan(value)) {
    out += "\"NaN\"";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    return;
  }
  // Plain digits for every amount a player meets, the exponent form only beyond a thousand trillion
  // and below a hundred-thousandth.
  F magnitude = std::fabs(value);
  bool plain = magnitude == F(0) || (magnitude >= F(1e-5) && magnitude < F(1e15));
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 plain ? std::chars_format::fixed : std::chars_format::scientific);
  std::string_view text(buffer, ec == std::errc{} ? static_cast<std::size_t>(end - buffer) : 0);
  out += text;
  // The shortest form of an integral value has neither point nor exponent; mark it as a float.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// The strings AppendNumber writes for the values without a JSON number form.
bool ReadSpecial(const std::string& s, double& out) {
  if (s == "NaN") {
    out = std::numeric_limits<double>::quiet_NaN();
  } else if (s == "Infinity") {
    out = std::numeric_limits<double>::infinity();
  } else if (s == "-Infinity") {
    out = -std::numeric_limits<double>::infinity();
  } else {
    return false;
  }
  return true;
}

}  // namespace

void AppendFloat(std::string& out, float value) { AppendNumber(out, value); }

void AppendDouble(std::string& out, double value) { AppendNumber(out, value); }

bool ReadDouble(const Json& json, double& out, std::string& why) {
  if (json.is_string()) {
    if (!ReadSpecial(json.get_ref<const std::string&>(), out)) return Fail(why, "expected a number");
    return true;
  }
  if (!json.is_number()) return Fail(why, "expected a number");
  out = json.get<double>();
  return true;
}

bool ReadFloat(const Json& json, float& out, std::string& why) {
  if (json.is_string()) {
    double special = 0.0;
    if (!ReadSpecial(json.get_ref<const std::string&>(), special)) return Fail(why, "expected a number");
    out = static_cast<float>(special);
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

template bool FromText<bool>(std::string_view, bool&, std::string&);
template bool FromText<int>(std::string_view, int&, std::string&);
template bool FromText<unsigned>(std::string_view, unsigned&, std::string&);
template bool FromText<float>(std::string_view, float&, std::string&);

template <>
bool FromText<double>(std::string_view text, double& out, std::string& why) {
  Json json;
  if (!Parse(text, json)) {
    why = "not valid JSON";
    return false;
  }
  if (!json.is_number_float()) return Codec<double>::Read(json, out, why);
  constexpr std::string_view kSpace = " \t\r\n";
  std::size_t first = text.find_first_not_of(kSpace);
  std::string_view number = text.substr(first, text.find_last_not_of(kSpace) + 1 - first);
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), out);
  if (ec == std::errc{} && end == number.data() + number.size()) return true;
  // Out of a double's range: the library's reading (an infinity) stands.
  return Codec<double>::Read(json, out, why);
}
template bool FromText<std::string>(std::string_view, std::string&, std::string&);

}  // namespace kestrune::hc_kestrune_core::saved_json
