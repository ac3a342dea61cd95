/*
 * Fills the JSON object behind the automation `state` answer. Each provider reads one part of the
 * running game and adds its own keys to the shared object. Subsystems reached through an instance
 * pointer are tested for null first, so a missing key means "not in this scene", which differs
 * from zero or an empty list. Boosters and popups are looked up in the world instead.
 */
#include "apps/torbek/StateReport.h"

#include <nlohmann/json.hpp>

#include "apps/torbek/automation/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/boosters/Booster.h"
#include "game/core/EnumNames.h"
#include "game/dialogs/DialogManager.h"
#include "game/economy/Counters.h"
#include "game/economy/EnergyBar.h"
#include "game/economy/PassiveIncome.h"
#include "game/economy/TapIncome.h"
#include "game/flow/popups/Popup.h"
#include "game/locations/LocationNumber.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestsController.h"
#include "game/upgrades/subscribers/SubscribersBar.h"

namespace app {
namespace {

void ReportEconomy(nlohmann::json& state) {
  using namespace kestrune;
  // Each counter is tested by itself, so a scene that has only some of them reports just those.
  if (auto* coins = Counter::instance()) state["coins"] = coins->CoinsAmount();
  if (auto* hard = HardValueCounter::instance()) state["hardCurrency"] = hard->CoinsAmount();
  if (auto* energy = EnergyBar::Instance()) state["energy"] = energy->energy();
  if (auto* tap = TapIncome::Instance()) state["incomePerTap"] = tap->IncomePerTap();
  if (auto* passive = PassiveIncome::instance()) state["incomePerSecond"] = passive->IncomeInSec();
  if (auto* subscribers = SubscribersBar::instance()) state["subscribers"] = subscribers->SubscribersAmount();
}

void ReportLocation(nlohmann::json& state) {
  auto* number = kestrune::LocationNumber::instance();
  // The two location keys appear together or not at all.
  if (!number) return;
  state["location"] = kestrune::hc_kestrune_core::EnumName(number->CurrentLocation());
  state["locationNumber"] = number->CurrentLocationNumber();
}

// The running boosters with the seconds each has left.
void ReportBoosters(nlohmann::json& state, engine::World& world) {
  // The location number serves as the sign that a location is loaded. Without it there is no
  // `boosters` key; with it and nothing running, the key holds an empty list.
  if (!kestrune::LocationNumber::instance()) return;
  nlohmann::json running = nlohmann::json::array();
  for (auto* booster : world.activeScene().FindObjectsOfType<kestrune::Booster>(false)) {
    if (!booster->IsActive()) continue;
    running.push_back({{"type", kestrune::hc_kestrune_core::EnumName(booster->type)}, {"secondsLeft", booster->timeLeft()}});
  }
  state["boosters"] = running;
}

// The three quests on the panel.
void ReportQuests(nlohmann::json& state) {
  auto* controller = kestrune::quests::QuestsController::instance();
  if (!controller) return;
  nlohmann::json quests = nlohmann::json::array();
  for (const auto& quest : controller->quests()) {
    // Empty slots are skipped, so the list can be shorter than the panel and an index in it is not
    // a slot number.
    if (!quest) continue;
    quests.push_back({{"type", kestrune::hc_kestrune_core::EnumName(quest->questType())},
                      {"progress", quest->progress()},
                      {"goal", quest->goal()},
                      {"complete", quest->IsComplete()}});
  }
  state["quests"] = quests;
}

// The dialog whose box is on screen, or null; absent outside the location scenes.
void ReportDialog(nlohmann::json& state) {
  DialogManager* manager = DialogManager::instance();
  if (!manager) return;
  std::optional<Dialogs> shown = manager->ShownDialog();
  // Both branches are wrapped in json because the conditional needs one common type.
  state["dialog"] = shown ? nlohmann::json(kestrune::hc_kestrune_core::EnumName(*shown)) : nlohmann::json(nullptr);
}

}  // namespace

// Two of the lambdas keep a reference to `world`, so it must outlive the automation's use of them.
void AddGameStateProviders(automation::Automation& automation, engine::World& world) {
  automation.AddStateProvider(ReportEconomy);
  automation.AddStateProvider(ReportLocation);
  automation.AddStateProvider([&world](nlohmann::json& state) { ReportBoosters(state, world); });
  automation.AddStateProvider(ReportQuests);
  automation.AddStateProvider(ReportDialog);
  automation.AddStateProvider([&world](nlohmann::json& state) {
    // Written in every scene: with no popup open the answer is an empty list, not a missing key.
    nlohmann::json names = nlohmann::json::array();
    for (auto* popup : kestrune::OpenPopups(world)) names.push_back(popup->gameObject().name());
    state["popups"] = names;
  });
}

}  // namespace app
