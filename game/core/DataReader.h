#pragma once
#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/anim/Color.h"
#include "game/core/EnumNames.h"

namespace kestrune::hc_kestrune_core {

// What loading one data asset gave: the value, or where and why it failed.
template <class T>
struct DataResult {
  std::optional<T> value;
  std::string error;  // "<file>: <field>: <what is wrong>" when value is absent
  explicit operator bool() const { return value.has_value(); }
};

// Reads the fields of one designer data file and keeps the first fault with its file and field
// ("Camera.UnlockPrice"). A missing field keeps the caller's default; a field of the wrong kind fails.
class DataReader {
 public:
  using Json = nlohmann::json;

  explicit DataReader(const std::filesystem::path& file) : file_(file.string()) {}

  // The file's top-level object.
  bool Open(Json& root);

  void Number(const Json& parent, const std::string& path, const char* name, float& out);
  void Number(const Json& parent, const std::string& path, const char* name, double& out);
  // A length of time that something is counted against: zero would repeat it every frame.
  void Duration(const Json& parent, const std::string& path, const char* name, float& out);
  void Integer(const Json& parent, const std::string& path, const char* name, int& out, int minimum = INT_MIN);
  void Flag(const Json& parent, const std::string& path, const char* name, bool& out);
  void Text(const Json& parent, const std::string& path, const char* name, std::string& out);
  // A colour is [r, g, b] or [r, g, b, a], each 0..1.
  void Colour(const Json& parent, const std::string& path, const char* name, engine::Color& out);
  template <class E>
  void Member(const Json& parent, const std::string& path, const char* name, E& out) {
    const Json* field = Find(parent, name);
    if (!field) return;
    std::optional<E> value;
    if (field->is_string()) value = EnumNames<E>::Parse(field->get<std::string>());
    if (!value) {
      Fail(path + name, "expected a member name");
      return;
    }
    out = *value;
  }
  // Null when absent or not of the kind (which fails).
  const Json* Section(const Json& parent, const char* name);
  const Json* Array(const Json& parent, const std::string& path, const char* name);
  bool Object(const Json& value, const std::string& path);

  // Always false, so a caller can return it.
  bool Fail(const std::string& field, const std::string& why);
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  template <class T>
  DataResult<T> Finish(T value) const {
    DataResult<T> result;
    if (ok()) {
      result.value = std::move(value);
    } else {
      result.error = error_;
    }
    return result;
  }

  static const Json* Find(const Json& parent, const char* name);

 private:
  std::string file_;
  std::string error_;
};

}  // namespace kestrune::hc_kestrune_core
