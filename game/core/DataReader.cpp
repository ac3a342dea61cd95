/*
 * Reads typed fields from a JSON file and records the first fault instead of throwing. Open must
 * succeed before fields are read from its root; the field readers then write to the caller's
 * variable only when the value is acceptable. They return nothing, so callers check ok() between
 * steps or let Finish decide at the end.
 */
#include "game/core/DataReader.h"

#include "game/core/DataPath.h"

#include <cmath>
#include <fstream>

namespace kestrune::hc_kestrune_core {

bool DataReader::Open(Json& root) {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return Fail("", "cannot open the file");
  if (auto why = CheckDataFile(file_); !why.empty()) return Fail("", why);
  std::ifstream in(file_);
  if (!in) return Fail("", "cannot open the file");
  // With exceptions turned off, a syntax error yields a discarded value, which the next line tests
  // for.
  root = Json::parse(in, nullptr, false);
  if (root.is_discarded()) return Fail("", "not valid JSON");
  if (!root.is_object()) return Fail("", "expected an object");
  return true;
}

void DataReader::Number(const Json& parent, const std::string& path, const char* name, float& out) {
  const Json* field = Find(parent, name);
  if (!field) return;
  if (!field->is_number() || !std::isfinite(field->get<double>())) {
    Fail(path + name, "expected a finite number");
    return;
  }
  out = field->get<float>();
}

void DataReader::Number(const Json& parent, const std::string& path, const char* name, double& out) {
  const Json* field = Find(parent, name);
  if (!field) return;
  if (!field->is_number() || !std::isfinite(field->get<double>())) {
    Fail(path + name, "expected a finite number");
    return;
  }
  out = field->get<double>();
}

void DataReader::Duration(const Json& parent, const std::string& path, const char* name, float& out) {
  // Starts from the caller's default, so an absent field passes with, say, 60 seconds, and that
  // default must itself be above zero. If Number has already failed, its message stands.
  float value = out;
  Number(parent, path, name, value);
  if (value <= 0.0f) {
    Fail(path + name, "expected more than 0 seconds");
    return;
  }
  out = value;
}

void DataReader::Integer(const Json& parent, const std::string& path, const char* name, int& out, int minimum) {
  const Json* field = Find(parent, name);
  if (!field) return;
  // The range is tested as long long before narrowing, so 3000000000 fails instead of wrapping. A
  // value written as 2.0 is refused too, because the parser holds it as floating point.
  if (!field->is_number_integer() || field->get<long long>() < minimum || field->get<long long>() > INT_MAX) {
    Fail(path + name, minimum == 0 ? "expected a whole number from 0" : "expected a whole number");
    return;
  }
  out = field->get<int>();
}

void DataReader::Flag(const Json& parent, const std::string& path, const char* name, bool& out) {
  const Json* field = Find(parent, name);
  if (!field) return;
  if (!field->is_boolean()) {
    Fail(path + name, "expected true or false");
    return;
  }
  out = field->get<bool>();
}

void DataReader::Text(const Json& parent, const std::string& path, const char* name, std::string& out) {
  const Json* field = Find(parent, name);
  if (!field) return;
  if (!field->is_string()) {
    Fail(path + name, "expected a text");
    return;
  }
  out = field->get<std::string>();
}

void DataReader::Colour(const Json& parent, const std::string& path, const char* name, engine::Color& out) {
  const Json* field = Find(parent, name);
  if (!field) return;
  if (!field->is_array() || field->size() < 3 || field->size() > 4) {
    Fail(path + name, "expected [r, g, b] or [r, g, b, a]");
    return;
  }
  // Channels gather in a local array, so a bad one leaves `out` untouched. Alpha starts at 1: [1,
  // 0.5, 0] becomes fully opaque.
  float c[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < field->size(); ++i) {
    const Json& v = (*field)[i];
    if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0) {
      Fail(path + name, "each channel must be a number from 0 to 1");
      return;
    }
    c[i] = v.get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
}

const DataReader::Json* DataReader::Section(const Json& parent, const char* name) {
  const Json* field = Find(parent, name);
  if (field && !field->is_object()) {
    Fail(name, "expected an object");
    return nullptr;
  }
  return field;
}

const DataReader::Json* DataReader::Array(const Json& parent, const std::string& path, const char* name) {
  // Null means either absent or of the wrong kind; only the latter makes ok() false.
  const Json* field = Find(parent, name);
  if (field && !field->is_array()) {
    Fail(path + name, "expected a list");
    return nullptr;
  }
  return field;
}

bool DataReader::Object(const Json& value, const std::string& path) {
  if (value.is_object()) return true;
  return Fail(path, "expected an object");
}

bool DataReader::Fail(const std::string& field, const std::string& why) {
  if (error_.empty()) error_ = file_ + ": " + (field.empty() ? "" : field + ": ") + why;
  return false;
}

const DataReader::Json* DataReader::Find(const Json& parent, const char* name) {
  auto it = parent.find(name);
  // The pointer refers into `parent`, so it is valid only while that JSON value lives unchanged.
  return it == parent.end() ? nullptr : &*it;
}

}  // namespace kestrune::hc_kestrune_core
