#include "services/skeleton/Material.h"

#include <algorithm>
#include <map>

namespace skeleton {
namespace {

// Handles are only names turned into numbers. The table is never cleared: components keep their
// handles for as long as they live, and a name always maps to the same number.
struct PropertyTable {
  std::map<std::string, int, std::less<>> ids;
  std::vector<std::string> names;
};

PropertyTable& Table() {
  static PropertyTable table;
  return table;
}

}  // namespace

int Material::PropertyToID(std::string_view name) {
  PropertyTable& table = Table();
  if (auto it = table.ids.find(name); it != table.ids.end()) return it->second;
  int id = static_cast<int>(table.names.size());
  table.names.emplace_back(name);
  table.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Material::PropertyName(int id) {
  static const std::string none;
  const PropertyTable& table = Table();
  if (id < 0 || static_cast<std::size_t>(id) >= table.names.size()) return none;
  return table.names[static_cast<std::size_t>(id)];
}

void Material::SetFloat(int id, float value) {
  auto it = std::find_if(floats_.begin(), floats_.end(), [id](const auto& p) { return p.first == id; });
  if (it == floats_.end()) {
    floats_.emplace_back(id, value);
  } else if (it->second == value) {
    return;
  } else {
    it->second = value;
  }
  ++version_;
}

float Material::GetFloat(int id) const {
  auto it = std::find_if(floats_.begin(), floats_.end(), [id](const auto& p) { return p.first == id; });
  return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasFloat(int id) const {
  return std::any_of(floats_.begin(), floats_.end(), [id](const auto& p) { return p.first == id; });
}

}  // namespace skeleton
