/*
 * Leaves store requests waiting until the test settles them. An initialise request raises a flag
 * and a purchase is noted by product id; the Complete, Refuse and Succeed methods return false
 * when nothing waits, and otherwise pass the outcome to the base class. Availability and prices
 * are applied when initialisation completes, so set them first.
 */
#include "platform/store/scripted_store.h"

namespace velmora {

void ScriptedStore::OnInitialiseRequested() {
  ++initialise_calls_;
  initialise_waiting_ = true;
}

void ScriptedStore::OnPurchaseRequested(const Product& product) { purchases_started_.push_back(product.id); }

bool ScriptedStore::CompleteInitialise() {
  if (!initialise_waiting_) return false;
  // Cleared before finishing, so a new request made during FinishInitialise would stay waiting.
  initialise_waiting_ = false;
  FinishInitialise([this](Product& product) {
    // Products are available unless set otherwise.
    product.available = unavailable_.count(product.id) == 0;
    auto price = price_texts_.find(product.id);
    if (price != price_texts_.end()) product.price_text = price->second;
  });
  return true;
}

bool ScriptedStore::RefuseInitialise(StoreInitError error) {
  if (!initialise_waiting_) return false;
  initialise_waiting_ = false;
  FailInitialise(error);
  return true;
}

bool ScriptedStore::SucceedPurchase(const std::string& product_id, std::string transaction_id) {
  if (!IsPurchasing(product_id)) return false;
  // The counter moves only for generated ids: the first is "scripted-1", and a given id leaves the
  // count alone.
  if (transaction_id.empty()) transaction_id = "scripted-" + std::to_string(++transactions_made_);
  DeliverPurchase(product_id, transaction_id, "scripted receipt " + transaction_id);
  return true;
}

bool ScriptedStore::RefusePurchase(const std::string& product_id, PurchaseError error) {
  if (!IsPurchasing(product_id)) return false;
  FailPurchase(product_id, error);
  return true;
}

void ScriptedStore::set_available(const std::string& product_id, bool available) {
  if (available) {
    unavailable_.erase(product_id);
  } else {
    unavailable_.insert(product_id);
  }
}

void ScriptedStore::set_price_text(const std::string& product_id, std::string price_text) {
  price_texts_[product_id] = std::move(price_text);
}

}  // namespace velmora
