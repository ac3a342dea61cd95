/*
 * Builds the game's analytics events and hands them to Firebase, ByteBrew and GameAnalytics. An
 * event starts as one list of typed fields, and each sender converts that list to the form its
 * service takes. Fields about the player's place and balances come from a replaceable source, or
 * else from the current location and the saved preferences. The component that starts the services
 * is found through a static slot, which a static reset clears along with the replaceable sources.
 * Firebase's dependency answer may arrive on another thread, so it is parked in shared storage and
 * picked up by the per-frame update.
 */
#include "game/ads/CustomAnalytics.h"

#include <array>
#include <atomic>
#include <charconv>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/culture/LocalTime.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/AnalyticsFormat.h"
#include "game/locations/LocationNumber.h"
#include "services/analytics/ByteBrew.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/analytics/GameAnalytics.h"

namespace ads {
namespace {

using analytics_sinks::Param;
using analytics_sinks::Value;
using kestrune::hc_kestrune_core::EnumName;

// How GameAnalytics receives a field: whole-number balances and counts as numbers, the rest as texts.
enum class GaForm { Text, Number };

// The ga form matters to GameAnalytics alone: Firebase gets the typed value and ByteBrew gets text
// whatever it says. A field that names no form goes to GameAnalytics as text.
struct Field {
  std::string name;
  Value value;
  GaForm ga = GaForm::Text;
};
using Fields = std::vector<Field>;

Value Integer(int v) { return static_cast<long long>(v); }

std::string ToText(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* whole = std::get_if<long long>(&value)) return std::to_string(*whole);
  std::array<char, 400> buffer{};
  auto [end, ec] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::get<double>(value), std::chars_format::fixed);
  return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
}

void SendFirebase(const std::string& name, const Fields& fields) {
  std::vector<Param> params;
  params.reserve(fields.size());
  for (const Field& f : fields) params.push_back({f.name, f.value});
  analytics_sinks::firebase().LogEvent(name, std::move(params));
}

void SendByteBrew(const std::string& name, const Fields& fields) {
  std::vector<std::pair<std::string, std::string>> params;
  params.reserve(fields.size());
  for (const Field& f : fields) params.emplace_back(f.name, ToText(f.value));
  analytics_sinks::byteBrew().NewCustomEvent(name, params);
}

void SendGameAnalytics(const std::string& name, const Fields& fields) {
  std::vector<Param> params;
  params.reserve(fields.size());
  // With a location number of 3 and a hard balance of 110, GameAnalytics receives the text "3" but
  // the number 110.
  for (const Field& f : fields) params.push_back({f.name, f.ga == GaForm::Number ? f.value : Value(ToText(f.value))});
  analytics_sinks::gameAnalytics().NewDesignEvent(name, std::move(params));
}

// Firebase first, then ByteBrew, then GameAnalytics: the order of every event but the ad watch.
void SendEverywhere(const std::string& name, const Fields& fields) {
  SendFirebase(name, fields);
  SendByteBrew(name, fields);
  SendGameAnalytics(name, fields);
}

// The context is asked for anew on each call, so an event carries the balances of the moment it is
// sent. The cash balance keeps the default text form for GameAnalytics; only the hard currency
// goes as a number.
Fields ContextFields() {
  AnalyticsContext c = CustomAnalytics::CurrentContext();
  return {{"location_id", c.locationId},
          {"location_number", Integer(c.locationNumber)},
          {"cash_balance", c.cashBalance},
          {"hard_currency_balance", Integer(c.hardCurrencyBalance), GaForm::Number}};
}

Field EventTime() { return {"event_time", EventTimeText(engine::LocalNow())}; }

// A saved value's JSON text, read as a number; `fallback` when absent or unreadable.
double SavedNumber(std::string_view key, double fallback) {
  // The preference must be stored as a string holding JSON; an entry of another type counts as
  // absent. Parsing runs with exceptions off, so broken text yields a discarded value that fails
  // is_number() and ends in the fallback.
  std::optional<engine::PrefValue> entry = engine::services().prefs().Get(key);
  const std::string* text = entry ? std::get_if<std::string>(&*entry) : nullptr;
  if (!text) return fallback;
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  return json.is_number() ? json.get<double>() : fallback;
}

// Used while no context source is set. Without a LocationNumber instance the location fields keep
// the defaults of AnalyticsContext.
AnalyticsContext DefaultContext() {
  AnalyticsContext c;
  if (kestrune::LocationNumber* location = kestrune::LocationNumber::instance()) {
    c.locationId = EnumName(location->CurrentLocation());
    c.locationNumber = location->CurrentLocationNumber();
  }
  // The counters write their balance on every change, so the saved entries are the live balances.
  c.cashBalance = SavedNumber("coinsAmount", 0.0);
  // The cast drops any fraction, so a saved 125.9 is reported as 125.
  c.hardCurrencyBalance = static_cast<int>(SavedNumber("harvValueAmount", 110.0));
  return c;
}

// Expects "_levels" to hold a JSON object of item id to whole number: with {"a": 3}, item "a"
// gives 3. A missing item, a fractional level or unreadable text gives 0.
int SavedObjectLevel(std::string_view itemId) {
  std::optional<engine::PrefValue> entry = engine::services().prefs().Get("_levels");
  const std::string* text = entry ? std::get_if<std::string>(&*entry) : nullptr;
  if (!text) return 0;
  nlohmann::json levels = nlohmann::json::parse(*text, nullptr, false);
  if (!levels.is_object()) return 0;
  auto it = levels.find(std::string(itemId));
  return it != levels.end() && it->is_number_integer() ? it->get<int>() : 0;
}

struct StaticSlots {
  engine::Handle<CustomAnalytics> instance;
  std::function<AnalyticsContext()> context;
  std::function<int(std::string_view)> objectLevel;
  StaticSlots() {
    // The reset captures this, which stays valid because the one instance is the function-local
    // static in Slots(). Building it on first use also registers the reset just once.
    engine::RegisterStaticReset([this] {
      instance.reset();
      context = nullptr;
      objectLevel = nullptr;
    });
  }
};

StaticSlots& Slots() {
  static StaticSlots slots;
  return slots;
}

}  // namespace

// Written once by the background task that answers the dependency check, read on the main thread.
struct CustomAnalytics::DependencyAnswer {
  std::atomic<bool> arrived{false};
  std::atomic<analytics_sinks::DependencyStatus> status{analytics_sinks::DependencyStatus::UnavailableOther};
  bool handled = false;
};

// The storage is made here so that it exists before StartServices shares it or Update looks into
// it.
CustomAnalytics::CustomAnalytics() : dependencyAnswer_(std::make_shared<DependencyAnswer>()) {}
CustomAnalytics::~CustomAnalytics() = default;

CustomAnalytics* CustomAnalytics::Analytics() { return Slots().instance.get(); }

void CustomAnalytics::SetContextSource(std::function<AnalyticsContext()> source) { Slots().context = std::move(source); }

void CustomAnalytics::SetObjectLevelSource(std::function<int(std::string_view itemId)> source) {
  Slots().objectLevel = std::move(source);
}

// An installed source replaces the default context completely; the two are not merged. Setting an
// empty function brings the default back.
AnalyticsContext CustomAnalytics::CurrentContext() {
  return Slots().context ? Slots().context() : DefaultContext();
}

int CustomAnalytics::ObjectLevel(const std::string& itemId) {
  return Slots().objectLevel ? Slots().objectLevel(itemId) : SavedObjectLevel(itemId);
}

void CustomAnalytics::OnCreate() {
  if (!Analytics()) {
    Slots().instance = engine::Handle<CustomAnalytics>(this);
  } else {
    world().Destroy(&gameObject());
  }
  // The fields below are copies, so settings installed later do not change the build version this
  // object sends with its upgrade events.
  const kestrune::ads::AnalyticsSettings& settings = kestrune::ads::InstalledAnalyticsSettings();
  devKeyAppFly = settings.devKeyAppFly;
  appIDAppFly = settings.appIDAppFly;
  buildVersion = settings.buildVersion;
  StartServices();
  world().DontDestroyOnLoad(&gameObject());
  // Started once per run: an imported save restarts the game around it.
  world().KeepAcrossRestart(&gameObject());
}

void CustomAnalytics::StartServices() {
  const kestrune::ads::AnalyticsSettings& settings = kestrune::ads::InstalledAnalyticsSettings();
  // The answer may come after this component is gone, so it lands in storage the task shares.
  std::shared_ptr<DependencyAnswer> answer = dependencyAnswer_;
  analytics_sinks::firebase().CheckAndFixDependenciesAsync([answer](analytics_sinks::DependencyStatus status) {
    // The status must be stored before the flag is raised. The release store pairs with the
    // acquire load in TakeDependencyAnswer; in the other order the main thread could see the flag
    // and still read the initial UnavailableOther.
    answer->status.store(status);
    answer->arrived.store(true, std::memory_order_release);
  });
  analytics_sinks::gameAnalytics().Initialize(settings.gameAnalyticsGameKey, settings.gameAnalyticsSecretKey);
  analytics_sinks::byteBrew().InitializeByteBrew(settings.byteBrewAppId, settings.byteBrewAppKey);
}

void CustomAnalytics::Update() { TakeDependencyAnswer(); }

void CustomAnalytics::TakeDependencyAnswer() {
  DependencyAnswer& answer = *dependencyAnswer_;
  if (answer.handled || !answer.arrived.load(std::memory_order_acquire)) return;
  // Marks the answer as used, so later frames return early instead of fetching the app or logging
  // the error again.
  answer.handled = true;
  analytics_sinks::DependencyStatus status = answer.status.load();
  if (status == analytics_sinks::DependencyStatus::Available) {
    app_ = analytics_sinks::firebase().DefaultInstance();
  } else {
    // The log is written here, on the main thread: the engine log is not safe from other threads.
    engine::log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                       analytics_sinks::DependencyStatusName(status));
  }
}

void CustomAnalytics::OnDestroy() {
  // The slot is cleared only by the component it names, so destroying a duplicate leaves the
  // registered one reachable.
  if (Slots().instance.get() == this) Slots().instance.reset();
}

// Sends no context fields and leaves Firebase out. The placement becomes part of the rewarded
// design event's name, as in "rv_start_Coins", while an interstitial uses the plain "inter_start"
// and carries its placement only in the ad event and the ByteBrew fields.
void CustomAnalytics::AdsStarted(AdsType type, PlacementType placementType) {
  std::string placement = EnumName(placementType);
  analytics_sinks::byteBrew().NewCustomEvent(
      "ads_started", {{"ad_type", EnumName(type)}, {"placement", placement}, {"result", "start"}});
  auto& ga = analytics_sinks::gameAnalytics();
  if (type == AdsType::rewarded) {
    ga.NewDesignEvent("rv_start_" + placement);
    ga.NewAdEvent(analytics_sinks::GAAdAction::Show, analytics_sinks::GAAdType::RewardedVideo, "", placement);
  } else {
    ga.NewDesignEvent("inter_start");
    ga.NewAdEvent(analytics_sinks::GAAdAction::Show, analytics_sinks::GAAdType::Interstitial, "", placement);
  }
}

// The "ad_type" field holds the caller's label, such as "booster", and not the name of the enum
// value; type only selects the GameAnalytics ad type. The senders are called one by one because
// this event's order differs from SendEverywhere.
void CustomAnalytics::AdsWatched(AdsType type, PlacementType placementType, const std::string& adType) {
  Fields fields = ContextFields();
  fields.push_back({"ad_type", adType});
  fields.push_back(EventTime());
  auto gaType = type == AdsType::interstitial ? analytics_sinks::GAAdType::Interstitial
                                              : analytics_sinks::GAAdType::RewardedVideo;
  analytics_sinks::gameAnalytics().NewAdEvent(analytics_sinks::GAAdAction::RewardReceived, gaType, "",
                                              EnumName(placementType));
  SendByteBrew("ad_watched", fields);
  SendGameAnalytics("ad_watched", fields);
  SendFirebase("ad_watched", fields);
}

// For GameAnalytics the upgrade count is a number but the item's level is text, since only the
// count asks for the number form.
void CustomAnalytics::SendUpgradeDone(const std::string& itemId, int level, int count) {
  Fields fields = ContextFields();
  fields.push_back({"item_id", itemId});
  fields.push_back({"item_id_level", Integer(level)});
  fields.push_back({"build_version", buildVersion});
  fields.push_back({"item_upgrade_count", Integer(count), GaForm::Number});
  fields.push_back(EventTime());
  SendEverywhere("Upgrade_done", fields);
}

// Carries just the task and its reward, without the location and balance fields that upgrades and
// watched ads include.
void CustomAnalytics::SendTaskClaim(const std::string& taskId, double value) {
  SendEverywhere("Task_claim", {{"task_id", taskId}, {"sc_reward", value, GaForm::Number}});
}

void CustomAnalytics::SCGameSession(double amount) {
  SendEverywhere("SC_gameSession", {{"sc_session", amount, GaForm::Number}});
}

// The amount travels as a whole number, where SCGameSession sends a double; ByteBrew gets text in
// both cases.
void CustomAnalytics::HCGameSession(int amount) {
  SendEverywhere("HC_gameSession", {{"hc_session", Integer(amount), GaForm::Number}});
}

}  // namespace ads
