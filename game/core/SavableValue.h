#pragma once
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"
#include "game/core/SavedJson.h"

namespace kestrune::hc_kestrune_core {

namespace detail {
// Loaded: `text` holds the string entry under the key. Unreadable: the entry is not a string; it has
// been reported and kept aside already.
enum class LoadOutcome { Absent, Loaded, Unreadable };
LoadOutcome LoadStoredText(const std::string& key, std::string& text);
void ReportUnreadable(const std::string& key, const std::string& text, std::string_view why);
void StoreText(const std::string& key, std::string text);
[[noreturn]] void ThrowEmptyKey();
}  // namespace detail

// One typed value bound to one preference key, kept in the store as JSON text (see SavedJson.h).
//
// T is bool, int, unsigned, float, std::string, an enumeration, or a collection held by reference as
// std::shared_ptr<C> (null: no collection), C being a std::map with enumeration or string keys or a
// std::vector. Value() hands out the stored object itself, so a change made through it reaches the
// store only when the collection is assigned again with SetValue.
//
// Construction reads the key once; a new key is written with the default at once. An empty key is a
// programmer error: it is logged and std::invalid_argument("Empty playerPrefsPath in savableValue")
// is thrown. A stored text that does not read as T is logged, copied to the key followed by
// ".unreadable", and the default is used in memory; the original entry stays until the next SetValue.
//
// A range check can be given as well: a stored value that reads as T but fails it (a NaN balance, a
// negative income) is unreadable in the same way.
//
// Neither copyable nor movable (handlers may hold on to it): owners that create it in their creation
// step keep it in a std::optional and emplace it there.
template <saved_json::Savable T>
class SavableValue final {
 public:
  using RangeCheck = bool (*)(const T&);

  SavableValue(std::string playerPrefsPath, T defaultValue, RangeCheck readable = nullptr)
      : playerPrefsPath_(std::move(playerPrefsPath)),
        value_(std::move(defaultValue)),
        prevValue_(value_),
        readable_(readable) {
    OnChanged.Connect([] {});
    if (playerPrefsPath_.empty()) detail::ThrowEmptyKey();
    LoadFromPrefs();
  }
  SavableValue(const SavableValue&) = delete;
  SavableValue& operator=(const SavableValue&) = delete;

  // Raised after every SetValue, once the store holds the new text; never without a handler.
  engine::Event<> OnChanged;

  const T& Value() const { return value_; }
  // Always writes and raises OnChanged, even when v equals the current value.
  void SetValue(T v) {
    prevValue_ = std::move(value_);
    value_ = std::move(v);
    SaveToPrefs();
    OnChanged.Raise();
  }
  // What Value() held before the last SetValue; the default until then.
  const T& PrevValue() const { return prevValue_; }

  void SaveToPrefs() { detail::StoreText(playerPrefsPath_, saved_json::ToText(value_)); }

 private:
  void LoadFromPrefs() {
    std::string text;
    switch (detail::LoadStoredText(playerPrefsPath_, text)) {
      case detail::LoadOutcome::Absent:
        SaveToPrefs();
        return;
      case detail::LoadOutcome::Unreadable:
        return;
      case detail::LoadOutcome::Loaded:
        break;
    }
    T loaded{};
    std::string why;
    if (!saved_json::FromText(text, loaded, why)) {
      detail::ReportUnreadable(playerPrefsPath_, text, why);
    } else if (readable_ && !readable_(loaded)) {
      detail::ReportUnreadable(playerPrefsPath_, text, "out of range");
    } else {
      value_ = std::move(loaded);
    }
  }

  std::string playerPrefsPath_;
  T value_;
  T prevValue_;
  RangeCheck readable_;
};

// Range checks for amounts the game never makes negative.
template <class N>
bool FiniteNonNegative(const N& v) {
  return std::isfinite(static_cast<double>(v)) && v >= N(0);
}
template <class N>
bool NonNegative(const N& v) {
  return v >= N(0);
}

}  // namespace kestrune::hc_kestrune_core
