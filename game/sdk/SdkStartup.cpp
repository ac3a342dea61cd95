#include "game/sdk/SdkStartup.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/sdk/AnalyticsServices.h"
#include "game/sdk/Plumix.h"
#include "game/sdk/PrivacyServices.h"
#include "game/sdk/SettingsLoader.h"

namespace plumix_sdk {
namespace {

// The configuration functions: each service joins when its flag is set.
void Configure(Settings& settings) {
  CoreSettings& core = settings.CoreSettings();
  if (core.IsPrivacyPolicyEnabled()) {
    auto privacy = std::make_shared<PrivacyPolicyService>(settings.PrivacyPolicySettings());
    // Up before the first frame, so the boot screen never shows without it on a first run.
    if (!PrivacyPolicyService::IsAccepted()) privacy->ShowPopup();
    Plumix::SetPrivacyPolicyService(std::move(privacy));
  }
  if (core.IsAttEnabled()) Plumix::SetAttService(std::make_shared<AttService>());
  if (core.IsAnalyticsEnabled()) RegisterAnalyticsServices(settings);
}

}  // namespace

void StartSdk(engine::World& world, const std::filesystem::path& settingsFile) {
  SettingsLoadResult read = LoadSettingsFile(settingsFile);
  ReportSettingsFaults(read);
  world.resources().RegisterAsset(Plumix::SettingsPath(), read.settings);
  world.AddAfterFirstSceneLoad([&world] {
    Configure(Plumix::Settings());
    if (!Plumix::Instance()) world.activeScene().CreateObject("Plumix")->AddComponent<Plumix>();
  });
}

void StartSdk(engine::World& world) { StartSdk(world, DefaultSettingsFile()); }

}  // namespace plumix_sdk
