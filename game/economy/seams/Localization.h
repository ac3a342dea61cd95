#pragma once
// Stand-in until localization lands: the English texts of the few ids the economy shows, and a text
// component that shows one id. Kept in the seams namespace so it never meets the real classes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/text/LocalizationTextID.h"

namespace kestrune::seams {

class Localization {
 public:
  static Localization* Instance() {
    static Localization localization;
    return &localization;
  }
  std::string GetStringByID(LocalizationTextID id) const {
    switch (id) {
      case LocalizationTextID::popupAfk_description: return "Your channel earned while you were away";
      case LocalizationTextID::equipment_blockText: return "Locked";
      case LocalizationTextID::equipment_needMoneyText: return "Not enough money";
      case LocalizationTextID::equipment_maxLevel: return "Max level";
      case LocalizationTextID::incomeCounter_sec: return "/sec";
      case LocalizationTextID::offlineReward_title: return "Offline income";
      case LocalizationTextID::offlineReward_description: return "Collected while you were away";
      case LocalizationTextID::offlineReward_button: return "Collect";
      default: return "";
    }
  }
  std::string CurrentFont() const { return "DejaVuSans"; }
};

// Shows the text of one id on the text widget of its own object.
class LocaliztedText : public engine::Component {
 public:
  LocalizationTextID ID = LocalizationTextID::None;
  std::string text;

  void OnCreate() override { widget_ = gameObject().GetComponent<engine::ui::Text>(); }
  void Start() override { SetChangeableText(); }
  // Changes the key only; nothing is shown until the next refresh.
  void SetID(LocalizationTextID id) { ID = id; }
  void SetChangeableText() {
    text = Localization::Instance()->GetStringByID(ID);
    if (!widget_) widget_ = gameObject().GetComponent<engine::ui::Text>();
    if (widget_) widget_->text = text;
  }

 private:
  engine::Handle<engine::ui::Text> widget_;
};

}  // namespace kestrune::seams
