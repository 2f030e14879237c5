/*
 * Sells fixed coin packs through the device's store and has the game service credit each purchase
 * before the store is told it is finished. The store's answers come in through a handler,
 * ProcessPurchase queues the credit, and SendNextCredit sends the queue's front one request at a
 * time. OnCreditAnswer then closes the purchase, or has RenewKeyThenSend read the player record
 * again and resend once. The queue and the flags for a running credit, a running renewal and a
 * hold decide together whether anything may be sent.
 */
#include "cashier/billing_manager.h"

#include <memory>
#include <utility>
#include <vector>

#include "cashier/cashier_texts.h"
#include "platform/codec/number_parse.h"
#include "platform/runtime/log.h"
#include "platform/runtime/method_table.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "ui/home_screen_hooks.h"
#include "ui/hud_message.h"
#include "web/account_state.h"

namespace velmora {

Handle<BillingManager> BillingManager::instance;

namespace {

struct Pack {
  const std::string& product;
  const char* amount;    // what the service credits, in dollars
  const char* log_line;
};

// This one table feeds both the store catalogue and the credit amounts, so a pack added here is
// registered and credited alike. Buying PRODUCT_10, for example, queues a credit of "10".
const Pack kPacks[] = {
    {BillingManager::PRODUCT_1, "1", "MUA 1$"},   {BillingManager::PRODUCT_2, "2", "MUA 2$"},
    {BillingManager::PRODUCT_5, "5", "MUA 5$"},   {BillingManager::PRODUCT_10, "10", "MUA 10$"},
    {BillingManager::PRODUCT_25, "25", "MUA 25$"},
};

// The pointer refers to the static table and stays valid; an unknown id gives null.
const Pack* PackOf(const std::string& product_id) {
  for (const Pack& pack : kPacks) {
    if (pack.product == product_id) return &pack;
  }
  return nullptr;
}

void Alert(const std::string& text) {
  if (HudMessage* hud = HudMessage::instance.Get(); hud && !text.empty()) hud->CALLALERT(text);
}

// Hands the store's answers to the manager while it lives. Without one, a purchase stays
// open: the next start hands it over again.
class BillingStoreHandler : public StoreHandler {
 public:
  // A handle instead of a pointer, because the store shares ownership of this handler and may keep
  // it after the manager is gone.
  explicit BillingStoreHandler(Handle<BillingManager> manager) : manager_(manager) {}

  void StoreReady() override {
    if (BillingManager* m = manager_.Get()) m->OnInitialized();
  }
  void StoreUnavailable(StoreInitError error) override {
    if (BillingManager* m = manager_.Get()) m->OnInitializeFailed(error);
  }
  PurchaseHandling HandlePurchase(const Product& product) override {
    BillingManager* m = manager_.Get();
    return m ? m->ProcessPurchase(product) : PurchaseHandling::KeepOpen;
  }
  void PurchaseFailed(const Product& product, PurchaseError error) override {
    if (BillingManager* m = manager_.Get()) m->OnPurchaseFailed(product, error);
  }

 private:
  Handle<BillingManager> manager_;
};

}  // namespace

const MethodTable* BillingManager::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("BuyP1", &BillingManager::BuyP1)
                                       .Add("BuyP2", &BillingManager::BuyP2)
                                       .Add("BuyP3", &BillingManager::BuyP3)
                                       .Add("BuyP4", &BillingManager::BuyP4)
                                       .Add("BuyP5", &BillingManager::BuyP5);
  return &table;
}

void BillingManager::OnWake() { GetRuntime().ClaimSingleton(instance, this, SingletonPolicy::KeepFirst); }

void BillingManager::OnStart() {
  // A duplicate that lost the claim in OnWake stops here, so it neither registers with the store
  // nor becomes persistent.
  if (instance.Get() != this) return;
  InitializePurchasing();
  GetRuntime().MarkPersistent(&Object());
}

void BillingManager::OnFrame() {
  // The player record comes after the store's hand-over at start-up.
  if (!waiting_.empty()) SendNextCredit();
}

void BillingManager::OnDestroyed() {
  // Only the holder clears the handle; a duplicate being destroyed must not unregister the manager
  // in use.
  if (instance.Get() == this) instance = {};
}

Store* BillingManager::TheStore() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime == nullptr ? nullptr : runtime->FindService<Store>();
}

// A store initialised by someone else does not count, since it was not given this catalogue and
// handler.
bool BillingManager::IsInitialized() const {
  Store* store = TheStore();
  return initialised_here_ && store != nullptr && store->IsInitialised();
}

void BillingManager::InitializePurchasing() {
  if (IsInitialized()) return;
  Store* store = TheStore();
  if (store == nullptr) {
    Log::Warning("billing: no store on this device");
    return;
  }
  std::vector<CatalogueEntry> catalogue;
  for (const Pack& pack : kPacks) catalogue.push_back({pack.product, "", ProductKind::Consumable});
  // The flag alone does not make IsInitialized true: the store must agree. After a failed start-up
  // this method can therefore be called again and will pass its guard.
  initialised_here_ = true;
  store->Initialise(std::move(catalogue), std::make_shared<BillingStoreHandler>(Handle<BillingManager>(this)));
  Log::Debug("INIT PURCHASE");
}

// The numbers in these names are positions in the price list, not dollars: BuyP3 buys PRODUCT_5,
// which is credited as "5".
void BillingManager::BuyP1() { BuyProductID(PRODUCT_1); }
void BillingManager::BuyP2() { BuyProductID(PRODUCT_2); }
void BillingManager::BuyP3() { BuyProductID(PRODUCT_5); }
void BillingManager::BuyP4() { BuyProductID(PRODUCT_10); }
void BillingManager::BuyP5() { BuyProductID(PRODUCT_25); }

// Only starts the purchase. Nothing is credited here; the result comes back later through
// HandlePurchase or PurchaseFailed.
void BillingManager::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) {
    Log::Debug("BuyProductID FAIL. Not initialized.");
    return;
  }
  Store* store = TheStore();
  std::optional<Product> product = store->FindProduct(productId);
  if (!product || !product->available) {
    Log::Debug("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  Log::Debug("Purchasing product asychronously: '" + product->id + "'");
  store->Buy(product->id);
}

void BillingManager::OnInitialized() { Log::Debug("OnInitialized: PASS"); }

void BillingManager::OnInitializeFailed(StoreInitError reason) {
  Log::Debug("OnInitializeFailed InitializationFailureReason:" + std::string(StoreInitErrorName(reason)));
}

void BillingManager::OnPurchaseFailed(const Product& product, PurchaseError reason) {
  Alert("OnPurchaseFailed: FAIL. Product: '" + product.store_id +
        "', PurchaseFailureReason: " + std::string(PurchaseErrorName(reason)));
}

PurchaseHandling BillingManager::ProcessPurchase(const Product& product) {
  const Pack* pack = PackOf(product.id);
  if (pack == nullptr) {
    Log::Debug("Mua That Bai");
    return PurchaseHandling::Finished;
  }
  Log::Debug(pack->log_line);
  // A purchase handed over again in the same run was sent already (or waits): one attempt
  // per start.
  if (handled_.insert(product.transaction_id).second) waiting_.push_back({product.transaction_id, pack->amount});
  SendNextCredit();
  // The purchase stays open even if its credit has just been sent. Only OnCreditAnswer finishes
  // it, so a run that ends before the answer leaves it with the store to hand over again.
  return PurchaseHandling::KeepOpen;
}

void BillingManager::SendNextCredit() {
  // One credit at a time: a successful answer brings a new userKey, and the next request has to
  // carry it. Leaving the queue untouched here lets OnFrame try again on a later frame.
  if (credit_running_ || renewing_ || held_ || waiting_.empty()) return;
  if (!AccountState::USER_INFO || AccountState::USER_INFO->userID.empty()) return;
  Credit credit = std::move(waiting_.front());
  waiting_.pop_front();
  // Set before the routine starts. If the answer came during StartRoutine, setting the flag
  // afterwards would leave it stuck and block the queue.
  credit_running_ = true;
  const UserData& me = *AccountState::USER_INFO;
  // The callback may outlive this manager, hence the handle. It also keeps its own copy of userID,
  // so that OnCreditAnswer can tell whether the same player is still signed in.
  Handle<BillingManager> self(this);
  StartRoutine(ReqAPI::Instance().IAPMoneyPlus(
      me.userID, credit.amount, credit.transaction_id, me.userKey,
      [self, credit, userID = me.userID](ReqAPI::CreditOutcome outcome, std::string text, std::string key) {
        if (BillingManager* manager = self.Get()) manager->OnCreditAnswer(credit, userID, outcome, text, key);
      }));
}

Routine BillingManager::RenewKeyThenSend() {
  bool read = false;
  Routine request = HomeScreenHooks::readRecord([&read](UserData record) {
    // A record of another player than the one now signed in is ignored; read then stays false and
    // the queue is held.
    if (!AccountState::USER_INFO || AccountState::USER_INFO->userID != record.userID) return;
    read = true;
    AccountState::USER_INFO = std::move(record);
    if (HomeScreenHooks::showCoins) HomeScreenHooks::showCoins();
  });
  co_await std::move(request);
  // Cleared whatever the outcome, and before SendNextCredit, which would otherwise return at its
  // guard.
  renewing_ = false;
  if (!read) {
    held_ = true;
    Log::Warning("billing: the player record could not be read again; the open purchases wait for the next start");
    co_return;
  }
  SendNextCredit();
}

void BillingManager::OnCreditAnswer(const Credit& credit, const std::string& userID, ReqAPI::CreditOutcome outcome,
                                    const std::string& text, const std::string& key) {
  credit_running_ = false;
  if (outcome == ReqAPI::CreditOutcome::NotConfirmed) {
    Log::Warning("billing: the credit of " + credit.transaction_id + " is not confirmed; it stays open");
    Alert(CashierTexts::Pick(CashierTexts::kNotConfirmedVN, CashierTexts::kNotConfirmedEN));
    // The first unconfirmed answer earns one resend, the second sets held_. Without the readRecord
    // hook the key cannot be renewed, so the hold comes at once. No method here resets held_, so
    // later purchases queue up but are not sent.
    if (credit.sent_again || !HomeScreenHooks::readRecord) {
      held_ = true;
      return;
    }
    Credit again = credit;
    again.sent_again = true;
    // Goes back to the front, ahead of purchases made later, and carries sent_again so that it is
    // not retried a second time.
    waiting_.push_front(std::move(again));
    // Keeps OnFrame from sending the requeued credit with the old key while the record is being
    // read.
    renewing_ = true;
    StartRoutine(RenewKeyThenSend());
    return;
  }
  if (Store* store = TheStore()) {
    // Credited and refused are both final answers, so either one closes the purchase, even if
    // another player has signed in since.
    store->FinishPurchase(credit.transaction_id);
  } else {
    Log::Warning("billing: no store to confirm " + credit.transaction_id + " to");
  }
  if (outcome == ReqAPI::CreditOutcome::Refused) {
    Log::Warning("billing: the service refused the credit of " + credit.transaction_id + ": " + text);
    Alert(text);
  } else if (AccountState::USER_INFO && AccountState::USER_INFO->userID == userID) {
    // Credited: the reply proved the balance and the key.
    if (Expected<std::int32_t> coins = ParseInt32(text)) {
      AccountState::USER_INFO->userCoins = *coins;
    } else {
      Log::Warning("billing: the credited coins are not a number; the balance stays");
    }
    // Stored even when the coins could not be parsed, because the next credit request sends this
    // key.
    AccountState::USER_INFO->userKey = key;
    if (HomeScreenHooks::showCoins) HomeScreenHooks::showCoins();
  }
  SendNextCredit();
}

}  // namespace velmora
