/*
 * Turns ad types and results into text; the two free functions answer an unlisted value with a
 * word, AdTypeName with an exception.
 */
#include "game/sdk/AdActionParams.h"

#include <stdexcept>

namespace plumix_sdk {

// The switch has no default: a cast value such as 3 reaches the last return.
const char* AdTypeEnumName(AdType type) {
  switch (type) {
    case AdType::None: return "None";
    case AdType::RewardedVideo: return "RewardedVideo";
    case AdType::Interstitial: return "Interstitial";
    case AdType::Banner: return "Banner";
  }
  return "Unknown";
}

// "Unknown" stands both for -1 and for an unlisted number.
const char* AdActionResultTypeName(AdActionResultType result) {
  switch (result) {
    case AdActionResultType::Error: return "Error";
    case AdActionResultType::Success: return "Success";
    case AdActionResultType::Skip: return "Skip";
    case AdActionResultType::NoInternet: return "NoInternet";
    case AdActionResultType::NotAvailable: return "NotAvailable";
    case AdActionResultType::Unknown: return "Unknown";
  }
  return "Unknown";
}

std::string AbstractAdActionParams::AdTypeName() const {
  switch (_adType) {
    case AdType::None: return "None";
    case AdType::RewardedVideo: return "video";
    case AdType::Interstitial: return "interstitial";
    case AdType::Banner: return "banner";
  }
  // The number is printed because an unlisted value has no name.
  throw std::out_of_range("AdType: Unsupported AdType: " + std::to_string(static_cast<int>(_adType)));
}

}  // namespace plumix_sdk
