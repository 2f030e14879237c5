/*
 * Keeps the bookkeeping shared by store back-ends and stands between them and the app's handler.
 * Initialise and Buy check and record a request, then call a hook; the back-end answers through
 * FinishInitialise, FailInitialise, DeliverPurchase or FailPurchase, which update the state before
 * the handler hears of it. On delivery a purchase moves from purchasing_ to open_, and it stays
 * there until it is finished. Initialise resets the other state but leaves open_ alone, so each
 * successful start hands its purchases over again.
 */
#include "platform/store/store.h"

#include <algorithm>

#include "platform/runtime/log.h"

namespace velmora {

std::string_view StoreInitErrorName(StoreInitError error) {
  switch (error) {
    case StoreInitError::StoreUnreachable: return "StoreUnreachable";
    case StoreInitError::NoProductsOffered: return "NoProductsOffered";
    case StoreInitError::AppNotRegistered: return "AppNotRegistered";
  }
  // Reached only by a value cast from outside the enum.
  return "Unknown";
}

std::string_view PurchaseErrorName(PurchaseError error) {
  switch (error) {
    case PurchaseError::StoreUnreachable: return "StoreUnreachable";
    case PurchaseError::AlreadyInProgress: return "AlreadyInProgress";
    case PurchaseError::ProductNotOffered: return "ProductNotOffered";
    case PurchaseError::ReceiptRejected: return "ReceiptRejected";
    case PurchaseError::CancelledByPlayer: return "CancelledByPlayer";
    case PurchaseError::PaymentDeclined: return "PaymentDeclined";
    case PurchaseError::Other: return "Other";
  }
  return "Unknown";
}

// A null handler is refused before anything changes, so an earlier setup stays in force.
void Store::Initialise(std::vector<CatalogueEntry> catalogue, std::shared_ptr<StoreHandler> handler) {
  if (!handler) {
    Log::Error("store: Initialise needs a handler");
    return;
  }
  catalogue_.clear();
  for (CatalogueEntry& definition : catalogue) {
    // Compared with the entries kept so far, so the first of two equal ids wins: a, b, a keeps a
    // and b.
    bool duplicate = std::any_of(catalogue_.begin(), catalogue_.end(),
                                 [&](const CatalogueEntry& known) { return known.id == definition.id; });
    if (definition.id.empty() || duplicate) {
      Log::Warning("store: product '" + definition.id + "' declared twice or without an id; ignored");
      continue;
    }
    if (definition.store_id.empty()) definition.store_id = definition.id;
    catalogue_.push_back(std::move(definition));
  }
  handler_ = std::move(handler);
  // Reset before the hook runs, because a back-end may answer from inside it.
  initialised_ = false;
  products_.clear();
  purchasing_.clear();
  OnInitialiseRequested();
}

std::optional<Product> Store::FindProduct(std::string_view id) const {
  auto it = products_.find(id);
  if (it == products_.end()) return std::nullopt;
  return it->second;
}

// Follows the catalogue's order, not the map's sorted one; empty until FinishInitialise has filled
// products_.
std::vector<Product> Store::Products() const {
  std::vector<Product> products;
  for (const CatalogueEntry& definition : catalogue_) {
    if (auto product = FindProduct(definition.id)) products.push_back(*product);
  }
  return products;
}

void Store::Buy(std::string_view product_id) {
  if (!handler_) {
    Log::Warning("store: Purchase before Initialise");
    return;
  }
  std::string id(product_id);
  std::optional<PurchaseError> refusal;
  std::optional<Product> product = FindProduct(id);
  // This check comes first: products_ is still empty before the store is ready, so each id would
  // otherwise be refused as ProductNotOffered.
  if (!initialised_) {
    refusal = PurchaseError::StoreUnreachable;
  } else if (!product || !product->available) {
    refusal = PurchaseError::ProductNotOffered;
  } else if (IsPurchasing(id)) {
    refusal = PurchaseError::AlreadyInProgress;
  }
  if (refusal) {
    // Answered later like any store answer, and without touching a purchase in flight.
    std::shared_ptr<StoreHandler> handler = handler_;
    // The work holds copies and not the store, so a later Initialise with another handler does not
    // redirect the answer.
    Defer([handler, product = ProductFor(id), error = *refusal] { handler->PurchaseFailed(product, error); });
    return;
  }
  // Marked before the hook: an answer given inside it erases the mark, and inserting afterwards
  // would leave the product running for good.
  purchasing_.insert(id);
  OnPurchaseRequested(*product);
}

void Store::FinishPurchase(std::string_view transaction_id) {
  if (!Close(transaction_id)) {
    Log::Warning("store: no open purchase " + std::string(transaction_id) + " to confirm");
  }
}

// Saves only when something was removed. FinishPurchase warns on false, while HandOver ignores it.
bool Store::Close(std::string_view transaction_id) {
  auto it = std::find_if(open_.begin(), open_.end(),
                         [&](const OpenPurchase& open) { return open.transaction_id == transaction_id; });
  if (it == open_.end()) return false;
  open_.erase(it);
  SaveOpenPurchases(open_);
  return true;
}

void Store::FinishInitialise(const std::function<void(Product&)>& offer) {
  products_.clear();
  for (const CatalogueEntry& definition : catalogue_) {
    // Starts as not available, so a product that offer leaves untouched cannot be bought.
    Product product{definition.id, definition.store_id, false, "", "", ""};
    offer(product);
    products_.emplace(definition.id, std::move(product));
  }
  // Set before StoreReady, so the handler can already buy from inside it.
  initialised_ = true;
  handler_->StoreReady();
  // A copy: the handler may confirm purchases while they are handed over.
  const std::vector<OpenPurchase> open = open_;
  for (const OpenPurchase& purchase : open) HandOver(purchase);
}

void Store::FailInitialise(StoreInitError error) {
  Log::Warning("store: initialisation failed: " + std::string(StoreInitErrorName(error)));
  handler_->StoreUnavailable(error);
}

void Store::DeliverPurchase(const std::string& product_id, const std::string& transaction_id,
                            const std::string& receipt) {
  // Erased before the hand-over, so the handler may buy the same product again at once.
  purchasing_.erase(product_id);
  // Kept open before the handler sees it, so a crash inside the handler loses nothing.
  const OpenPurchase purchase{transaction_id, product_id, receipt};
  open_.push_back(purchase);
  SaveOpenPurchases(open_);
  // Passes the local copy, since the handler may erase the element in open_ through
  // FinishPurchase.
  HandOver(purchase);
}

void Store::FailPurchase(const std::string& product_id, PurchaseError error) {
  purchasing_.erase(product_id);
  handler_->PurchaseFailed(ProductFor(product_id), error);
}

// An open purchase may name a product the catalogue no longer declares; the handler then gets one
// with just the id, marked unavailable.
Product Store::ProductFor(const std::string& product_id) const {
  return FindProduct(product_id).value_or(Product{product_id, product_id, false, "", "", ""});
}

void Store::HandOver(const OpenPurchase& purchase) {
  auto it = products_.find(purchase.product_id);
  if (it != products_.end()) {
    it->second.transaction_id = purchase.transaction_id;
    it->second.receipt = purchase.receipt;
  }
  Product product = ProductFor(purchase.product_id);
  product.transaction_id = purchase.transaction_id;
  product.receipt = purchase.receipt;
  // The handler may also have confirmed it itself meanwhile.
  if (handler_->HandlePurchase(product) == PurchaseHandling::Finished) Close(purchase.transaction_id);
}

}  // namespace velmora
