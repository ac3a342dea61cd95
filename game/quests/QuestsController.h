#pragma once
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/boosters/BoostType.h"
#include "game/core/SavableValue.h"
#include "game/flow/popups/PopupTypes.h"
#include "game/quests/QuestInfoSO.h"
#include "game/quests/QuestType.h"
#include "game/upgrades/HardValueImprovementsType.h"

namespace engine {
class GameObject;
}

namespace kestrune {
class QuestPopup;
}

namespace kestrune::quests {

class Quest;

// Keeps three quests on the quest panel, feeds them progress from the game's events, and replaces a
// paid quest with a new one of a kind not on the panel.
class QuestsController : public engine::Component {
 public:
  static constexpr int kQuestsOnPanel = 3;
  static QuestsController* instance();

  static inline engine::StaticEvent<> OnQuestButtonTapped;

  // Designer fields.
  engine::Handle<engine::GameObject> panel;
  engine::Handle<QuestPopup> questPopup;
  engine::Handle<engine::ui::Button> questPopupButton;
  std::string questTransform;  // template of one card; its Quest sits on a child of the card's root
  engine::Handle<engine::GameObject> questStorage;
  std::shared_ptr<const QuestInfoSO> questInfoSO;

  // Goal and reward of a new quest of this kind, for location number n, income I per second and
  // balance C. Whole numbers; amounts drawn from large incomes saturate instead of overflowing.
  struct Draw {
    long long progress = 0;
    long long goal = 1;
    long long reward = 0;
  };
  static Draw InitQuest(QuestType type, int n, double I, double C);

  void ShowPopup();
  void ClosePopup(PopupTypes type);
  void CompleteQuest(QuestType type, Quest* quest);

  const std::vector<engine::Handle<Quest>>& quests() const { return _quests; }
  const std::vector<QuestType>& savedKinds() const { return _questsTypeForSave; }
  float coinBonusPercent() const { return _rewardPercent ? _rewardPercent->Value() : 0.0f; }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void CreateRandomQuest();
  void CreateQuest(QuestType type, const Draw& draw, bool isNew);
  bool CreateSavedQuest(QuestType type);
  Quest* MakeCard(QuestType type);
  void Restore(const std::vector<QuestType>& saved);
  void SaveList();
  void Progress(QuestType type, long long amount);
  void Boosted(BoostType type, bool running);
  void Improved(HardValueImprovementsType type, int percent);
  int LocationNumber() const;
  double IncomeInSec() const;
  double Balance() const;

  static constexpr int _questAmount = 10;
  std::map<QuestType, bool> _questsAvailable;
  std::vector<engine::Handle<Quest>> _quests;
  std::vector<QuestType> _questsTypeForSave;
  std::optional<hc_kestrune_core::SavableValue<std::shared_ptr<std::vector<QuestType>>>> _questsSave;
  std::optional<hc_kestrune_core::SavableValue<float>> _rewardPercent;
  bool _isQuestsSaved = false;
  std::mt19937 _random;
  engine::Connections connections_;
  engine::Connections buttonConnections_;
};

}  // namespace kestrune::quests
