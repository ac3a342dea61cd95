#pragma once
#include <string>

namespace ads_mediation {

enum class AdFormat { Interstitial, Rewarded, Banner };

// What the network tells about one ad.
struct AdInfo {
  std::string adUnitIdentifier;
  AdFormat format = AdFormat::Interstitial;
  std::string networkName;
  std::string placement;
  double revenue = 0.0;
};

struct ErrorInfo {
  int code = 0;
  std::string message;
};

struct Reward {
  std::string label;
  int amount = 0;
};

// The words on the full-screen card's button, which the game gives in the player's language.
struct AdCardTexts {
  std::string close = "Close";  // an interstitial
  std::string skip = "Skip";    // a rewarded ad, which pays nothing when left early
};

enum class BannerPosition { TopCenter, BottomCenter };

struct BannerColor {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

// Error codes the simulated network answers with.
namespace error_code {
inline constexpr int kNoFill = 204;
inline constexpr int kNotInitialized = -5601;
inline constexpr int kInvalidAdUnit = -5603;
inline constexpr int kInvalidSdkKey = -5604;
inline constexpr int kAdNotReady = -5201;
inline constexpr int kAlreadyShowing = -23;
}  // namespace error_code

}  // namespace ads_mediation
