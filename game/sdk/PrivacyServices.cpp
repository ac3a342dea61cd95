#include "game/sdk/PrivacyServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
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

engine::Routine PrivacyPolicyService::InitializeGDPR() {
  if (IsAccepted()) co_return;
  SdkLogInfo("Request GDPR");
  engine::World* world = engine::World::current();
  engine::GameObject* made = world ? world->Instantiate(_settings.popupTemplate, nullptr) : nullptr;
  if (!made) {
    // Without a popup the player could never accept; the game goes on and asks again next time.
    SdkLogError("No privacy popup template " + _settings.popupTemplate);
    co_return;
  }
  engine::Handle<engine::GameObject> popup(made);
  if (auto* controller = made->GetComponentInChildren<PrivacyPolicyController>(true)) {
    controller->SetTexts(&_settings.PrivacyPolicyTexts);
  }
  co_await engine::Until{[] { return IsAccepted(); }};
  if (popup && engine::World::current()) engine::World::current()->Destroy(popup.get());
}

engine::Routine AttService::RequestAttAuthorization() { co_return; }

}  // namespace plumix_sdk
