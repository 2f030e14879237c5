#pragma once
// BillingManager: sells the five coin packs through the phone store (the runtime's `Store`
// service) and has each paid purchase credited by the web service. The first manager
// created keeps itself across scene loads for the whole run; later copies destroy
// themselves.
//
// A paid purchase stays open in the store until the service has credited or refused it.
// A credit that is not confirmed (no reply, an unreadable one, a failed proof) leaves it
// open: the next initialisation of the store, at the next start of the app, hands it over
// again and it is sent again with the same transaction id. Credits go one at a time, each
// signed with the key the one before brought back; after an unconfirmed one the others
// wait for the next start too, since the key the service expects is unknown then.

#include <deque>
#include <set>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/store/store.h"
#include "web/req_api.h"

namespace velmora {

class BillingManager : public Component {
 public:
  static Handle<BillingManager> instance;

  static inline const std::string PRODUCT_1 = "velmora.product.1";
  static inline const std::string PRODUCT_2 = "velmora.product.2";
  static inline const std::string PRODUCT_5 = "velmora.product.5";
  static inline const std::string PRODUCT_10 = "velmora.product.10";
  static inline const std::string PRODUCT_25 = "velmora.product.25";

  // Declares the five packs to the store with this manager as its handler; nothing when
  // this manager has initialised it already.
  void InitializePurchasing();
  bool IsInitialized() const;

  void BuyP1();
  void BuyP2();
  void BuyP3();
  void BuyP4();
  void BuyP5();
  void BuyProductID(const std::string& productId);

  // The store's answers (through the handler InitializePurchasing registers).
  void OnInitialized();
  void OnInitializeFailed(StoreInitError reason);
  PurchaseHandling ProcessPurchase(const Product& product);
  void OnPurchaseFailed(const Product& product, PurchaseError reason);

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  struct Credit {
    std::string transaction_id;
    std::string amount;
  };

  static Store* TheStore();
  // Sends the first waiting credit once a player is signed in and no other credit runs.
  void SendNextCredit();
  void OnCreditAnswer(const Credit& credit, const std::string& userID, ReqAPI::CreditOutcome outcome,
                      const std::string& text, const std::string& key);

  bool initialised_here_ = false;
  std::deque<Credit> waiting_;     // open in the store, not sent in this run yet
  std::set<std::string> handled_;  // every transaction taken in this run
  bool credit_running_ = false;
  bool held_ = false;  // a credit went unconfirmed: the rest wait for the next start
};

}  // namespace velmora
