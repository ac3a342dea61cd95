/*
 * Opens the improvements panel in place of the shop, and each frame mirrors the state of the
 * panel's HUD button onto the tab.
 */
#include "game/shop/ImprovementsTab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/popups/Popup.h"

namespace kestrune {

void ImprovementsTab::Start() {
  if (tabButton) connections_ += tabButton->onClick.Connect([this] { ShowImprovements(); });
}

void ImprovementsTab::ShowImprovements() {
  if (Popup* s = shop.get()) s->ClosePopup();
  if (Popup* panel = improvements.get()) panel->OpenPopup();
}

void ImprovementsTab::LateUpdate() {
  engine::ui::Button* tab = tabButton.get();
  engine::GameObject* source = panelButton.get();
  bool offered = source && source->activeSelf();
  // The layout is touched only when the offer changes.
  if (!tab || tab->gameObject().activeSelf() == offered) return;
  tab->gameObject().SetActive(offered);
  if (engine::GameObject* other = otherTabButton.get()) {
    // With the tab at x = 150 the other one goes to -150; alone it sits at 0.
    other->rect().anchoredPosition.x = offered ? -tab->rect().anchoredPosition.x : 0.0f;
  }
}

}  // namespace kestrune
