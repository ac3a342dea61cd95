/*
 * Connects the consent popup's buttons to opening the policy link and storing the consent. Every
 * widget handle is optional: a missing button is not connected and a missing text is skipped.
 */
#include "game/sdk/PrivacyPolicyController.h"

#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/sdk/Plumix.h"
#include "game/sdk/PrivacyServices.h"
#include "game/sdk/SdkLog.h"

namespace plumix_sdk {

void PrivacyPolicyController::OnCreate() {
  // The callbacks capture this component, so the connections are kept and cleared in OnDestroy;
  // otherwise a later click could reach a destroyed controller.
  if (_linkButton) connections_ += _linkButton->onClick.Connect([this] { OpenPrivacyPolicy(); });
  if (_acceptButton) connections_ += _acceptButton->onClick.Connect([this] { AcceptPrivatePolicy(); });
}

void PrivacyPolicyController::OnDestroy() { connections_.Clear(); }

void PrivacyPolicyController::OpenPrivacyPolicy() {
  std::string link = Plumix::GetPrivatePolicyLink();
  if (link.empty()) {
    SdkLogWarning("No privacy policy link is set");
    return;
  }
  engine::services().browser().Open(link);
}

void PrivacyPolicyController::AcceptPrivatePolicy() {
  // A second tap before the popup goes changes nothing.
  if (accepted_) return;
  accepted_ = true;
  if (_acceptButton) _acceptButton->interactable = false;
  if (IPrivacyPolicyService* service = Plumix::PrivacyPolicyService()) {
    service->AcceptPrivacyPolicy();
  } else {
    // Writes the same key and value as PrivacyPolicyService, so its IsAccepted also sees a consent
    // given while no service was set.
    engine::services().prefs().SetInt(PrivacyPolicyConstants::GdprKey, 1);
  }
  // Raised last, so listeners find the consent already in the preferences.
  OnPrivacyAccepted.Raise();
}

void PrivacyPolicyController::SetTexts(const PrivacyPolicyTexts* texts) {
  if (!texts) return;
  if (_headerText) _headerText->text = texts->Header;
  if (_descriptionText) _descriptionText->text = texts->Description;
  if (_linkText) _linkText->text = texts->Link;
  if (_acceptButtonText) _acceptButtonText->text = texts->AcceptButton;
}

}  // namespace plumix_sdk
