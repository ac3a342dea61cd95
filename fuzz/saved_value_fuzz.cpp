/*
 * Parses one input as each kind of saved value, from plain numbers to a list and a map keyed by an
 * enum. Results and reasons are discarded.
 */
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/core/SavedJson.h"
#include "game/upgrades/UpgradeObjectType.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Views the fuzzer's buffer without copying, so it must not outlive this call.
  std::string_view text(reinterpret_cast<const char*>(data), size);
  namespace sj = kestrune::hc_kestrune_core::saved_json;
  std::string why;
  int i = 0;
  float f = 0;
  double d = 0;
  bool b = false;
  std::string s;
  std::vector<int> list;
  std::map<kestrune::UpgradeObjectType, int> levels;
  (void)sj::FromText(text, i, why);
  (void)sj::FromText(text, f, why);
  (void)sj::FromText(text, d, why);
  (void)sj::FromText(text, b, why);
  (void)sj::FromText(text, s, why);
  (void)sj::FromText(text, list, why);
  (void)sj::FromText(text, levels, why);
  return 0;
}
