#pragma once
#include <array>
#include <string_view>

#include "game/core/EnumNames.h"

namespace ads {

// What kind of ad an analytics event is about; the member names are sent as they stand.
enum class AdsType { rewarded = 0, interstitial = 1 };

// Where an ad was asked for. Only an analytics label: it changes no behaviour.
enum class PlacementType { Lose = 0, DailyX2 = 1, Coins = 2, LoseWheel = 3, ExtraMoves = 4, BuyBooster = 5, None = 6 };

}  // namespace ads

template <>
struct kestrune::hc_kestrune_core::EnumTraits<ads::AdsType> {
  static constexpr std::array<std::string_view, 2> names{"rewarded", "interstitial"};
};

template <>
struct kestrune::hc_kestrune_core::EnumTraits<ads::PlacementType> {
  static constexpr std::array<std::string_view, 7> names{"Lose",       "DailyX2",    "Coins", "LoseWheel",
                                                         "ExtraMoves", "BuyBooster", "None"};
};
