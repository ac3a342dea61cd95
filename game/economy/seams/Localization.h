#pragma once
// Minimal form until localization lands: the ids the economy shows, with their English texts, and a
// text component that shows one id.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace kestrune {

enum class LocalizationTextID {
  None = 0,
  popupAfk_description = 67,
  equipment_blockText = 68,
  equipment_needMoneyText = 69,
  equipment_maxLevel = 84,
  incomeCounter_sec = 106,
  offlineReward_title = 110,
  offlineReward_description = 111,
  offlineReward_button = 112,
};

class Localization {
 public:
  static Localization* Instance() {
    static Localization localization;
    return &localization;
  }
  std::string GetStringByID(LocalizationTextID id) const {
    switch (id) {
      case LocalizationTextID::None: return "";
      case LocalizationTextID::popupAfk_description: return "Your channel earned while you were away";
      case LocalizationTextID::equipment_blockText: return "Locked";
      case LocalizationTextID::equipment_needMoneyText: return "Not enough money";
      case LocalizationTextID::equipment_maxLevel: return "Max level";
      case LocalizationTextID::incomeCounter_sec: return "/sec";
      case LocalizationTextID::offlineReward_title: return "Offline income";
      case LocalizationTextID::offlineReward_description: return "Collected while you were away";
      case LocalizationTextID::offlineReward_button: return "Collect";
    }
    return "";
  }
  std::string CurrentFont() const { return "DejaVuSans"; }
};

// Shows the text of one id on the text widget of its own object.
class LocaliztedText : public engine::Component {
 public:
  LocalizationTextID ID = LocalizationTextID::None;

  void OnCreate() override { widget_ = gameObject().GetComponent<engine::ui::Text>(); }
  void Start() override { Refresh(); }
  void Refresh() {
    text = Localization::Instance()->GetStringByID(ID);
    if (!widget_) widget_ = gameObject().GetComponent<engine::ui::Text>();
    if (widget_) widget_->text = text;
  }
  void SetID(LocalizationTextID id) {
    ID = id;
    Refresh();
  }

  std::string text;

 private:
  engine::Handle<engine::ui::Text> widget_;
};

}  // namespace kestrune
