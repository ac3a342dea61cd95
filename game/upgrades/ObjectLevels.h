#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/core/SavedJson.h"
#include "game/upgrades/UpgradeObjectType.h"

namespace kestrune::upgrade_object {

// The level of each tracked object kind, kept in the order the kinds were added: the saved JSON
// object lists its members in that order.
class ObjectLevels {
 public:
  using Entry = std::pair<UpgradeObjectType, int>;

  // The 30 kinds of a first run, in the order they are added.
  static const std::array<UpgradeObjectType, 30>& FirstRunKinds();
  static ObjectLevels FirstRun();

  int* Find(UpgradeObjectType type);
  const int* Find(UpgradeObjectType type) const;
  // Sets the level of a kind, adding it at the end when it is new.
  void Set(UpgradeObjectType type, int level);
  const std::vector<Entry>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace kestrune::upgrade_object

// Saved as an object of member name to level. nlohmann's reader sorts members, so loading puts the
// first-run kinds back in their first-run order and appends any other kind after them.
template <>
struct kestrune::hc_kestrune_core::saved_json::Codec<kestrune::upgrade_object::ObjectLevels> {
  static void Write(std::string& out, const kestrune::upgrade_object::ObjectLevels& levels);
  static bool Read(const Json& json, kestrune::upgrade_object::ObjectLevels& out, std::string& why);
};
