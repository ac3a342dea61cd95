#include "game/economy/EconomyData.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace kestrune {
namespace {

using Json = nlohmann::json;

// Reads fields of one file and remembers the first fault with its place.
class Reader {
 public:
  explicit Reader(const std::filesystem::path& file) : file_(file.string()) {}

  bool Open(Json& root) {
    std::ifstream in(file_);
    if (!in) return Fail("", "cannot open the file");
    root = Json::parse(in, nullptr, false);
    if (root.is_discarded()) return Fail("", "not valid JSON");
    if (!root.is_object()) return Fail("", "expected an object");
    return true;
  }

  void Number(const Json& parent, const std::string& path, const char* name, float& out) {
    const Json* field = Find(parent, name);
    if (!field) return;
    if (!field->is_number() || !std::isfinite(field->get<double>())) {
      Fail(path + name, "expected a finite number");
      return;
    }
    out = field->get<float>();
  }
  // A length of time that something is counted against: zero would repeat it every frame.
  void Duration(const Json& parent, const std::string& path, const char* name, float& out) {
    float value = out;
    Number(parent, path, name, value);
    if (value <= 0.0f) {
      Fail(path + name, "expected more than 0 seconds");
      return;
    }
    out = value;
  }
  void Integer(const Json& parent, const std::string& path, const char* name, int& out) {
    const Json* field = Find(parent, name);
    if (!field) return;
    if (!field->is_number_integer() || field->get<long long>() < INT_MIN || field->get<long long>() > INT_MAX) {
      Fail(path + name, "expected a whole number");
      return;
    }
    out = field->get<int>();
  }
  // A colour is [r, g, b] or [r, g, b, a], each 0..1.
  void Colour(const Json& parent, const std::string& path, const char* name, engine::Color& out) {
    const Json* field = Find(parent, name);
    if (!field) return;
    if (!field->is_array() || field->size() < 3 || field->size() > 4) {
      Fail(path + name, "expected [r, g, b] or [r, g, b, a]");
      return;
    }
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
  const Json* Section(const Json& parent, const char* name) {
    const Json* field = Find(parent, name);
    if (field && !field->is_object()) {
      Fail(name, "expected an object");
      return nullptr;
    }
    return field;
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  const Json* Find(const Json& parent, const char* name) {
    auto it = parent.find(name);
    return it == parent.end() ? nullptr : &*it;
  }
  bool Fail(const std::string& field, const std::string& why) {
    if (error_.empty()) error_ = file_ + ": " + (field.empty() ? "" : field + ": ") + why;
    return false;
  }

  std::string file_;
  std::string error_;
};

template <class T>
DataResult<T> Finish(const Reader& reader, T value) {
  DataResult<T> result;
  if (reader.ok()) {
    result.value = std::move(value);
  } else {
    result.error = reader.error();
  }
  return result;
}

}  // namespace

DataResult<IncomeValuesSO> LoadIncomeValues(const std::filesystem::path& file) {
  Reader reader(file);
  IncomeValuesSO values;
  Json root;
  if (reader.Open(root)) {
    reader.Number(root, "", "tapIncome", values.tapIncome);
    reader.Number(root, "", "passiveIncome", values.passiveIncome);
  }
  return Finish(reader, values);
}

DataResult<EconomyDesign> LoadEconomyDesign(const std::filesystem::path& file) {
  Reader reader(file);
  EconomyDesign d;
  Json root;
  if (reader.Open(root)) {
    if (const Json* s = reader.Section(root, "TapIncome")) reader.Duration(*s, "TapIncome.", "timerMax", d.tapIncome.timerMax);
    if (const Json* s = reader.Section(root, "EnergyBar")) {
      reader.Number(*s, "EnergyBar.", "removeEnergyAmountPerTap", d.energyBar.removeEnergyAmountPerTap);
      reader.Number(*s, "EnergyBar.", "restoreEnergyAmountInSec", d.energyBar.restoreEnergyAmountInSec);
      reader.Colour(*s, "EnergyBar.", "redColor", d.energyBar.redColor);
      reader.Colour(*s, "EnergyBar.", "orangeColor", d.energyBar.orangeColor);
      reader.Colour(*s, "EnergyBar.", "greenColor", d.energyBar.greenColor);
    }
    if (const Json* s = reader.Section(root, "PassiveIncome")) {
      reader.Colour(*s, "PassiveIncome.", "standartColor", d.passiveIncome.standartColor);
      reader.Colour(*s, "PassiveIncome.", "highlightedColor", d.passiveIncome.highlightedColor);
    }
    if (const Json* s = reader.Section(root, "ClaimCoins")) {
      reader.Integer(*s, "ClaimCoins.", "coinsSpawnAmount", d.claimCoins.coinsSpawnAmount);
      reader.Number(*s, "ClaimCoins.", "coinsCircleRadius", d.claimCoins.coinsCircleRadius);
    }
  }
  return Finish(reader, d);
}

std::filesystem::path DataFolder() { return std::filesystem::path(TORBEK_SOURCE_DIR) / "assets" / "data"; }

}  // namespace kestrune
