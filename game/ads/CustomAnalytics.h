#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/ads/AdsType.h"
#include "game/core/EnumNames.h"

namespace ads {

// What every analytics event that carries the game's context reports, read at the moment of sending.
struct AnalyticsContext {
  std::string locationId;       // member name of the current location
  int locationNumber = 1;       // 1 for the first location played
  float cashBalance = 0.0f;     // coins
  int hardCurrencyBalance = 0;  // hard currency
};

// The game's own product events to Firebase, ByteBrew and GameAnalytics. One instance lives for the
// whole run (kept across scene loads); callers reach it through Analytics(), which is null before it
// exists.
class CustomAnalytics : public engine::Component {
 public:
  CustomAnalytics();
  ~CustomAnalytics() override;

  static CustomAnalytics* Analytics();

  // Where the context comes from; the game's counters and location install it. Without one, the
  // context reads as empty location, number 1 and zero balances.
  static void SetContextSource(std::function<AnalyticsContext()> source);
  // The current level of an upgradable object, by the member name of its kind, as the object saves
  // hold it; without one, levels read as 0.
  static void SetObjectLevelSource(std::function<int(std::string_view itemId)> source);

  // Designer fields carried but not read.
  std::string devKeyAppFly;
  std::string appIDAppFly;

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
  void TaskClaim(QuestType type, float value) {
    SendTaskClaim(kestrune::hc_kestrune_core::EnumName(type), value);
  }
  void SCGameSession(float amount);
  void HCGameSession(int amount);

  // Named forms of the templated events, for callers that already hold the member name.
  void SendUpgradeDone(const std::string& itemId, int level, int count);
  void SendTaskClaim(const std::string& taskId, float value);

  // True once the Firebase dependency check has answered with success (read on the main thread).
  bool firebaseReady() const;

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static int ObjectLevel(const std::string& itemId);
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ads
