/*
 * Builds the confirmation card and ties the store to the world's frames. Attaching finds or
 * creates a dispatcher in the persistent scene; its creation hooks the store's Advance before each
 * update, builds the card hidden and registers itself as the presenter. The store then shows and
 * hides the card, and the card's buttons answer by confirming or cancelling the waiting purchase.
 */
#include "services/iap/StoreDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace iap {
namespace {

engine::ui::Text* AddText(engine::GameObject* parent, const std::string& name, float fontSize, float y, float height,
                          engine::Color color = engine::Color::White()) {
  engine::GameObject* object = parent->AddChild(name);
  object->rect().anchorMin = {0.0f, 0.5f};
  object->rect().anchorMax = {1.0f, 0.5f};
  object->rect().anchoredPosition = {0.0f, y};
  // The anchors span the parent's width at half height, so the negative width leaves the label 80
  // units narrower than its parent.
  object->rect().sizeDelta = {-80.0f, height};
  auto* text = object->AddComponent<engine::ui::Text>();
  text->fontSize = fontSize;
  text->alignment = engine::ui::TextAlignment::MiddleCenter;
  text->color = color;
  return text;
}

void AddCardButton(engine::GameObject* card, const char* name, const char* textName, const char* caption, float x,
                   engine::Color color, bool confirm) {
  engine::GameObject* button = card->AddChild(name);
  button->rect().anchorMin = button->rect().anchorMax = {0.5f, 0.5f};
  button->rect().anchoredPosition = {x, -420.0f};
  button->rect().sizeDelta = {400.0f, 150.0f};
  auto* image = button->AddComponent<engine::ui::Image>();
  image->color = color;
  image->cornerRadius = 30.0f;
  // The handler captures only the flag and reaches the store through store(), so it holds no
  // pointer to the card or the dispatcher.
  button->AddComponent<engine::ui::Button>()->onClick.Connect([confirm] {
    if (confirm) {
      store().ConfirmPurchase();
    } else {
      store().CancelPurchase();
    }
  });
  engine::ui::Text* text = AddText(button, textName, 54.0f, 0.0f, 150.0f);
  // Replaces the narrower width set by AddText: on a button 400 units wide the caption gets all
  // 400 instead of 320.
  text->rect().sizeDelta = {0.0f, 150.0f};
  text->text = caption;
}

// A null root, a path that is not found or an object without a Text is passed over silently.
void SetText(engine::GameObject* root, const char* path, std::string text) {
  engine::GameObject* object = root ? root->Find(path) : nullptr;
  if (auto* label = object ? object->GetComponent<engine::ui::Text>() : nullptr) label->text = std::move(text);
}

}  // namespace

void StoreDispatcher::OnCreate() {
  // The hook holds a handle rather than this and tests it on each call, so it does nothing once
  // the component is gone.
  world().AddPreUpdateHook([self = engine::Handle<StoreDispatcher>(this)] {
    if (self) store().Advance();
  });
  // The card must exist before SetPresenter, which calls ShowConfirmation at once if a purchase is
  // already waiting.
  BuildCard();
  store().SetPresenter(this);
}

// A waiting purchase stays in the store, so a dispatcher created later shows it again.
void StoreDispatcher::OnDestroy() { store().SetPresenter(nullptr); }

void StoreDispatcher::BuildCard() {
  engine::GameObject* card = gameObject().AddChild("StoreCard");
  card->rect().Stretch();
  card->AddComponent<engine::ui::Image>()->color = {0.08f, 0.09f, 0.13f, 0.97f};
  // The card takes every touch, so nothing of the game behind it can be pressed while it asks.
  card->AddComponent<engine::ui::Button>()->dimWhenDisabled = false;

  AddText(card, "StoreTitle", 64.0f, 520.0f, 110.0f)->text = "Store";
  AddText(card, "StoreSimulated", 42.0f, 400.0f, 130.0f, {1.0f, 0.80f, 0.22f, 1.0f})->text =
      "Simulated store \xC2\xB7 no money is charged";
  AddText(card, "StoreProduct", 70.0f, 120.0f, 200.0f);
  AddText(card, "StorePrice", 110.0f, -120.0f, 180.0f);
  // The two buttons sit 440 units apart and are 400 wide, which leaves a gap of 40 between them.
  AddCardButton(card, "StoreConfirmButton", "StoreConfirmText", "Buy", 220.0f, {0.25f, 0.78f, 0.45f, 1.0f}, true);
  AddCardButton(card, "StoreCancelButton", "StoreCancelText", "Cancel", -220.0f, {0.25f, 0.27f, 0.33f, 1.0f}, false);

  card->SetActive(false);
  card_ = card;
}

void StoreDispatcher::ShowConfirmation(const Product& product) {
  engine::GameObject* card = card_.get();
  if (!card) return;
  StoreCardTexts texts = store().CardTexts();
  SetText(card, "StoreTitle", texts.title);
  SetText(card, "StoreSimulated", texts.simulated);
  SetText(card, "StoreConfirmButton/StoreConfirmText", texts.confirm);
  SetText(card, "StoreCancelButton/StoreCancelText", texts.cancel);
  // A product without a title is shown by its id, so the line is not left blank.
  SetText(card, "StoreProduct", product.title.empty() ? product.id : product.title);
  SetText(card, "StorePrice", product.localizedPriceString);
  card->SetAsLastSibling();
  card->SetActive(true);
}

void StoreDispatcher::HideConfirmation() {
  if (engine::GameObject* card = card_.get()) card->SetActive(false);
}

void AttachStoreDispatcher() {
  engine::World* world = engine::World::current();
  if (!world) return;
  if (auto* existing = world->persistentScene().FindObjectOfType<StoreDispatcher>(true)) {
    // Store::Reset forgets the presenter while the dispatcher lives on, so an existing one has to
    // be installed again.
    store().SetPresenter(existing);
    return;
  }
  engine::GameObject* root = world->persistentScene().CreateObject("Store");
  // The canvas is added first, so it is in place when the dispatcher builds the card beneath this
  // object.
  root->AddComponent<engine::ui::Canvas>()->sortingOrder = StoreDispatcher::kSortingOrder;
  root->AddComponent<StoreDispatcher>();
}

}  // namespace iap
