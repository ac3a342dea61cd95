/*
 * Runs a purchase from request to acknowledgement. InitiatePurchase checks it and either parks it
 * for the card or records it at once; Record logs it as pending and adds it to undelivered_; a
 * later Advance raises the completion, and ConfirmPendingPurchase marks it granted. Failures
 * travel through queue_ instead. A purchase is accepted only after OpenLog has succeeded and
 * Advance has finished the fetch.
 */
#include "services/iap/Store.h"

#include <chrono>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "services/iap/StoreDispatcher.h"

namespace iap {
namespace {

std::filesystem::path DefaultCatalogueFile() {
  return engine::services().assetsDir() / "settings" / "store.json";
}

long long NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(engine::services().clock().Now().time_since_epoch()).count();
}

}  // namespace

const char* ReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

void Store::Configure(Catalogue catalogue) {
  catalogue_ = std::move(catalogue);
  configured_ = true;
}

bool Store::OpenLog(const std::filesystem::path& dataDir) {
  std::string error;
  log_ = TransactionLog::Open(dataDir.empty() ? dataDir : dataDir / TransactionLog::kFileName, error);
  if (!log_) {
    // The file is left as it is: it may hold purchases the player has paid for.
    engine::log::Error("Store: the transaction log " + error + "; purchases are unavailable");
    return false;
  }
  // Purchases still pending from an earlier run are lined up for delivery. Clearing delivered_
  // lets their ids be announced again after the log is reopened.
  undelivered_ = log_->Pending();
  delivered_.clear();
  if (!undelivered_.empty()) {
    engine::log::Info("Store: " + std::to_string(undelivered_.size()) + " purchase(s) to deliver again");
  }
  return true;
}

void Store::Initialize() {
  AttachStoreDispatcher();
  // The dispatcher is attached before this check, so a repeated call can still give a new world
  // its dispatcher.
  if (fetched_ || initializing_) return;
  if (!configured_) {
    CatalogueResult read = LoadCatalogue(DefaultCatalogueFile());
    // A failed read still configures the empty catalogue: the fetch then completes with no
    // products, and the file is not read again on the next call.
    if (!read.ok()) engine::log::Error("Store catalogue: " + read.error + "; nothing is for sale");
    Configure(std::move(read.catalogue));
  }
  initializing_ = true;
}

Product Store::ProductOf(const CatalogueProduct& item) const {
  Product product;
  product.id = item.id;
  product.title = item.title;
  product.consumable = item.consumable;
  // The price is resolved for the language current at this call, which for products_ is the moment
  // of the fetch.
  product.localizedPriceString = PriceText(item, engine::culture().LanguageCode());
  return product;
}

const Product* Store::FindProduct(const std::string& productId) const {
  for (const Product& product : products_) {
    if (product.id == productId) return &product;
  }
  return nullptr;
}

void Store::Fail(const Product& product, PurchaseFailureReason reason) {
  engine::log::Info("Store: purchase of " + product.id + " failed: " + ReasonName(reason));
  // The product and reason are captured by value because the notice runs in a later Advance, when
  // the caller's objects may be gone.
  queue_.push_back([this, product, reason] { OnPurchaseFailed.Raise(product, reason); });
}

void Store::InitiatePurchase(const std::string& productId, const std::string& payload) {
  const Product* known = FindProduct(productId);
  // An unknown id still gets a Product carrying that id, so listeners that filter by id can match
  // the failure.
  Product product = known ? *known : Product{productId, {}, {}, true, {}, {}};
  product.payload = payload;
  // The order of these checks decides the reason: an unknown id asked for before the fetch reports
  // PurchasingUnavailable, not ProductUnavailable.
  if (!fetched_ || !log_) return Fail(product, PurchaseFailureReason::PurchasingUnavailable);
  if (!known) return Fail(product, PurchaseFailureReason::ProductUnavailable);
  if (awaiting_) return Fail(product, PurchaseFailureReason::ExistingPurchasePending);
  if (catalogue_.autoConfirm) return Record(std::move(product));
  // One purchase can wait at a time. It is kept even without a presenter, and SetPresenter shows
  // the card once one is installed.
  awaiting_ = product;
  if (presenter_) presenter_->ShowConfirmation(product);
}

bool Store::ConfirmPurchase() {
  if (!awaiting_) return false;
  Product product = std::move(*awaiting_);
  // A moved-from optional still holds a value, so without this reset the store would go on
  // refusing purchases as ExistingPurchasePending.
  awaiting_.reset();
  if (presenter_) presenter_->HideConfirmation();
  Record(std::move(product));
  return true;
}

bool Store::CancelPurchase() {
  if (!awaiting_) return false;
  Product product = std::move(*awaiting_);
  awaiting_.reset();
  if (presenter_) presenter_->HideConfirmation();
  Fail(product, PurchaseFailureReason::UserCancelled);
  return true;
}

std::string Store::NewTransactionId() const {
  // Unique across runs and seeds: a repeated id would look like a purchase already granted.
  static std::random_device device;
  std::uniform_int_distribution<unsigned long long> bits;
  unsigned long long value = bits(device) ^ static_cast<unsigned long long>(
                                                std::chrono::steady_clock::now().time_since_epoch().count());
  // Sixteen hex digits plus the terminating zero: a value of 255 gives "SIM-00000000000000ff".
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", value);
  return std::string("SIM-") + text;
}

// The purchase counts once it is on disk; only then does the game hear of it.
void Store::Record(Product product) {
  TransactionLog::Entry entry{NewTransactionId(), product.id, product.payload, TransactionLog::State::Pending};
  if (!log_ || !log_->AddPending(entry, NowSeconds())) {
    engine::log::Error("Store: the purchase of " + product.id + " could not be recorded" +
                       (log_ ? ": " + log_->LastError() : std::string()));
    // A failed write adds nothing to undelivered_, so the game hears only the failure.
    return Fail(product, PurchaseFailureReason::Unknown);
  }
  engine::log::Info("Store: purchase " + entry.id + " of " + product.id + " is pending");
  undelivered_.push_back(std::move(entry));
}

void Store::ConfirmPendingPurchase(const std::string& transactionID) {
  if (!log_) return;
  if (log_->MarkGranted(transactionID)) {
    engine::log::Info("Store: purchase " + transactionID + " is granted");
  } else if (!log_->StateOf(transactionID)) {
    engine::log::Warning("Store: no purchase " + transactionID + " to acknowledge");
  }
}

std::optional<TransactionLog::State> Store::TransactionState(const std::string& transactionID) const {
  return log_ ? log_->StateOf(transactionID) : std::nullopt;
}

void Store::DeliverPending() {
  // Held back until someone listens (a scene without purchase buttons leaves them for a later one).
  if (undelivered_.empty() || OnPurchaseComplete.HandlerCount() == 0) return;
  std::vector<TransactionLog::Entry> due;
  // Swapping first keeps the loop valid when a handler starts a new purchase: its entry goes into
  // the emptied undelivered_ and waits for the next Advance.
  due.swap(undelivered_);
  for (const TransactionLog::Entry& entry : due) {
    if (!delivered_.insert(entry.id).second) continue;
    const Product* known = FindProduct(entry.productId);
    // A purchase whose product has left the catalogue is still delivered, with its id, transaction
    // and payload but no title or price.
    Product product = known ? *known : Product{entry.productId, {}, {}, true, {}, {}};
    product.transactionID = entry.id;
    product.payload = entry.payload;
    OnPurchaseComplete.Raise(product);
  }
}

void Store::Advance() {
  std::vector<std::function<void()>> due;
  // Notices queued by these handlers land in the emptied queue_ and run in the next Advance.
  due.swap(queue_);
  for (auto& notice : due) notice();
  if (initializing_) {
    initializing_ = false;
    fetched_ = true;
    products_.clear();
    // The list is complete before the first notice goes out, so a handler for one product can
    // already look up another.
    for (const CatalogueProduct& item : catalogue_.products) products_.push_back(ProductOf(item));
    for (const Product& product : products_) OnProductFetched.Raise(product);
  }
  if (fetched_) DeliverPending();
}

void Store::SetPresenter(StorePresenter* presenter) {
  presenter_ = presenter;
  // A presenter installed while a purchase is waiting shows the card at once, so the player can
  // still answer.
  if (presenter_ && awaiting_) presenter_->ShowConfirmation(*awaiting_);
}

void Store::Reset() {
  OnProductFetched.Clear();
  OnPurchaseComplete.Clear();
  OnPurchaseFailed.Clear();
  catalogue_ = {};
  configured_ = false;
  log_.reset();
  initializing_ = false;
  fetched_ = false;
  products_.clear();
  awaiting_.reset();
  undelivered_.clear();
  delivered_.clear();
  queue_.clear();
  presenter_ = nullptr;
  cardTexts_ = nullptr;
}

Store& store() {
  // The reset is registered once, on first use. It empties the same object rather than replacing
  // it, so references to the store stay valid.
  static Store* instance = [] {
    static Store s;
    engine::RegisterStaticReset([] { s.Reset(); });
    return &s;
  }();
  return *instance;
}

}  // namespace iap
