/*
 * Stores the consent as an integer preference and runs the popup that asks for it. The popup and
 * the waiting routine share no callback: accepting writes the preference, and the routine sees the
 * change. The service holds its settings by reference, so they must outlive it.
 */
#include "game/sdk/PrivacyServices.h"

#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "game/sdk/PrivacyPolicyController.h"
#include "game/sdk/SdkLog.h"

namespace plumix_sdk {

bool PrivacyPolicyService::IsAccepted() {
  return engine::services().prefs().GetInt(PrivacyPolicyConstants::GdprKey, 0) != 0;
}

void PrivacyPolicyService::AcceptPrivacyPolicy() {
  engine::services().prefs().SetInt(PrivacyPolicyConstants::GdprKey, 1);
}

bool PrivacyPolicyService::ShowPopup() {
  if (popup_) return true;
  engine::World* world = engine::World::current();
  engine::GameObject* made = world ? world->Instantiate(_settings.popupTemplate, nullptr) : nullptr;
  if (!made) return false;
  popup_ = engine::Handle<engine::GameObject>(made);
  if (auto* controller = made->GetComponentInChildren<PrivacyPolicyController>(true)) {
    controller->SetTexts(&_settings.PrivacyPolicyTexts);
  }
  return true;
}

engine::Routine PrivacyPolicyService::InitializeGDPR() {
  if (IsAccepted()) {
    // A popup shown early may have been accepted before this step ran, so it still has to be
    // removed here.
    if (popup_ && engine::World::current()) engine::World::current()->Destroy(popup_.get());
    co_return;
  }
  SdkLogInfo("Request GDPR");
  if (!ShowPopup()) {
    // Without a popup the player could never accept; the game goes on and asks again next time.
    SdkLogError("No privacy popup template " + _settings.popupTemplate);
    co_return;
  }
  // Waits on the stored value, so any code that writes a nonzero consent ends the wait.
  co_await engine::Until{[] { return IsAccepted(); }};
  if (popup_ && engine::World::current()) engine::World::current()->Destroy(popup_.get());
}

// Finishes without waiting, so the start-up routine goes straight on to analytics.
engine::Routine AttService::RequestAttAuthorization() { co_return; }

}  // namespace plumix_sdk
