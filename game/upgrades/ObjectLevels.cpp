/*
 * Keeps object levels as a list in insertion order and converts it to and from JSON. Set changes a
 * known kind in place and appends a new one, so a kind appears once and keeps its position. Write
 * follows that order, and Read rebuilds it with two passes of Set.
 */
#include "game/upgrades/ObjectLevels.h"

#include <algorithm>

namespace kestrune::upgrade_object {

const std::array<UpgradeObjectType, 30>& ObjectLevels::FirstRunKinds() {
  using T = UpgradeObjectType;
  // A kind added here starts at 0 in a first run; in an existing save, ObjectsSaves fills it in
  // from the kind's own level key.
  static constexpr std::array<T, 30> kinds{
      T::Camera,          T::Stand,          T::Light,           T::Home,           T::Computer,
      T::TV,              T::Charisma,       T::ClothesHouse,    T::Glasses,        T::Humor,
      T::Intelligence,    T::Watches,        T::Hut,             T::ClothesForest,  T::FaceAndHat,
      T::Weapon,          T::Fireplace,      T::Chair,           T::Anabolics,      T::ClothesGym,
      T::ShoeGym,         T::StuffGym,       T::Equipment,       T::GymBG,          T::MinecraftClothes,
      T::MinecraftEnvir,  T::MinecraftHelmet, T::MinecraftHouse, T::MinecraftPig,   T::MinecraftWeapon};
  return kinds;
}

ObjectLevels ObjectLevels::FirstRun() {
  ObjectLevels levels;
  for (UpgradeObjectType type : FirstRunKinds()) levels.Set(type, 0);
  return levels;
}

// The pointer leads into the vector, so appending a kind through Set can invalidate it.
int* ObjectLevels::Find(UpgradeObjectType type) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [type](const Entry& e) { return e.first == type; });
  return it == entries_.end() ? nullptr : &it->second;
}

const int* ObjectLevels::Find(UpgradeObjectType type) const {
  // The cast only reuses the search above, which changes nothing, and the result is const again.
  return const_cast<ObjectLevels*>(this)->Find(type);
}

void ObjectLevels::Set(UpgradeObjectType type, int level) {
  if (int* existing = Find(type)) {
    *existing = level;
    return;
  }
  entries_.emplace_back(type, level);
}

}  // namespace kestrune::upgrade_object

namespace kestrune::hc_kestrune_core::saved_json {

using upgrade_object::ObjectLevels;

void Codec<ObjectLevels>::Write(std::string& out, const ObjectLevels& levels) {
  out += '{';
  bool first = true;
  for (const auto& [type, level] : levels.entries()) {
    if (!first) out += ',';
    first = false;
    AppendString(out, EnumName(type));
    out += ':';
    out += std::to_string(level);
  }
  out += '}';
}

// After a failure, out may hold the kinds read before the bad member, so it is usable only when
// this returns true.
bool Codec<ObjectLevels>::Read(const Json& json, ObjectLevels& out, std::string& why) {
  if (!json.is_object()) return Fail(why, "expected an object");
  out = ObjectLevels();
  auto read = [&](const std::string& name, const Json& value) {
    auto type = EnumNames<UpgradeObjectType>::FromText(name);
    if (!type) return Fail(why, "unknown member name \"" + name + "\"");
    int level = 0;
    if (!ReadInteger(value, level, why)) return false;
    out.Set(*type, level);
    return true;
  };
  for (UpgradeObjectType type : ObjectLevels::FirstRunKinds()) {
    std::string name = EnumName(type);
    // A missing first-run kind is no error here; it is simply left out.
    if (auto it = json.find(name); it != json.end() && !read(name, *it)) return false;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    auto type = EnumNames<UpgradeObjectType>::FromText(it.key());
    // Skips what the first pass has read. An unknown name is not skipped: it goes to read, which
    // fails and names it.
    if (type && out.Find(*type)) continue;
    if (!read(it.key(), it.value())) return false;
  }
  return true;
}

}  // namespace kestrune::hc_kestrune_core::saved_json
