#pragma once
// A store for tests: the test decides when initialisation ends and how, and whether each
// purchase succeeds or fails. Open purchases live in memory, so initialising the same
// object again stands for a restart. Refusals the store makes by itself (not initialised,
// product not offered, purchase already running) are answered inside the Purchase call.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/store/store.h"

namespace velmora {

class ScriptedStore : public Store {
 public:
  // Cues; each returns false when there is nothing to answer.
  bool CompleteInitialise();
  bool RefuseInitialise(StoreInitError error);
  // Succeeds the running purchase of this product; an empty id makes one up.
  bool SucceedPurchase(const std::string& product_id, std::string transaction_id = "");
  bool RefusePurchase(const std::string& product_id, PurchaseError error);

  // What the store offers at the next CompleteInitialise; all available by default.
  void set_available(const std::string& product_id, bool available);
  void set_price_text(const std::string& product_id, std::string price_text);

  int initialise_calls() const { return initialise_calls_; }
  // The products whose purchase reached the store, in order.
  const std::vector<std::string>& purchases_started() const { return purchases_started_; }

 protected:
  void OnInitialiseRequested() override;
  void OnPurchaseRequested(const Product& product) override;
  void Defer(std::function<void()> work) override { work(); }

 private:
  int initialise_calls_ = 0;
  bool initialise_waiting_ = false;
  int transactions_made_ = 0;
  std::set<std::string> unavailable_;
  std::map<std::string, std::string> price_texts_;
  std::vector<std::string> purchases_started_;
};

}  // namespace velmora
