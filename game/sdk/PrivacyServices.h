#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/sdk/Settings.h"

namespace plumix_sdk {

namespace PrivacyPolicyConstants {
// 1 once the player accepted the privacy policy on this device; written directly as an integer.
inline constexpr const char* GdprKey = "PlumixGDPR";
}  // namespace PrivacyPolicyConstants

class IPrivacyPolicyService {
 public:
  virtual ~IPrivacyPolicyService() = default;
  virtual std::string PrivacyPolicyLink() const = 0;
  virtual engine::Routine InitializeGDPR() = 0;
  virtual void AcceptPrivacyPolicy() = 0;
};

// Asks once for consent: shows the popup from the settings' template until the player accepts.
class PrivacyPolicyService final : public IPrivacyPolicyService {
 public:
  explicit PrivacyPolicyService(const PrivacyPolicySettings& settings) : _settings(settings) {}

  std::string PrivacyPolicyLink() const override { return _settings._androidPrivacyPolicyLink; }
  engine::Routine InitializeGDPR() override;
  void AcceptPrivacyPolicy() override;

  static bool IsAccepted();
  // Puts the popup up from the settings' template unless it is up already; the consent step calls
  // it, and start-up calls it early so the popup is there from the first frame.
  bool ShowPopup();

 private:
  const PrivacyPolicySettings& _settings;
  engine::Handle<engine::GameObject> popup_;
};

class IAttService {
 public:
  virtual ~IAttService() = default;
  virtual bool IsTrackingEnabled() const = 0;
  virtual engine::Routine RequestAttAuthorization() = 0;
};

// Tracking needs no prompt on this platform: it counts as allowed.
class AttService final : public IAttService {
 public:
  bool IsTrackingEnabled() const override { return true; }
  engine::Routine RequestAttAuthorization() override;
};

}  // namespace plumix_sdk
