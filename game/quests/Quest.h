#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/core/SavableValue.h"
#include "game/quests/QuestType.h"
#include "game/text/LocaliztedText.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

namespace kestrune::quests {

// One quest card: counts its progress, turns complete at its goal and pays its reward when pressed.
// Progress, goal and reward are whole numbers of 64 bits, so goals drawn from a large income fit.
class Quest : public engine::Component {
 public:
  static constexpr float kDestroyDelay = 0.5f;

  static inline engine::StaticEvent<> OnQuestCompleted;
  static inline engine::StaticEvent<QuestType, Quest*> OnRewardGot;

  // Designer fields.
  engine::Handle<engine::ui::Image> mainImage;
  engine::Handle<engine::ui::Image> icon;
  std::string completedQuest;  // sprite of a complete card
  engine::Handle<engine::GameObject> checkmark;
  engine::Handle<engine::ui::Text> progressText;
  engine::Handle<engine::ui::Text> rewardText;
  engine::Handle<engine::GameObject> hardValueIcon;
  engine::Handle<engine::GameObject> softValueIcon;
  engine::Handle<LocaliztedText> descriptionText;
  engine::Handle<LocaliztedText> claimText;

  QuestType questType() const { return _quest; }
  bool IsComplete() const { return _isComplete; }
  long long progress() const { return _questProgress; }
  long long goal() const { return _questProgressMax; }
  long long reward() const { return _reward; }
  bool isHardValue() const { return _isHardValue; }
  // What a claim pays now: coin rewards grow with the quest-reward improvement.
  long long PaidReward() const;

  void Init(QuestType type, long long questProgress, long long questProgressMax, bool isHardValue,
            LocalizationTextID id, long long reward, const std::string& image);
  // From the kind's saved reward, progress and goal; false when they do not make a quest.
  bool InitSavedQuest(QuestType type, bool isHardValue, LocalizationTextID id, const std::string& image);
  void AddProgress(long long amount);
  void SetProgress(long long value);
  void CheckForComplete();
  void GetReward();
  // Percent more coins on claims, from the quest-reward improvement.
  void SetCoinBonus(float percent);

  void OnCreate() override;
  void Start() override;

 private:
  void Bind();
  void Save();
  void ShowReward();
  void ShowProgress();

  QuestType _quest = QuestType::TapQuest100x;
  long long _reward = 0;
  long long _questProgress = 0;
  long long _questProgressMax = 1;
  bool _isHardValue = false;
  bool _isComplete = false;
  bool _paid = false;
  float _coinBonus = 0.0f;
  LocalizationTextID _id = LocalizationTextID::None;
  std::optional<hc_kestrune_core::SavableValue<long long>> _rewardSave;
  std::optional<hc_kestrune_core::SavableValue<long long>> _questProgressSave;
  std::optional<hc_kestrune_core::SavableValue<long long>> _questProgressMaxSave;
  engine::Handle<engine::ui::Button> _button;
  engine::Handle<engine::ui::Slider> _slider;
  engine::Handle<engine::Animation> _animation;
  engine::Connections connections_;
};

}  // namespace kestrune::quests
