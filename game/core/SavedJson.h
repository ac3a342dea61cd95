#pragma once
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/EnumNames.h"

// The JSON text that a saved value keeps under its key. Writers produce compact text in one pass
// (floats in their shortest round-trip digits, plain from 1e-5 up to 1e15 and in exponent form
// outside, enumeration keys by member name, map entries in key order); readers take any JSON that
// maps onto the type and say why when it does not.
namespace kestrune::hc_kestrune_core::saved_json {

using Json = nlohmann::json;

// False when the text is not one complete JSON value.
bool Parse(std::string_view text, Json& out);

void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);
void AppendString(std::string& out, std::string_view text);
bool ReadFloat(const Json& json, float& out, std::string& why);
bool ReadDouble(const Json& json, double& out, std::string& why);

inline bool Fail(std::string& why, std::string reason) {
  why = std::move(reason);
  return false;
}

template <class I>
bool ReadInteger(const Json& json, I& out, std::string& why) {
  using Limits = std::numeric_limits<I>;
  if (json.is_number_unsigned() || json.is_number_integer()) {
    bool fits = json.is_number_unsigned() ? std::in_range<I>(json.get<std::uint64_t>())
                                          : std::in_range<I>(json.get<std::int64_t>());
    if (!fits) return Fail(why, "number out of range");
    out = json.is_number_unsigned() ? static_cast<I>(json.get<std::uint64_t>())
                                    : static_cast<I>(json.get<std::int64_t>());
    return true;
  }
  if (json.is_number_float()) {
    // "1e2" and "5.0" are integers written another way; "1.5" is not.
    double v = json.get<double>();
    if (!std::isfinite(v) || std::trunc(v) != v) return Fail(why, "expected a whole number");
    if (v < static_cast<double>(Limits::min()) || v >= static_cast<double>(Limits::max()) + 1.0) {
      return Fail(why, "number out of range");
    }
    out = static_cast<I>(v);
    return true;
  }
  return Fail(why, "expected a number");
}

template <class T>
struct Codec;

template <>
struct Codec<bool> {
  static void Write(std::string& out, bool v) { out += v ? "true" : "false"; }
  static bool Read(const Json& json, bool& out, std::string& why) {
    if (!json.is_boolean()) return Fail(why, "expected true or false");
    out = json.get<bool>();
    return true;
  }
};

template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
struct Codec<I> {
  static void Write(std::string& out, I v) { out += std::to_string(v); }
  static bool Read(const Json& json, I& out, std::string& why) { return ReadInteger(json, out, why); }
};

template <>
struct Codec<float> {
  static void Write(std::string& out, float v) { AppendFloat(out, v); }
  static bool Read(const Json& json, float& out, std::string& why) { return ReadFloat(json, out, why); }
};

// Coin amounts: the same text as a float, with the digits a double needs to read back.
template <>
struct Codec<double> {
  static void Write(std::string& out, double v) { AppendDouble(out, v); }
  static bool Read(const Json& json, double& out, std::string& why) { return ReadDouble(json, out, why); }
};

template <>
struct Codec<std::string> {
  static void Write(std::string& out, const std::string& v) { AppendString(out, v); }
  static bool Read(const Json& json, std::string& out, std::string& why) {
    if (!json.is_string()) return Fail(why, "expected a string");
    out = json.get<std::string>();
    return true;
  }
};

// Stored as the member's number; a member name is accepted when reading.
template <class E>
  requires std::is_enum_v<E>
struct Codec<E> {
  using Underlying = std::underlying_type_t<E>;
  static void Write(std::string& out, E v) { out += std::to_string(static_cast<Underlying>(v)); }
  static bool Read(const Json& json, E& out, std::string& why) {
    if constexpr (NamedEnum<E>) {
      if (json.is_string()) {
        auto member = EnumNames<E>::Parse(json.get_ref<const std::string&>());
        if (!member) return Fail(why, "unknown member name \"" + json.get<std::string>() + "\"");
        out = *member;
        return true;
      }
    }
    Underlying raw{};
    if (!ReadInteger(json, raw, why)) return false;
    out = static_cast<E>(raw);
    return true;
  }
};

template <class A, class B>
struct Codec<std::pair<A, B>> {
  static void Write(std::string& out, const std::pair<A, B>& v) {
    out += "{\"Item1\":";
    Codec<A>::Write(out, v.first);
    out += ",\"Item2\":";
    Codec<B>::Write(out, v.second);
    out += '}';
  }
  // A missing member keeps its default, as a reader filling a fresh pair would.
  static bool Read(const Json& json, std::pair<A, B>& out, std::string& why) {
    if (!json.is_object()) return Fail(why, "expected an object with Item1 and Item2");
    out = {};
    if (auto it = json.find("Item1"); it != json.end() && !Codec<A>::Read(*it, out.first, why)) return false;
    if (auto it = json.find("Item2"); it != json.end() && !Codec<B>::Read(*it, out.second, why)) return false;
    return true;
  }
};

template <class V, class Alloc>
struct Codec<std::vector<V, Alloc>> {
  static void Write(std::string& out, const std::vector<V, Alloc>& list) {
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i) out += ',';
      Codec<V>::Write(out, list[i]);
    }
    out += ']';
  }
  static bool Read(const Json& json, std::vector<V, Alloc>& out, std::string& why) {
    if (!json.is_array()) return Fail(why, "expected an array");
    out.clear();
    out.reserve(json.size());
    for (const Json& item : json) {
      V v{};
      if (!Codec<V>::Read(item, v, why)) return false;
      out.push_back(std::move(v));
    }
    return true;
  }
};

// Object member names for map keys.
template <class K>
struct KeyCodec;

template <>
struct KeyCodec<std::string> {
  static std::string_view ToKey(const std::string& k) { return k; }
  static std::optional<std::string> FromKey(const std::string& text) { return text; }
};

template <NamedEnum E>
struct KeyCodec<E> {
  static std::string ToKey(E k) { return EnumNames<E>::Name(k); }
  static std::optional<E> FromKey(const std::string& text) { return EnumNames<E>::FromText(text); }
};

template <class K, class V, class Less, class Alloc>
struct Codec<std::map<K, V, Less, Alloc>> {
  static void Write(std::string& out, const std::map<K, V, Less, Alloc>& map) {
    out += '{';
    bool first = true;
    for (const auto& [k, v] : map) {
      if (!first) out += ',';
      first = false;
      AppendString(out, KeyCodec<K>::ToKey(k));
      out += ':';
      Codec<V>::Write(out, v);
    }
    out += '}';
  }
  static bool Read(const Json& json, std::map<K, V, Less, Alloc>& out, std::string& why) {
    if (!json.is_object()) return Fail(why, "expected an object");
    out.clear();
    for (auto it = json.begin(); it != json.end(); ++it) {
      auto key = KeyCodec<K>::FromKey(it.key());
      if (!key) return Fail(why, "unknown member name \"" + it.key() + "\"");
      V v{};
      if (!Codec<V>::Read(it.value(), v, why)) return false;
      out.insert_or_assign(std::move(*key), std::move(v));
    }
    return true;
  }
};

// A collection held by reference; null stands for an absent collection.
template <class C>
struct Codec<std::shared_ptr<C>> {
  static void Write(std::string& out, const std::shared_ptr<C>& v) {
    if (!v) {
      out += "null";
      return;
    }
    Codec<C>::Write(out, *v);
  }
  static bool Read(const Json& json, std::shared_ptr<C>& out, std::string& why) {
    if (json.is_null()) {
      out = nullptr;
      return true;
    }
    auto made = std::make_shared<C>();
    if (!Codec<C>::Read(json, *made, why)) return false;
    out = std::move(made);
    return true;
  }
};

template <class T>
concept Savable = requires(std::string& out, const T& v, const Json& json, T& target, std::string& why) {
  Codec<T>::Write(out, v);
  { Codec<T>::Read(json, target, why) } -> std::same_as<bool>;
};

template <Savable T>
std::string ToText(const T& value) {
  std::string out;
  Codec<T>::Write(out, value);
  return out;
}

// False, with the reason, when the text is not JSON or does not map onto T; `out` is then unspecified.
template <Savable T>
bool FromText(std::string_view text, T& out, std::string& why) {
  Json json;
  if (!Parse(text, json)) {
    why = "not valid JSON";
    return false;
  }
  return Codec<T>::Read(json, out, why);
}

// The common kinds are read in one place, so files that only save numbers do not compile the JSON
// reader again.
extern template bool FromText<bool>(std::string_view, bool&, std::string&);
extern template bool FromText<int>(std::string_view, int&, std::string&);
extern template bool FromText<unsigned>(std::string_view, unsigned&, std::string&);
extern template bool FromText<float>(std::string_view, float&, std::string&);
// A double is taken from the text itself: the tree's number is tuned for float readers.
template <>
bool FromText<double>(std::string_view text, double& out, std::string& why);
extern template bool FromText<std::string>(std::string_view, std::string&, std::string&);

}  // namespace kestrune::hc_kestrune_core::saved_json
