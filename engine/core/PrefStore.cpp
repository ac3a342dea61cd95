/*
 * Typed reads built on Get, plus the in-memory store. A getter never converts: an int 3 read
 * through GetFloat gives the fallback, just as a missing key does.
 */
#include "engine/core/PrefStore.h"

namespace engine {

int PrefStore::GetInt(std::string_view key, int fallback) const {
  auto v = Get(key);
  if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
  return fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
  auto v = Get(key);
  if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
  return fallback;
}

std::string PrefStore::GetString(std::string_view key, std::string fallback) const {
  auto v = Get(key);
  if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
  return fallback;
}

std::optional<PrefValue> MemoryPrefStore::Get(std::string_view key) const {
  // The map's transparent comparison lets find take the string_view without building a string.
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

void MemoryPrefStore::Delete(std::string_view key) {
  auto it = entries_.find(key);
  // Deleting an absent key does nothing.
  if (it != entries_.end()) entries_.erase(it);
}

std::vector<std::string> MemoryPrefStore::Keys() const {
  std::vector<std::string> keys;
  // Keys come out in the map's sorted order.
  for (auto& [k, v] : entries_) keys.push_back(k);
  return keys;
}

}  // namespace engine
