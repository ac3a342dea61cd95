#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "services/iap/Catalogue.h"
#include "services/iap/TransactionLog.h"

namespace iap {

// A product as the store reports it. Purchase notices also carry the transaction and what the game
// fixed about the purchase when it started (the payload).
struct Product {
  std::string id;
  std::string title;
  std::string localizedPriceString;
  bool consumable = true;
  std::string transactionID;
  std::string payload;
};

enum class PurchaseFailureReason { PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, UserCancelled, Unknown };
const char* ReasonName(PurchaseFailureReason reason);

class StorePresenter;

// The confirmation card's words, which the game gives in the player's language.
struct StoreCardTexts {
  std::string title = "Store";
  std::string simulated = "Simulated store \xC2\xB7 no money is charged";
  std::string confirm = "Buy";
  std::string cancel = "Cancel";
};

// The simulated in-app store. No money is involved: a purchase opens a confirmation card that says so,
// and the player confirms or cancels it. A confirmed purchase is written to the transaction log as
// pending before the game hears of it; the game grants it and then acknowledges it with
// ConfirmPendingPurchase, which marks it granted. A pending purchase (the game crashed or was killed
// before acknowledging) is delivered again at the next start. Cancel and failure deliver nothing.
//
// Main thread only. Notices are queued and raised from Advance, which the dispatcher calls at the start
// of every frame, so a notice never arrives inside the call that caused it.
class Store {
 public:
  engine::Event<const Product&> OnProductFetched;
  engine::Event<const Product&> OnPurchaseComplete;
  engine::Event<const Product&, PurchaseFailureReason> OnPurchaseFailed;

  // What is sold. Without a call, the first Initialize reads assets/settings/store.json.
  void Configure(Catalogue catalogue);
  const Catalogue& catalogue() const { return catalogue_; }
  // The transaction log in the data folder (an empty folder keeps it in memory). Without an open log
  // nothing can be bought. Answers whether it opened; the reason is logged.
  bool OpenLog(const std::filesystem::path& dataDir);
  void CloseLog() { log_.reset(); }

  // Attaches the dispatcher to the running world; the products are fetched a frame later. Calling it
  // again changes nothing.
  void Initialize();
  bool IsInitialized() const { return fetched_; }
  const std::vector<Product>& products() const { return products_; }
  const Product* FindProduct(const std::string& productId) const;

  // Starts a purchase: the confirmation card opens (or, with autoConfirm, the purchase is confirmed
  // at once). `payload` is kept with the transaction and comes back with its notices.
  void InitiatePurchase(const std::string& productId, const std::string& payload = {});
  // The purchase waiting on the card, if any.
  const std::optional<Product>& awaitingConfirmation() const { return awaiting_; }
  // The player's answer on the card; false when no card is open.
  bool ConfirmPurchase();
  bool CancelPurchase();
  // The game has granted the purchase: it is not delivered again.
  void ConfirmPendingPurchase(const std::string& transactionID);
  std::optional<TransactionLog::State> TransactionState(const std::string& transactionID) const;

  // Raises the notices that are due.
  void Advance();
  // The screen side; the dispatcher installs itself here and removes itself when destroyed.
  void SetPresenter(StorePresenter* presenter);
  // Where the card's words come from: asked each time the card opens, so a language switch counts from
  // the next purchase on. Without one, English.
  void SetCardTexts(std::function<StoreCardTexts()> provider) { cardTexts_ = std::move(provider); }
  StoreCardTexts CardTexts() const { return cardTexts_ ? cardTexts_() : StoreCardTexts{}; }
  // Back to a fresh store: no catalogue, no log, no handlers.
  void Reset();

 private:
  Product ProductOf(const CatalogueProduct& item) const;
  void Fail(const Product& product, PurchaseFailureReason reason);
  void Record(Product product);
  std::string NewTransactionId() const;
  void DeliverPending();

  Catalogue catalogue_;
  bool configured_ = false;
  std::unique_ptr<TransactionLog> log_;
  bool initializing_ = false;
  bool fetched_ = false;
  std::vector<Product> products_;
  std::optional<Product> awaiting_;
  // Pending purchases not yet announced in this run, in order.
  std::vector<TransactionLog::Entry> undelivered_;
  std::set<std::string> delivered_;
  std::vector<std::function<void()>> queue_;
  StorePresenter* presenter_ = nullptr;
  std::function<StoreCardTexts()> cardTexts_;
};

// The store of the running game; ResetStatics puts it back to its start state.
Store& store();

// The screen side of the store: the confirmation card.
class StorePresenter {
 public:
  virtual ~StorePresenter() = default;
  virtual void ShowConfirmation(const Product& product) = 0;
  virtual void HideConfirmation() = 0;
};

}  // namespace iap
