#pragma once
// BillingManager: sells the five coin packs through the phone store (the runtime's `Store`
// service) and has each paid purchase credited by the web service. The first manager
// created keeps itself across scene loads for the whole run; later copies destroy
// themselves.
//
// A paid purchase stays open in the store until the service has credited it or refused it
// for certain: a refusal counts only when the key the credit was signed with is known to
// be the current one (ReqAPI::KeyWatch). A credit that is not confirmed (no reply, an
// unreadable one, another status than 2xx, a failed proof, a refusal with a key in doubt)
// leaves it open, and the player is told it is not confirmed yet; the manager reads the
// player record again (the bootstrap, which renews the key) and sends it once more, signed
// with the fresh key and with the same transaction id. Still not confirmed, or the record
// not read: it waits for the next start of the app, whose store hands it over again.
// Credits go one at a time, each signed with the key the one before brought back; while
// one waits for the next start the others wait too, since the key is unknown then.

#include <deque>
#include <functional>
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
    bool sent_again = false;  // after the key was renewed
  };

  static Store* TheStore();
  // Sends the first waiting credit once a player is signed in and no other credit runs.
  void SendNextCredit();
  void OnCreditAnswer(const Credit& credit, const std::string& userID, ReqAPI::CreditOutcome outcome,
                      const std::string& text, const std::string& key);
  // Reads the record (the key with it) again, then sends the first waiting credit.
  Routine RenewKeyThenSend();

  bool initialised_here_ = false;
  std::deque<Credit> waiting_;     // open in the store, not sent in this run yet
  std::set<std::string> handled_;  // every transaction taken in this run
  bool credit_running_ = false;
  bool renewing_ = false;  // the record is being read again
  bool held_ = false;  // a credit went unconfirmed: the rest wait for the next start
};

}  // namespace velmora
