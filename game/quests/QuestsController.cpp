/*
 * Fills the quest panel, feeds game events to its cards and replaces a card when its reward is
 * claimed. Start rebuilds the saved kinds or creates a first set, and both ways lead to MakeCard,
 * which marks the kind as taken. Events connected in OnEnable advance the cards; a claim returns
 * as Quest::OnRewardGot, and CompleteQuest frees the kind and draws another. _questsAvailable,
 * _quests and _questsTypeForSave describe the same quests and have to change together. OnCreate
 * must come before Start, which reads the saved values it binds.
 */
#include "game/quests/QuestsController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/boosters/Booster.h"
#include "game/economy/Counters.h"
#include "game/economy/InstanceSlot.h"
#include "game/economy/PassiveIncome.h"
#include "game/economy/TapIncome.h"
#include "game/flow/popups/ClosePopupButton.h"
#include "game/flow/popups/MainCanvasController.h"
#include "game/locations/LocationNumber.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestPopup.h"
#include "game/upgrades/HardValueUpgrades.h"

namespace kestrune::quests {
namespace {

// Whole coins from a float amount: toward zero, and held inside a range that sums cannot overflow.
long long Trunc(double value) {
  constexpr double kLimit = static_cast<double>(LLONG_MAX / 4);
  // Plus infinity becomes the upper limit. Minus infinity and NaN, which is not greater than 0,
  // become 0; a NaN must not reach the integer cast below.
  if (!std::isfinite(value)) return value > 0 ? LLONG_MAX / 4 : 0;
  return static_cast<long long>(std::clamp(std::trunc(value), -kLimit, kLimit));
}

}  // namespace

QuestsController* QuestsController::instance() { return SceneInstance<QuestsController>::Get(); }

QuestsController::Draw QuestsController::InitQuest(QuestType type, int n, double I, double C) {
  long long L = n;
  switch (type) {
    case QuestType::TapQuest100x: return {0, 100, 2 * L - 1};
    case QuestType::TapQuest200x: return {0, 200, 2 * L};
    case QuestType::TapQuest400x: return {0, 400, 2 * L + 2};
    case QuestType::UseBoost5x:
    case QuestType::UsePassiveIncomeBoost:
    case QuestType::UseTapIncomeBoost:
    case QuestType::UseEnergyBoost: return {0, 1, 2 * L + 2};
    // Without passive income these goals would be complete at once for nothing: at least 1 each.
    case QuestType::SpendSoftValue: return {0, std::max(1LL, Trunc(I * 300.0)), std::max(1LL, Trunc(I * 60.0))};
    case QuestType::SpendHardValue: return {0, 10 * L, std::max(1LL, Trunc(I * 300.0))};
    case QuestType::HaveAmountOfSoftValue: {
      // Progress starts at the balance: C = 1000 and I = 2 give 1000 of 1600 and a reward of 60.
      // With no income the goal is start + 1, so the card is not complete from the outset.
      long long start = Trunc(C);
      return {start, std::max(start + 1, Trunc(C + I * 300.0)), std::max(1LL, Trunc(I * 30.0))};
    }
    case QuestType::UpgradeObject: break;
  }
  return {0, 1, 1};
}

void QuestsController::OnCreate() {
  SceneInstance<QuestsController>::Set(this);
  _questsAvailable.clear();
  // Only kinds from the draw table get a key, which is why Restore can take the presence of a key
  // as its test for an offered kind.
  for (QuestType t : kQuestDrawTable) _questsAvailable[t] = true;
  _quests.clear();
  _questsTypeForSave.clear();
  // Asked before a value is bound to the same key, so the binding cannot affect the answer.
  _isQuestsSaved = engine::services().prefs().HasKey("_questSaves");
  _questsSave.emplace("_questSaves", nullptr);
  _rewardPercent.emplace("questsRewardPercent", 0.0f);
  _random.seed(engine::services().seed() * 747796405u + 11u);
}

void QuestsController::OnEnable() {
  // Tap income reports a press and a release; only presses are taps.
  connections_ += TapIncome::OnTapDetected.Connect([this](bool pressed) {
    if (!pressed) return;
    for (QuestType t : {QuestType::TapQuest100x, QuestType::TapQuest200x, QuestType::TapQuest400x}) Progress(t, 1);
  });
  // Each payment is cut to whole coins by itself: two payments of 1.7 add 2, not 3.
  connections_ += Counter::OnCoinsAmountSpend.Connect(
      [this](double amount) { Progress(QuestType::SpendSoftValue, Trunc(amount)); });
  connections_ += HardValueCounter::OnCoinsSpend.Connect([this](int amount) { Progress(QuestType::SpendHardValue, amount); });
  connections_ += Counter::OnCoinsAmountChanged.Connect([this](double balance) {
    // The event carries the whole balance, so it goes to SetProgress; Progress would add it to the
    // count each time.
    for (auto& q : _quests) {
      if (q && q->questType() == QuestType::HaveAmountOfSoftValue) q->SetProgress(Trunc(balance));
    }
  });
  connections_ += Booster::OnBoostActivated.Connect([this](BoostType t, bool running) { Boosted(t, running); });
  connections_ += Quest::OnRewardGot.Connect([this](QuestType t, Quest* q) { CompleteQuest(t, q); });
  connections_ += ClosePopupButton::OnCloseButtonPressed.Connect([this](PopupTypes t) { ClosePopup(t); });
  connections_ += HardValueUpgrades::OnLevelUpgraded.Connect(
      [this](HardValueImprovementsType t, int percent) { Improved(t, percent); });
}

void QuestsController::OnDisable() { connections_.Clear(); }

void QuestsController::Start() {
  // Kept apart from connections_, which OnDisable clears, because OnEnable does not connect this
  // button again.
  if (questPopupButton) buttonConnections_ += questPopupButton->onClick.Connect([this] { ShowPopup(); });
  const auto& saved = _questsSave->Value();
  if (_isQuestsSaved && saved) {
    Restore(*saved);
    return;
  }
  int n = LocationNumber();
  double I = IncomeInSec();
  // Written out because this first boost quest pays 2n, while InitQuest gives 2n + 2 for the kind:
  // at location 1 that is 2 instead of 4.
  CreateQuest(QuestType::UseBoost5x, {0, 1, 2LL * n}, true);
  CreateQuest(QuestType::SpendHardValue, {0, 10LL * n, std::max(1LL, Trunc(I * 300.0))}, true);
  CreateRandomQuest();
}

// The saved list is trusted only as far as it makes sense: kinds the draw does not offer and repeats
// are dropped, and the panel is topped up to three.
void QuestsController::Restore(const std::vector<QuestType>& saved) {
  std::set<QuestType> seen;
  bool damaged = false;
  for (QuestType t : saved) {
    bool offered = _questsAvailable.count(t) > 0;
    if (!offered || seen.count(t) || static_cast<int>(seen.size()) >= kQuestsOnPanel) {
      damaged = true;
      continue;
    }
    seen.insert(t);
    // Appended here because CreateSavedQuest leaves the list alone and the fallback below passes
    // isNew as false; with true the kind would be listed twice.
    _questsTypeForSave.push_back(t);
    if (!CreateSavedQuest(t)) {
      damaged = true;
      CreateQuest(t, InitQuest(t, LocationNumber(), IncomeInSec(), Balance()), false);
    }
  }
  while (static_cast<int>(_questsTypeForSave.size()) < kQuestsOnPanel) {
    damaged = true;
    CreateRandomQuest();
  }
  if (damaged) {
    engine::log::Warning("The saved quest list was damaged; it has been mended");
    SaveList();
  }
}

// Draws again until it meets a kind without a card, so the kinds on the panel stay distinct. This
// needs a free kind among the first _questAmount entries of the table, and _questAmount must not
// exceed the table's size.
void QuestsController::CreateRandomQuest() {
  std::uniform_int_distribution<int> pick(0, _questAmount - 1);
  QuestType type;
  do {
    type = kQuestDrawTable[static_cast<std::size_t>(pick(_random))];
  } while (!_questsAvailable[type]);
  // Income and balance are read at this moment; the goal and reward stay as drawn even if income
  // grows later.
  CreateQuest(type, InitQuest(type, LocationNumber(), IncomeInSec(), Balance()), true);
}

Quest* QuestsController::MakeCard(QuestType type) {
  _questsAvailable[type] = false;
  engine::GameObject* card = world().Instantiate(questTransform, questStorage.get());
  // Named after its kind, so a card can be told apart in the scene (and by the automation interface).
  if (card) card->setName(hc_kestrune_core::EnumName(type) + "Quest");
  Quest* quest = card ? card->GetComponentInChildren<Quest>(true) : nullptr;
  if (!quest) {
    engine::log::Error("QuestsController: no quest card template at \"" + questTransform + "\"");
    return nullptr;
  }
  _quests.emplace_back(quest);
  // Set ahead of Init, so the reward text is already right when the card is filled in.
  if (float bonus = coinBonusPercent(); bonus > 0.0f) quest->SetCoinBonus(bonus);
  return quest;
}

// Without a record for the kind it makes no card and leaves the saved list and the kind's
// availability as they were.
void QuestsController::CreateQuest(QuestType type, const Draw& draw, bool isNew) {
  const QuestInfo* info = questInfoSO ? questInfoSO->GetQuestInfo(type) : nullptr;
  if (!info) {
    engine::log::Error("QuestsController: no quest info for " + hc_kestrune_core::EnumName(type));
    return;
  }
  if (Quest* quest = MakeCard(type)) {
    quest->Init(type, draw.progress, draw.goal, info->IsHardValueReward, info->ID, draw.reward, info->Icon);
  }
  if (!isNew) return;
  _questsTypeForSave.push_back(type);
  SaveList();
}

// On refused saved values it drops the handle MakeCard has just appended and destroys the card.
// The kind stays marked as taken, which suits Restore, as it creates the same kind again at once.
bool QuestsController::CreateSavedQuest(QuestType type) {
  const QuestInfo* info = questInfoSO ? questInfoSO->GetQuestInfo(type) : nullptr;
  if (!info) return false;
  Quest* quest = MakeCard(type);
  if (!quest) return false;
  if (quest->InitSavedQuest(type, info->IsHardValueReward, info->ID, info->Icon)) return true;
  // Not a quest: throw the card away and let the caller draw the kind afresh.
  _quests.pop_back();
  world().Destroy(quest->gameObject().parent() ? quest->gameObject().parent() : &quest->gameObject());
  return false;
}

void QuestsController::SaveList() {
  // A copy is stored, so later edits to _questsTypeForSave do not reach the saved value before the
  // next SaveList.
  _questsSave->SetValue(std::make_shared<std::vector<QuestType>>(_questsTypeForSave));
}

void QuestsController::CompleteQuest(QuestType type, Quest* quest) {
  // The claimed card outlives this call by its destroy delay, so its handle goes now and later
  // progress and bonus changes pass it by. Empty handles are swept out too.
  std::erase_if(_quests, [quest](const engine::Handle<Quest>& q) { return !q || q.get() == quest; });
  // Freed before the draw, so the kind just claimed may come straight back.
  _questsAvailable[type] = true;
  // The new quest comes first, so the list briefly holds four kinds, as it always has.
  CreateRandomQuest();
  // The new entry is at the end and the search takes the first match. If A is claimed from A, B, C
  // and drawn again, A, B, C, A becomes B, C, A.
  auto it = std::find(_questsTypeForSave.begin(), _questsTypeForSave.end(), type);
  if (it != _questsTypeForSave.end()) _questsTypeForSave.erase(it);
  SaveList();
}

void QuestsController::Progress(QuestType type, long long amount) {
  for (auto& q : _quests) {
    if (q && q->questType() == type) q->AddProgress(amount);
  }
}

void QuestsController::Boosted(BoostType type, bool running) {
  if (!running) return;
  switch (type) {
    // The names carry different numbers, but this is the boost that advances UseBoost5x.
    case BoostType::PassiveAndTapIncome30x: Progress(QuestType::UseBoost5x, 1); break;
    case BoostType::EnergyBooster: Progress(QuestType::UseEnergyBoost, 1); break;
    case BoostType::TapIncomeBooster3x: Progress(QuestType::UseTapIncomeBoost, 1); break;
    case BoostType::PassiveIncomeBooster3x: Progress(QuestType::UsePassiveIncomeBoost, 1); break;
  }
}

void QuestsController::Improved(HardValueImprovementsType type, int percent) {
  if (type != HardValueImprovementsType::IncreaseSoftValueFromQuests) return;
  // The steps add up, 10 and then 15 giving 25, and the cards receive the total because
  // SetCoinBonus replaces their percentage.
  _rewardPercent->SetValue(_rewardPercent->Value() + static_cast<float>(percent));
  for (auto& q : _quests) {
    if (q) q->SetCoinBonus(_rewardPercent->Value());
  }
}

void QuestsController::ShowPopup() {
  if (auto* popup = questPopup.get()) popup->OpenPopup();
  if (auto* canvas = MainCanvasController::instance()) canvas->BlurOn();
  OnQuestButtonTapped.Raise();
  if (panel) panel->SetActive(true);
}

void QuestsController::ClosePopup(PopupTypes type) {
  // Close buttons report the type of popup they close; without this test, closing another one
  // would also hide the quest panel and lift the blur.
  if (type != PopupTypes::QuestPopup) return;
  if (auto* popup = questPopup.get()) popup->ClosePopup();
  if (panel) panel->SetActive(false);
  if (auto* canvas = MainCanvasController::instance()) canvas->BlurOff();
}

int QuestsController::LocationNumber() const {
  // The qualified name is needed because this method hides the class of the same name. The floor
  // of 1 keeps goals such as 10 * n above zero, even while the component still holds its initial
  // 0.
  auto* number = kestrune::LocationNumber::instance();
  return number ? std::max(1, number->CurrentLocationNumber()) : 1;
}

// Gives 0 when there is no PassiveIncome; the floors in InitQuest and Start then keep goals and
// rewards at 1 or more.
double QuestsController::IncomeInSec() const {
  auto* passive = PassiveIncome::instance();
  return passive ? passive->IncomeInSec() : 0.0;
}

double QuestsController::Balance() const {
  auto* coins = Counter::instance();
  return coins ? coins->CoinsAmount() : 0.0;
}

}  // namespace kestrune::quests
