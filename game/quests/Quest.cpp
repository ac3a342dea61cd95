/*
 * Carries a quest card from being filled in, through its progress, to payment and removal. Init,
 * which InitSavedQuest also ends in, sets the fields, binds the saved values and runs
 * CheckForComplete, the one place where a card turns complete. AddProgress and SetProgress lead
 * there too, so each accepted step is saved and shown. GetReward then pays once, and two static
 * events report completion and payment.
 */
#include "game/quests/Quest.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/CustomAnalytics.h"
#include "game/economy/Counters.h"
#include "game/economy/EconomyText.h"
#include "game/economy/FlyingValue.h"
#include "game/text/Localization.h"

namespace kestrune::quests {

void Quest::OnCreate() {
  _button = gameObject().GetComponentInChildren<engine::ui::Button>(true);
  _slider = gameObject().GetComponentInChildren<engine::ui::Slider>(true);
  _animation = gameObject().GetComponentInParent<engine::Animation>();
  // A card is often filled in before its panel first shows and its parts are found.
  if (_button) _button->interactable = _isComplete && !_paid;
  if (_questProgressSave) ShowProgress();
}

void Quest::Start() {
  if (_animation) _animation->Play("On");
  if (claimText && Localization::Instance()) claimText->SetChangeableText();
  if (_button) connections_ += _button->onClick.Connect([this] { GetReward(); });
}

// The keys come from the kind alone, so _quest must be set first, and two cards of one kind would
// write over each other's values. Save needs these bindings to exist.
void Quest::Bind() {
  std::string kind = hc_kestrune_core::EnumName(_quest);
  _rewardSave.emplace(kind + "_reward", 0LL);
  _questProgressSave.emplace(kind + "_progress", 0LL);
  _questProgressMaxSave.emplace(kind + "_progressMax", 0LL);
}

void Quest::Save() {
  _rewardSave->SetValue(_reward);
  _questProgressSave->SetValue(_questProgress);
  _questProgressMaxSave->SetValue(_questProgressMax);
}

void Quest::Init(QuestType type, long long questProgress, long long questProgressMax, bool isHardValue,
                 LocalizationTextID id, long long reward, const std::string& image) {
  _quest = type;
  _questProgress = questProgress;
  _questProgressMax = questProgressMax;
  _isHardValue = isHardValue;
  _id = id;
  _reward = reward;
  if (icon) icon->sprite = image;
  if (descriptionText) {
    descriptionText->SetID(id);
    if (Localization::Instance()) descriptionText->SetChangeableText();
  }
  ShowReward();
  Bind();
  ShowProgress();
  CheckForComplete();
  Save();
}

// A goal of 0, the default passed in Bind, is refused. Progress that already reaches its goal,
// such as 100 of 100, makes Init complete the card again and raise OnQuestCompleted, so an
// unclaimed reward can still be claimed after a reload.
bool Quest::InitSavedQuest(QuestType type, bool isHardValue, LocalizationTextID id, const std::string& image) {
  _quest = type;
  Bind();
  long long reward = _rewardSave->Value();
  long long progress = _questProgressSave->Value();
  long long goal = _questProgressMaxSave->Value();
  if (goal <= 0 || reward < 0) return false;
  Init(type, progress, goal, isHardValue, id, reward, image);
  return true;
}

// The bonus applies to coins only and the result is cut to whole coins: a reward of 101 with 50
// percent gives 151.5 and pays 151. The cap comes before the cast because converting a double
// beyond the 64-bit range is undefined.
long long Quest::PaidReward() const {
  if (_isHardValue || _coinBonus <= 0.0f) return _reward;
  double paid = static_cast<double>(_reward) * (1.0 + static_cast<double>(_coinBonus) / 100.0);
  return paid >= static_cast<double>(LLONG_MAX / 2) ? LLONG_MAX / 2 : static_cast<long long>(paid);
}

void Quest::SetCoinBonus(float percent) {
  _coinBonus = percent;
  ShowReward();
}

void Quest::ShowReward() {
  if (rewardText) rewardText->text = _isHardValue ? std::to_string(_reward) : CoinText(static_cast<double>(PaidReward()));
  if (hardValueIcon) hardValueIcon->SetActive(_isHardValue);
  if (softValueIcon) softValueIcon->SetActive(!_isHardValue);
}

void Quest::ShowProgress() {
  if (_slider) {
    double part = static_cast<double>(_questProgress) / static_cast<double>(std::max(1LL, _questProgressMax));
    _slider->SetValueWithoutNotify(static_cast<float>(std::clamp(part, 0.0, 1.0)));
  }
  if (!progressText) return;
  progressText->text = _isComplete ? "Complete" : std::to_string(_questProgress) + "/" + std::to_string(_questProgressMax);
}

void Quest::AddProgress(long long amount) {
  if (_isComplete) return;
  // Saturates instead of wrapping round on absurd amounts.
  _questProgress = amount > LLONG_MAX - _questProgress ? LLONG_MAX : _questProgress + amount;
  CheckForComplete();
}

// Replaces the count instead of adding to it, so progress can also fall, until the goal has been
// reached once.
void Quest::SetProgress(long long value) {
  if (_isComplete) return;
  _questProgress = value;
  CheckForComplete();
}

void Quest::CheckForComplete() {
  if (_isComplete) return;
  // Saved ahead of the goal test, so the step that finishes the quest is stored as well.
  Save();
  ShowProgress();
  if (_questProgress < _questProgressMax) return;
  if (mainImage && !completedQuest.empty()) mainImage->sprite = completedQuest;
  if (checkmark) checkmark->SetActive(true);
  if (_button) _button->interactable = true;
  // Set before the event, so a listener that asks IsComplete gets true and further progress is
  // ignored.
  _isComplete = true;
  OnQuestCompleted.Raise();
  // ShowProgress ran while the card still counted as unfinished and wrote something like 100/100.
  if (progressText) progressText->text = "Complete";
}

void Quest::GetReward() {
  if (!_isComplete || _paid) return;
  // The card stays for another half second after payment; this flag keeps a second call in that
  // time from paying again.
  _paid = true;
  if (_button) _button->interactable = false;
  long long paid = PaidReward();
  if (_isHardValue) {
    // The hard currency counter is given an int, so a larger reward is held at INT_MAX instead of
    // being narrowed.
    if (auto* hard = HardValueCounter::instance()) hard->Add(static_cast<int>(std::min<long long>(paid, INT_MAX)));
  } else {
    if (auto* coins = Counter::instance()) coins->Add(static_cast<double>(paid));
    if (auto* analytics = ::ads::CustomAnalytics::Analytics()) analytics->TaskClaim(_quest, static_cast<double>(paid));
  }
  if (auto* spawner = ValueParticleSpawner::instance()) {
    spawner->Spawn(_isHardValue, upgrade_object::State::None, static_cast<double>(paid));
  }
  if (auto* localization = Localization::Instance()) {
    if (descriptionText) localization->RemoveFromList(descriptionText.get());
    if (claimText) localization->RemoveFromList(claimText.get());
  }
  // Raised while the card still exists, because listeners receive a plain pointer to it.
  OnRewardGot.Raise(_quest, this);
  if (_animation) _animation->Play("Off");
  engine::GameObject* card = gameObject().parent() ? gameObject().parent() : &gameObject();
  world().Destroy(card, kDestroyDelay);
}

}  // namespace kestrune::quests
