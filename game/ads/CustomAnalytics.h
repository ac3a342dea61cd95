#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/ads/AdsType.h"
#include "game/core/EnumNames.h"

namespace analytics_sinks {
struct FirebaseApp;
}

namespace ads {

// What every analytics event that carries the game's context reports, read at the moment of sending.
struct AnalyticsContext {
  std::string locationId = "None";  // member name of the current location
  int locationNumber = 0;           // 1 for the first location played
  double cashBalance = 0.0;         // coins
  int hardCurrencyBalance = 0;      // hard currency
};

// The game's own product events to Firebase, ByteBrew and GameAnalytics. One instance lives for the
// whole run (kept across scene loads); callers reach it through Analytics(), which is null before it
// exists.
class CustomAnalytics : public engine::Component {
 public:
  CustomAnalytics();
  ~CustomAnalytics() override;

  static CustomAnalytics* Analytics();

  // Where the context comes from. By default the location is the scene's LocationNumber (none: "None"
  // and 0) and the balances are the saved coin and hard-currency balances.
  static void SetContextSource(std::function<AnalyticsContext()> source);
  // The current level of an upgradable object, by the member name of its kind. By default it is read
  // from the saved object levels ("_levels"); a kind without an entry reads as 0.
  static void SetObjectLevelSource(std::function<int(std::string_view itemId)> source);
  static AnalyticsContext CurrentContext();

  // Designer fields carried but not read.
  std::string devKeyAppFly;
  std::string appIDAppFly;
  // The application's version text that upgrade events carry. Creation copies it, with the services'
  // keys, from the installed analytics settings.
  std::string buildVersion;

  void AdsStarted(AdsType type, PlacementType placementType);
  void AdsWatched(AdsType type, PlacementType placementType, const std::string& adType);

  template <kestrune::hc_kestrune_core::NamedEnum UpgradeObjectType>
  void UpgradeSoftDone(UpgradeObjectType type, int count) {
    std::string itemId = kestrune::hc_kestrune_core::EnumName(type);
    SendUpgradeDone(itemId, ObjectLevel(itemId), count);
  }
  template <kestrune::hc_kestrune_core::NamedEnum HardValueImprovementsType>
  void UpgradeHardDone(HardValueImprovementsType type, int level, int count) {
    SendUpgradeDone(kestrune::hc_kestrune_core::EnumName(type), level, count);
  }
  // Only for quests that pay coins; value is the reward.
  template <kestrune::hc_kestrune_core::NamedEnum QuestType>
  void TaskClaim(QuestType type, double value) {
    SendTaskClaim(kestrune::hc_kestrune_core::EnumName(type), value);
  }
  void SCGameSession(double amount);
  void HCGameSession(int amount);

  // Named forms of the templated events, for callers that already hold the member name.
  void SendUpgradeDone(const std::string& itemId, int level, int count);
  void SendTaskClaim(const std::string& taskId, double value);

  // The Firebase application once its dependency check has answered with success; null before.
  analytics_sinks::FirebaseApp* app() const { return app_; }

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static int ObjectLevel(const std::string& itemId);
  void StartServices();
  void TakeDependencyAnswer();

  struct DependencyAnswer;
  std::shared_ptr<DependencyAnswer> dependencyAnswer_;
  analytics_sinks::FirebaseApp* app_ = nullptr;
};

}  // namespace ads
