/*
 * Builds the shop: a HUD button that opens it, a sheet with four gem packs and a piggy bank, and
 * an upgrades tab whose button starts hidden. AddShopLayer runs its steps in order of need: the
 * open button exists before the popup tied to it, and the popup before the booster popups are
 * pointed at it. One Purchaser on the popup's root is shared by the purchase buttons, which pass
 * it each finished purchase. Their callbacks test a handle first, so a signal that comes after its
 * target is gone does nothing. Booster popups and the improvements panel are looked up once and
 * must be built earlier.
 */
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/core/Scene.h"
#include "game/boosters/BoosterPopup.h"
#include "game/flow/popups/ClosePopupButton.h"
#include "game/shop/BoosterButton.h"
#include "game/shop/IAPButtonView.h"
#include "game/flow/popups/Popup.h"
#include "game/shop/ImprovementsTab.h"
#include "game/shop/PiggyBank.h"
#include "game/shop/Purchaser.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopPopup.h"
#include "game/shop/ShopUpgrade.h"
#include "game/text/Localization.h"
#include "game/text/LocaliztedText.h"
#include "scenes/location/Layers.h"
#include "scenes/location/SceneKit.h"
#include "scenes/shop/ShopViews.h"
#include "services/iap/IAPButton.h"
#include "services/iap/Store.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using kestrune::LocalizationTextID;

// The English is the label's first text and the id sits on the same object, so the two must mean
// the same thing. Returns the label so callers can go on styling it.
engine::ui::Text* Localized(GameObject* object, LocalizationTextID id, std::string english, float size,
                            Color color = palette::kText) {
  engine::ui::Text* label = AddLabel(object, std::move(english), size, color);
  object->AddComponent<kestrune::LocaliztedText>()->ID = id;
  return label;
}

// The simulated store's card in the player's language, looked up each time it opens; English where no
// localization is alive or a text is missing.
iap::StoreCardTexts LocalizedStoreCardTexts() {
  iap::StoreCardTexts texts;
  const kestrune::Localization* localization = kestrune::Localization::Instance();
  if (!localization) return texts;
  // Each pair joins a text id to the address of the field it fills in the local result, so one
  // loop body writes all four texts straight into what is returned.
  for (auto [id, into] : {std::pair{LocalizationTextID::store_title, &texts.title},
                          std::pair{LocalizationTextID::store_simulated, &texts.simulated},
                          std::pair{LocalizationTextID::store_confirm, &texts.confirm},
                          std::pair{LocalizationTextID::store_cancel, &texts.cancel}}) {
    if (std::string text = localization->GetStringByID(id); !text.empty()) *into = std::move(text);
  }
  return texts;
}

// A purchase button for one product: its price comes from the store, its notice goes to the purchaser.
engine::ui::Button* PurchaseButton(GameObject* parent, const char* productId, Vec2 anchor, Vec2 offset, Vec2 size,
                                   kestrune::Purchaser* purchaser) {
  GameObject* object = Node(parent, "BuyButton", anchor, offset, size);
  // The dots stand in until the price arrives. AddButton has to leave a child named Text on the
  // object, since the view gets its price label by that name.
  engine::ui::Button* button = AddButton(object, "…", "ui/button_green", 50.0f);
  auto* view = object->AddComponent<kestrune::IAPButtonView>();
  view->price = object->Find("Text")->GetComponent<engine::ui::Text>();
  view->price->outline = true;
  auto* iap = object->AddComponent<iap::IAPButton>();
  iap->productId = productId;
  engine::Handle<kestrune::IAPButtonView> viewHandle(view);
  iap->onProductFetched.Connect([viewHandle](const iap::Product& p) {
    if (viewHandle) viewHandle->OnProductFetched(p);
  });
  engine::Handle<kestrune::Purchaser> purchaserHandle(purchaser);
  iap->onPurchaseComplete.Connect([purchaserHandle](const iap::Product& p) {
    if (purchaserHandle) purchaserHandle->OnPurchaseComplete(p);
  });
  return button;
}

// A slow pulse that AnimatorDelay starts out of step with its neighbours.
void AddPulse(GameObject* icon) {
  engine::Handle<GameObject> target(icon);
  auto* animator = icon->AddComponent<engine::Animator>();
  animator->AddState("Idle", engine::AnimationClip("Idle", 0.1f));
  // The scale goes from 1 to 1.08 at 0.8 s and back to 1 at 1.6 s, so a 150 unit icon swells to
  // 162. First and last keys are equal, which keeps the loop from jumping.
  animator->AddState("Pulse", engine::AnimationClip("Pulse", 1.6f)
                                  .Track([target](float s) { if (target) target->rect().localScale = {s, s}; },
                                         {{0.0f, 1.0f}, {0.8f, 1.08f}, {1.6f, 1.0f}})
                                  .Looping());
  icon->AddComponent<kestrune::AnimatorDelay>()->AnimationName = "Pulse";
}

// The strings are plain pointers and must outlive the building of the card, as literals do. The
// product id serves twice: it picks the amount shown and names the product the button sells.
struct Pack {
  const char* name;
  const char* productId;
  const char* icon;
};

// The index alone sets the place: even goes left, odd right, the first two on the upper row. Index
// 2 gives x -225 and y -130, the lower left. Columns lie 450 apart for cards 420 wide, rows 420
// apart for cards 400 high. There are two rows only: index 4 would land on index 2.
void AddPackCard(GameObject* grid, const Pack& pack, int index, kestrune::Purchaser* purchaser) {
  float x = index % 2 == 0 ? -225.0f : 225.0f;
  float y = index < 2 ? 290.0f : -130.0f;
  GameObject* card = Node(grid, pack.name, {0.5f, 0.5f}, {x, y}, {420.0f, 400.0f});
  AddImage(card, Color{0.22f, 0.17f, 0.40f, 1.0f}, 36.0f);
  GameObject* icon = Node(card, "Icon", {0.5f, 1.0f}, {0.0f, -110.0f}, {150.0f, 150.0f});
  ShopPicture(icon, pack.icon);
  AddPulse(icon);
  GameObject* amount = Node(card, "Amount", {0.5f, 0.5f}, {0.0f, -30.0f}, {380.0f, 80.0f});
  // Purchaser is asked for the amount by product id, so the pack list carries no second number
  // that has to be kept in step.
  engine::ui::Text* amountText = AddLabel(amount, std::to_string(kestrune::Purchaser::PackAmount(pack.productId)) + " 💎",
                                          58.0f, palette::kGold);
  amountText->outline = true;
  PurchaseButton(card, pack.productId, {0.5f, 0.0f}, {0.0f, 80.0f}, {340.0f, 110.0f}, purchaser);
}

// Title, fill text and button sit 60 right of the card's centre to clear the icon. On a card 870
// wide the icon ends 225 from the left edge, and the 520 wide texts start at 435 + 60 - 260 = 235.
void AddPiggyCard(GameObject* tab, kestrune::Purchaser* purchaser) {
  GameObject* card = Node(tab, "PiggyBank", {0.5f, 0.5f}, {0.0f, -500.0f}, {870.0f, 300.0f});
  AddImage(card, Color{0.30f, 0.16f, 0.36f, 1.0f}, 36.0f);
  ShopPicture(Node(card, "Icon", {0.0f, 0.5f}, {130.0f, 0.0f}, {190.0f, 190.0f}), "icon/piggybank");
  Localized(Node(card, "Title", {0.5f, 1.0f}, {60.0f, -60.0f}, {520.0f, 80.0f}), LocalizationTextID::shop_piggyBank,
            "Piggy bank", 50.0f);
  GameObject* fill = Node(card, "Fill", {0.5f, 0.5f}, {60.0f, 0.0f}, {520.0f, 70.0f});
  engine::ui::Text* fillText = AddLabel(fill, "0/2000", 52.0f, palette::kGold);
  fillText->outline = true;
  engine::ui::Button* unlock =
      PurchaseButton(card, "shopoffer_piggybank", {0.5f, 0.0f}, {60.0f, 70.0f}, {340.0f, 100.0f}, purchaser);
  auto* bank = card->AddComponent<kestrune::PiggyBank>();
  bank->unlockButton = unlock;
  bank->text = fillText;
}

engine::ui::Button* TabButton(GameObject* sheet, const char* name, float x, const char* icon) {
  GameObject* object = Node(sheet, name, {0.5f, 1.0f}, {x, -250.0f}, {400.0f, 110.0f});
  AddImage(object, Color{0.28f, 0.22f, 0.50f, 1.0f}, 30.0f);
  ShopPicture(Node(object, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f}), icon);
  return object->AddComponent<engine::ui::Button>();
}

// The popup: a close field around the sheet; the sheet holds the title, the close button, the two tab
// buttons and the tabs. The packs tab is the one shown first, so the piggy bank listens from the start.
// The booster popup's buy button sends a player short of gems here.
void AddBoosterHandOff(LocationContext& context, kestrune::ShopPopup* shop) {
  for (auto* popup : context.scene->FindObjectsOfType<kestrune::BoosterPopup>(true)) {
    engine::ui::Button* buy = popup->buyButton.get();
    // A popup without a buy button has nothing to hook. One that already carries a BoosterButton
    // keeps it, with the shop it was given first, so a second run does not stack another
    // component.
    if (!buy || buy->gameObject().GetComponent<kestrune::BoosterButton>()) continue;
    auto* handOff = buy->gameObject().AddComponent<kestrune::BoosterButton>();
    handOff->boosterPopup = popup;
    handOff->shopPopup = shop;
  }
}

// ShopPopup, Shop and Purchaser share one root. The open button goes to the first two, and the
// popup is returned so the booster popups can be linked to it.
kestrune::ShopPopup* AddShopPopup(LocationContext& context, engine::ui::Button* open) {
  GameObject* root = AddPopupPanel(context, "ShopPopup");
  auto* purchaser = root->AddComponent<kestrune::Purchaser>();
  auto* popup = root->AddComponent<kestrune::ShopPopup>();
  auto* shop = root->AddComponent<kestrune::Shop>();
  popup->openButton = open;
  shop->openShopButton = open;

  GameObject* field = Fill(root, "CloseField");
  AddImage(field, Color::Clear());
  popup->closeField = field->AddComponent<engine::ui::Button>();
  popup->closeField->dimWhenDisabled = false;

  GameObject* sheet = Node(root, "Sheet", {0.5f, 0.5f}, {0.0f, 0.0f}, {980.0f, 1560.0f});
  AddImage(sheet, palette::kPanel, 48.0f)->sprite = "ui/popup";
  shop->shopPopup = sheet;
  Localized(Node(sheet, "Title", {0.5f, 1.0f}, {0.0f, -100.0f}, {700.0f, 110.0f}), LocalizationTextID::shop_name, "Shop",
            76.0f)
      ->outline = true;
  GameObject* close = Node(sheet, "CloseButton", {1.0f, 1.0f}, {-80.0f, -80.0f}, {100.0f, 100.0f});
  AddImage(close, palette::kAccent, 50.0f);
  ShopPicture(Node(close, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f}), "ui/cross");
  popup->closeButton = close->AddComponent<engine::ui::Button>();
  close->AddComponent<kestrune::ClosePopupButton>()->popupType = kestrune::PopupTypes::ShopPopup;

  // The fields say boosters, but boostersMenu and its button hold the gem packs here.
  shop->boostersMenuButton = TabButton(sheet, "PacksTabButton", -210.0f, "currency/gem");
  shop->upgradesMenuButton = TabButton(sheet, "UpgradesTabButton", 210.0f, "icon/rocket");

  GameObject* packs = Node(sheet, "Packs", {0.5f, 0.5f}, {0.0f, -60.0f}, {940.0f, 1300.0f});
  shop->boostersMenu = packs;
  // List order is grid order, left to right and then down. The ids go unchanged to the store
  // button and to PackAmount, so both depend on this spelling.
  const Pack list[] = {{"SmallPack", "shopoffer_hc_small", "currency/gem"},
                       {"StandartPack", "shopoffer_hc_standart", "icon/diamond"},
                       {"BigPack", "shopoffer_hc_big", "icon/moneybag"},
                       {"HugePack", "shopoffer_hc_huge", "icon/chest"}};
  for (int i = 0; i < 4; ++i) AddPackCard(packs, list[i], i, purchaser);
  AddPiggyCard(packs, purchaser);

  GameObject* upgrades = Node(sheet, "Upgrades", {0.5f, 0.5f}, {0.0f, -60.0f}, {940.0f, 1300.0f});
  shop->upgradesMenu = upgrades;
  upgrades->SetActive(false);
  // The upgrades tab shows the improvements panel, offered once that panel has something to sell.
  auto* improvements = root->AddComponent<kestrune::ImprovementsTab>();
  // ImprovementsTab takes over the upgrades button. It is copied here before Shop's own field is
  // cleared further down; the other way round would copy an empty handle.
  improvements->tabButton = shop->upgradesMenuButton;
  improvements->panelButton = context.hud->Find("ImprovementsButton");
  improvements->otherTabButton = &shop->boostersMenuButton->gameObject();
  improvements->shop = popup;
  // The link is made only if the panel is already among the popups; otherwise the field keeps its
  // default.
  if (GameObject* panel = context.popups->Find("ImprovementsPopup")) {
    improvements->improvements = panel->GetComponent<kestrune::Popup>();
  }
  // From here Shop holds no upgrades button. That button starts hidden, and the packs button, now
  // alone in the row, moves from -210 to the centre.
  shop->upgradesMenuButton = {};
  improvements->tabButton->gameObject().SetActive(false);
  shop->boostersMenuButton->gameObject().rect().anchoredPosition.x = 0.0f;
  return popup;
}

}  // namespace

// These pictures lie on buttons here and in the timed buttons, so one that took touches would keep
// them from the button under it.
engine::ui::Image* ShopPicture(GameObject* object, const char* sprite) {
  engine::ui::Image* image = AddSprite(object, sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

void AddShopLayer(LocationContext& context) {
  GameObject* openObject = Node(context.hud, "ShopButton", hud::kShopButton);
  AddImage(openObject, Color{0.10f, 0.07f, 0.22f, 0.85f}, 55.0f);
  ShopPicture(Node(openObject, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f}), "icon/shop");
  auto* open = openObject->AddComponent<engine::ui::Button>();
  // The function is passed uncalled, so no Localization has to exist while the layer is being
  // built.
  iap::store().SetCardTexts(LocalizedStoreCardTexts);
  kestrune::ShopPopup* popup = AddShopPopup(context, open);
  AddBoosterHandOff(context, popup);
  AddTimedButtons(context);
  AddRewards(context);
}

}  // namespace scenes
