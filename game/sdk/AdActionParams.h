#pragma once
#include <string>

#include "game/sdk/EventValue.h"

namespace plumix_sdk {

enum class AdType { None = 0, RewardedVideo = 1, Interstitial = 2, Banner = 4 };
enum class AdActionResultType { Error = 0, Success = 1, Skip = 2, NoInternet = 3, NotAvailable = 4, Unknown = -1 };

// "None", "RewardedVideo", ... as the enumeration spells them (for log lines).
const char* AdTypeEnumName(AdType type);
const char* AdActionResultTypeName(AdActionResultType result);

// What an ad module tells about one step of an ad's life. Modules write it; the advertising layer and
// the ad analytics read it.
class AbstractAdActionParams {
 public:
  const EventData& GetImpressionParameters() const { return ImpressionParameters; }
  const std::string& MediationName() const { return _mediationName; }
  plumix_sdk::AdType AdType() const { return _adType; }
  AdActionResultType ActionResultType() const { return _actionResultType; }
  int ErrorCode() const { return _errorCode; }
  const std::string& ErrorMessage() const { return _errorMessage; }
  const std::string& AdNetworkName() const { return _adNetworkName; }
  const std::string& AdFormatName() const { return _adFormatName; }
  const std::string& CountryCode() const { return _countryCode; }
  double Revenue() const { return _revenue; }
  const std::string& Placement() const { return _placement; }
  // "None", "video", "interstitial", "banner"; any other value throws std::out_of_range.
  std::string AdTypeName() const;

  AbstractAdActionParams& SetMediationName(std::string v) { _mediationName = std::move(v); return *this; }
  AbstractAdActionParams& SetAdType(plumix_sdk::AdType v) { _adType = v; return *this; }
  AbstractAdActionParams& SetActionResultType(AdActionResultType v) { _actionResultType = v; return *this; }
  AbstractAdActionParams& SetError(int code, std::string message) {
    _errorCode = code;
    _errorMessage = std::move(message);
    return *this;
  }
  AbstractAdActionParams& SetAdNetworkName(std::string v) { _adNetworkName = std::move(v); return *this; }
  AbstractAdActionParams& SetAdFormatName(std::string v) { _adFormatName = std::move(v); return *this; }
  AbstractAdActionParams& SetCountryCode(std::string v) { _countryCode = std::move(v); return *this; }
  AbstractAdActionParams& SetRevenue(double v) { _revenue = v > 0.0 ? v : 0.0; return *this; }
  AbstractAdActionParams& SetPlacement(std::string v) { _placement = std::move(v); return *this; }
  AbstractAdActionParams& SetImpressionParameter(const std::string& key, EventValue value) {
    SetProperty(ImpressionParameters, key, std::move(value));
    return *this;
  }

 private:
  EventData ImpressionParameters;
  std::string _mediationName;
  plumix_sdk::AdType _adType = plumix_sdk::AdType::None;
  AdActionResultType _actionResultType = AdActionResultType::Unknown;
  int _errorCode = 0;
  std::string _errorMessage;
  std::string _adNetworkName;
  std::string _adFormatName;
  std::string _countryCode;
  double _revenue = 0.0;
  std::string _placement;
};

// The read side and the write side are the same record here.
using IAdActionParams = AbstractAdActionParams;
using IAdActionParamsWriter = AbstractAdActionParams;

}  // namespace plumix_sdk
