/*
 * Checks ad identifiers by length and character ranges alone, so passing says nothing about
 * whether a network knows them.
 */
#include "services/ads/AdUnitForm.h"

#include <algorithm>

namespace ads_mediation {

bool IsWellFormedSdkKey(std::string_view key) {
  auto allowed = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  // all_of accepts an empty range, so the length test is what rejects an empty key.
  return key.size() == 86 && std::all_of(key.begin(), key.end(), allowed);
}

bool IsWellFormedAdUnitId(std::string_view id) {
  auto allowed = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
  return id.size() == 16 && std::all_of(id.begin(), id.end(), allowed);
}

}  // namespace ads_mediation
