#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One entry of the preference store: an integer, a float or a string.
using PrefValue = std::variant<int, float, std::string>;

// The persistent key-value preference store. A key holds one kind of entry; reading it as
// another kind answers the default, as engines' stores do.
//
// Changes are seen by every read at once and reach the disk together at the next Commit, which the
// world runs at the end of every frame (and on focus loss, pause, quit and shutdown): what one frame
// writes is saved as a whole or not at all.
class PrefStore {
 public:
  virtual ~PrefStore() = default;

  virtual void Set(std::string_view key, PrefValue value) = 0;
  virtual std::optional<PrefValue> Get(std::string_view key) const = 0;
  virtual void Delete(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual std::vector<std::string> Keys() const = 0;

  // Saves every change since the last commit in one step. False while that cannot be done; the
  // changes are kept and tried again with the next commit.
  virtual bool Commit() { return true; }
  // Why changes are not being saved, in a few words for the player; empty while saving works.
  virtual std::string SaveProblem() const { return {}; }
  // A safety copy now, where the store keeps them (at most one a minute); the world asks at every
  // scene load.
  virtual void BackUp() {}
  // A safety copy now, however recent the last one (before the save is replaced); false when none
  // could be taken.
  virtual bool BackUpNow() { return true; }
  // What the player should hear about the save from its opening (a damaged save restored); empty
  // when nothing happened.
  virtual std::string StartNotice() const { return {}; }

  void SetInt(std::string_view key, int v) { Set(key, v); }
  void SetFloat(std::string_view key, float v) { Set(key, v); }
  void SetString(std::string_view key, std::string v) { Set(key, std::move(v)); }
  bool HasKey(std::string_view key) const { return Get(key).has_value(); }
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string fallback = {}) const;
};

// Keeps entries in memory only; for unit tests.
class MemoryPrefStore final : public PrefStore {
 public:
  void Set(std::string_view key, PrefValue value) override { entries_[std::string(key)] = std::move(value); }
  std::optional<PrefValue> Get(std::string_view key) const override;
  void Delete(std::string_view key) override;
  void DeleteAll() override { entries_.clear(); }
  std::vector<std::string> Keys() const override;

 private:
  std::map<std::string, PrefValue, std::less<>> entries_;
};

}  // namespace engine
