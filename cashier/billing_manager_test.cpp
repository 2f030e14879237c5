// The purchase manager against the store's scriptable back-end (and the desktop store's
// file across a restart) and the key-checking web service: a paid purchase is confirmed to
// the store only once the service has credited or refused it.

#include "cashier/billing_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "cashier/cashier_test_support.h"
#include "cashier/cashier_texts.h"
#include "platform/codec/digest.h"
#include "platform/store/local_store.h"
#include "platform/store/scripted_store.h"
#include "testing/temp_dir.h"
#include "ui/home_screen_hooks.h"

namespace velmora::cashier_test {
namespace {

class BillingTest : public CashierTest {
 protected:
  void SetUp() override {
    CashierTest::SetUp();
    UseStore(std::make_shared<ScriptedStore>());
    Open(*nap_);  // its buttons are pressed
  }
  void TearDown() override {
    BillingManager::instance = {};
    HomeScreenHooks::readRecord = {};
    CashierTest::TearDown();
  }

  void UseStore(std::shared_ptr<Store> store) {
    store_ = store;
    rt_->SetService<Store>(std::move(store));
  }
  ScriptedStore& Scripted() { return static_cast<ScriptedStore&>(*store_); }

  // A manager as the home screen makes it; it initialises the store when it starts.
  BillingManager* StartManager() {
    BillingManager* manager = BuildBillingManager(rt_.rt());
    HomeScreenHooks::readRecord = &MainMenu::ReadRecord;
    rt_.Step(2);
    return manager;
  }
  // The app ends and starts again: the manager and the web client go, and a new manager
  // initialises the store.
  BillingManager* Restart() {
    if (BillingManager* old = BillingManager::instance.Get()) rt_->Destroy(&old->Object());
    FreshClient();
    rt_.Step(2);
    return StartManager();
  }

  // Presses the top-up panel's pack button `n` (1..5) and lets the store complete the purchase.
  void BuyAndPay(int n, const std::string& product, const std::string& transaction) {
    std::string press = "onPurchaseP";
    press += std::to_string(n);
    rt_->SendMessage(&nap_->Object(), press);
    ASSERT_TRUE(Scripted().SucceedPurchase(product, transaction));
  }

  // Steps frames until `count` credit calls were sent and the web client has none running.
  void AwaitCredits(size_t count) {
    ASSERT_TRUE(rt_.PumpUntil([&] {
      HttpClient& http = Api().Http();
      return PathsTo("congtieniap").size() >= count && http.RunningCount() == 0 && http.QueuedCount() == 0;
    }));
    rt_.Step(3);
  }

  std::vector<std::string> OpenTransactions() const {
    std::vector<std::string> ids;
    for (const OpenPurchase& open : store_->OpenPurchases()) ids.push_back(open.transaction_id);
    return ids;
  }

  std::string CreditPath(const std::string& amount, const std::string& order, const std::string& key) const {
    const std::string b64 = Base64Encode(order);
    return "/servicevelmora/congtieniap/42/" + amount + "/" + PercentEncodePathSegment(b64) + "/" +
           Md5Hex("42" + amount + b64 + key + kPublicKey);
  }

  std::shared_ptr<Store> store_;
};

TEST_F(BillingTest, EachButtonBuysItsPackAndACreditedPurchaseIsConfirmed) {
  StartManager();
  EXPECT_TRUE(rt_.log().Contains("INIT PURCHASE"));
  ASSERT_TRUE(Scripted().CompleteInitialise());
  EXPECT_TRUE(rt_.log().Contains("OnInitialized: PASS"));
  nap_->onPurchaseP1();
  nap_->onPurchaseP2();
  nap_->onPurchaseP3();
  nap_->onPurchaseP4();
  nap_->onPurchaseP5();
  EXPECT_EQ(Scripted().purchases_started(),
            (std::vector<std::string>{BillingManager::PRODUCT_1, BillingManager::PRODUCT_2, BillingManager::PRODUCT_5,
                                      BillingManager::PRODUCT_10, BillingManager::PRODUCT_25}));
  EXPECT_TRUE(rt_.log().Contains("Purchasing product asychronously: 'velmora.product.5'"));

  // The third button's pack credits "5".
  ASSERT_TRUE(Scripted().SucceedPurchase(BillingManager::PRODUCT_5, "GPA.0001"));
  EXPECT_TRUE(rt_.log().Contains("MUA 5$"));
  EXPECT_EQ(OpenTransactions(), std::vector<std::string>{"GPA.0001"});  // open until the service answers
  AwaitReplies(1);
  EXPECT_EQ(PathsTo("congtieniap"), std::vector<std::string>{CreditPath("5", "GPA.0001", kKey)});
  EXPECT_TRUE(OpenTransactions().empty());
  EXPECT_EQ(MainMenu::USER_INFO->userCoins, 1500 + 50000);
  EXPECT_EQ(MainMenu::USER_INFO->userKey, service_.Key());
  EXPECT_EQ(profile_->Coin_Label->text(), "51500");
}

// The service's refusal, with a key known to be current, is its answer; anything else
// leaves the purchase open: the record (and the key) is read again and the credit sent once
// more, then it waits for the next start.
TEST_F(BillingTest, ARefusedCreditIsConfirmedAndAnUnconfirmedOneIsSentOnceMoreThenStaysOpen) {
  ShortTimeOut();
  struct Case {
    const char* what;
    Fault fault;
    bool stays_open;
    std::string alert;
  };
  const Case cases[] = {
      {"refused", Fault::Refuse, false, CashierService::kRefusal},
      {"refused with status 503", Fault::Unavailable, true, CashierTexts::kNotConfirmedVN},
      {"not JSON", Fault::NotJson, true, CashierTexts::kNotConfirmedVN},
      {"never answers", Fault::NeverAnswer, true, CashierTexts::kNotConfirmedVN},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    ASSERT_TRUE(Scripted().CompleteInitialise());
    service_.SetFault("congtieniap", c.fault);
    const std::string transaction = "GPA.f" + std::to_string(++n);
    ASSERT_TRUE(AwaitArrived());
    const size_t credits = PathsTo("congtieniap").size();
    const size_t reads = PathsTo("getdata").size();
    BuyAndPay(2, BillingManager::PRODUCT_2, transaction);
    ASSERT_TRUE(rt_.PumpUntil([&] { return Alert() == c.alert; })) << Alert();
    AwaitCredits(credits + (c.stays_open ? 2 : 1));
    rt_.RunFor(0.5);
    ASSERT_TRUE(AwaitArrived());
    EXPECT_EQ(PathsTo("congtieniap").size(), credits + (c.stays_open ? 2 : 1));
    EXPECT_EQ(PathsTo("getdata").size(), reads + (c.stays_open ? 1 : 0));
    EXPECT_EQ(OpenTransactions(), c.stays_open ? std::vector<std::string>{transaction} : std::vector<std::string>{});
    EXPECT_EQ(MainMenu::USER_INFO->userCoins, 1500);
    EXPECT_EQ(MainMenu::USER_INFO->userKey, kKey);
    peer_.ReleaseHeld();
    Hub().messageAlert->SetText("");
    // Nothing is left open for the next case's start.
    for (const std::string& open : OpenTransactions()) store_->FinishPurchase(open);
  }
}

// Another signed request (here a transfer) rolled the key on the service but its reply was
// lost: the credit signed with the old key is refused, which is no answer to the purchase.
TEST_F(BillingTest, ACreditRefusedForAKeyThatRolledUnseenIsSignedAgainWithTheRenewedKey) {
  ShortTimeOut();
  StartManager();
  ASSERT_TRUE(Scripted().CompleteInitialise());
  service_.SetFault("transfermoney", Fault::AnswerLost);
  RunToEnd(Api().TransferMoney("42", "77", "500", {}));
  service_.SetFault("transfermoney", Fault::None);
  const std::string rolled = service_.Key();
  ASSERT_NE(rolled, kKey);

  BuyAndPay(3, BillingManager::PRODUCT_5, "GPA.stale");
  ASSERT_TRUE(rt_.PumpUntil([&] { return OpenTransactions().empty(); }));
  EXPECT_EQ(PathsTo("congtieniap"),
            (std::vector<std::string>{CreditPath("5", "GPA.stale", kKey), CreditPath("5", "GPA.stale", rolled)}));
  EXPECT_EQ(PathsTo("getdata").size(), 1u);
  EXPECT_EQ(service_.BadSignatures(), 1);
  EXPECT_EQ(service_.Credited(), std::vector<std::string>{"GPA.stale"});
  EXPECT_EQ(Alert(), CashierTexts::kNotConfirmedVN);  // told while it was in doubt
  EXPECT_EQ(MainMenu::USER_INFO->userCoins, 1500 - 500 + 50000);
  EXPECT_EQ(MainMenu::USER_INFO->userKey, service_.Key());
  EXPECT_EQ(profile_->Coin_Label->text(), "51000");
}

// The store hands a purchase over again (its listener set anew, say) while its credit runs
// and after: it is credited once.
TEST_F(BillingTest, APurchaseHandedOverAgainIsCreditedOnce) {
  BillingManager* manager = StartManager();
  ASSERT_TRUE(Scripted().CompleteInitialise());
  BuyAndPay(1, BillingManager::PRODUCT_1, "GPA.twice");
  Product again = *store_->FindProduct(BillingManager::PRODUCT_1);
  again.transaction_id = "GPA.twice";
  EXPECT_EQ(manager->ProcessPurchase(again), PurchaseHandling::KeepOpen);
  AwaitReplies(1);
  EXPECT_EQ(manager->ProcessPurchase(again), PurchaseHandling::KeepOpen);
  rt_.RunFor(0.5);
  EXPECT_EQ(PathsTo("congtieniap").size(), 1u);
  EXPECT_EQ(service_.Credited(), std::vector<std::string>{"GPA.twice"});
  EXPECT_EQ(MainMenu::USER_INFO->userCoins, 1500 + 10000);
  EXPECT_EQ(Alert(), "");
}

TEST_F(BillingTest, AFailedProofKeepsThePurchaseOpenAndTheBalanceAsItWas) {
  StartManager();
  ASSERT_TRUE(Scripted().CompleteInitialise());
  peer_.SetHandler([](const WebServiceRequest&) {
    return WebServiceReply::Json(R"({"error":false,"message":"not-the-digest","data":[{"User":[)" +
                                 web_test::PlayerJson("42", "forged-key") + "]}]}");
  });
  BuyAndPay(5, BillingManager::PRODUCT_25, "GPA.forged");
  ASSERT_TRUE(rt_.PumpUntil([&] { return Alert() == CashierTexts::kNotConfirmedVN; }));
  EXPECT_EQ(OpenTransactions(), std::vector<std::string>{"GPA.forged"});
  EXPECT_EQ(MainMenu::USER_INFO->userKey, kKey);
  EXPECT_EQ(MainMenu::USER_INFO->userCoins, 1500);
}

// The service credits a purchase and rolls the key but the reply is lost: the record read
// again brings the new key and balance, and the credit sent once more is refused as done.
TEST_F(BillingTest, ACreditWhoseReplyWasLostIsSentAgainWithTheRenewedKeyAndNotCreditedTwice) {
  ShortTimeOut();
  StartManager();
  ASSERT_TRUE(Scripted().CompleteInitialise());
  service_.SetFault("congtieniap", Fault::AnswerLost);
  BuyAndPay(1, BillingManager::PRODUCT_1, "GPA.lost");
  ASSERT_TRUE(rt_.PumpUntil([&] { return Alert() == CashierTexts::kNotConfirmedVN; }));
  service_.SetFault("congtieniap", Fault::None);
  ASSERT_TRUE(rt_.PumpUntil([&] { return OpenTransactions().empty(); }));
  std::vector<std::string> paths = PathsTo("congtieniap");
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[1], CreditPath("1", "GPA.lost", service_.Key()));
  EXPECT_EQ(Alert(), CashierService::kAlreadyCredited);
  EXPECT_EQ(MainMenu::USER_INFO->userCoins, 1500 + 10000);
  EXPECT_EQ(MainMenu::USER_INFO->userKey, service_.Key());

  // The next purchase goes at once, with that key.
  BuyAndPay(4, BillingManager::PRODUCT_10, "GPA.next");
  AwaitCredits(3);
  EXPECT_EQ(service_.BadSignatures(), 0);
  EXPECT_EQ(service_.Credited(), (std::vector<std::string>{"GPA.lost", "GPA.next"}));
  EXPECT_EQ(MainMenu::USER_INFO->userCoins, 1500 + 10000 + 100000);
}

TEST_F(BillingTest, WhenTheRecordCannotBeReadAgainTheOpenPurchasesWaitForTheRestartEachSignedWithTheKeyOfItsTime) {
  ShortTimeOut();
  StartManager();
  ASSERT_TRUE(Scripted().CompleteInitialise());
  // The service credits the first purchase and rolls the key, but its reply is lost, and so
  // is the record's.
  service_.SetFault("congtieniap", Fault::AnswerLost);
  service_.SetFault("getdata", Fault::NeverAnswer);
  BuyAndPay(1, BillingManager::PRODUCT_1, "GPA.lost");
  ASSERT_TRUE(rt_.PumpUntil([&] { return PathsTo("getdata").size() == 1; }));
  service_.SetFault("congtieniap", Fault::None);
  BuyAndPay(4, BillingManager::PRODUCT_10, "GPA.later");
  rt_.RunFor(1.0);
  EXPECT_EQ(PathsTo("congtieniap").size(), 1u);  // the key the service expects is unknown now
  EXPECT_EQ(OpenTransactions(), (std::vector<std::string>{"GPA.lost", "GPA.later"}));
  EXPECT_EQ(Alert(), CashierTexts::kNotConfirmedVN);
  peer_.ReleaseHeld();

  // The next start: both are handed over before sign-in and sent once the record is in,
  // one after the other, each with the key the one before brought back.
  MainMenu::USER_INFO.reset();
  Restart();
  ASSERT_TRUE(Scripted().CompleteInitialise());
  rt_.Step(5);
  EXPECT_EQ(PathsTo("congtieniap").size(), 1u);
  UserData me;
  me.userID = "42";
  me.userKey = service_.Key();  // what the start-up data brings
  me.userCoins = service_.Coins();
  MainMenu::USER_INFO = me;
  ASSERT_TRUE(rt_.PumpUntil([&] { return OpenTransactions().empty(); }));
  std::vector<std::string> paths = PathsTo("congtieniap");
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths[1], CreditPath("1", "GPA.lost", me.userKey));  // the same transaction id again
  EXPECT_EQ(service_.BadSignatures(), 0);
  EXPECT_EQ(service_.Credited(), (std::vector<std::string>{"GPA.lost", "GPA.later"}));
  // The lost one was credited already: the service refuses it and the purchase is done.
  EXPECT_EQ(MainMenu::USER_INFO->userCoins, 1500 + 10000 + 100000);
  EXPECT_EQ(MainMenu::USER_INFO->userKey, service_.Key());
}

TEST_F(BillingTest, APendingPurchaseSurvivesARestartOfTheDesktopStore) {
  testing::TempDir dir;
  const std::filesystem::path file = dir.Path() / kOpenPurchasesFileName;
  // An earlier run left a purchase of a pack and one of a product that is no pack.
  {
    std::ofstream out(file);
    out << EncodeOpenPurchases({{"GPA.old", BillingManager::PRODUCT_5, "receipt"}, {"GPA.odd", "velmora.other", "r"}});
  }
  UseStore(std::make_shared<LocalStore>(rt_->MainQueue(), dir.Path()));
  StartManager();
  ASSERT_TRUE(rt_.PumpUntil([&] { return store_->OpenPurchases().empty(); }));
  EXPECT_TRUE(rt_.log().Contains("Mua That Bai"));
  EXPECT_EQ(service_.Credited(), std::vector<std::string>{"GPA.old"});
  EXPECT_EQ(PathsTo("congtieniap"), std::vector<std::string>{CreditPath("5", "GPA.old", kKey)});
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "");
}

TEST_F(BillingTest, TheStoresRefusalsAndAStoreNotReadyChargeNothing) {
  StartManager();
  nap_->onPurchaseP3();
  EXPECT_TRUE(rt_.log().Contains("BuyProductID FAIL. Not initialized."));
  Scripted().set_available(BillingManager::PRODUCT_1, false);
  ASSERT_TRUE(Scripted().CompleteInitialise());
  nap_->onPurchaseP1();
  EXPECT_TRUE(rt_.log().Contains(
      "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"));
  nap_->onPurchaseP3();
  ASSERT_TRUE(Scripted().RefusePurchase(BillingManager::PRODUCT_5, PurchaseError::PaymentDeclined));
  EXPECT_EQ(Alert(), "OnPurchaseFailed: FAIL. Product: 'velmora.product.5', PurchaseFailureReason: PaymentDeclined");
  EXPECT_EQ(Scripted().purchases_started(), std::vector<std::string>{BillingManager::PRODUCT_5});
  rt_.Step(3);
  ASSERT_TRUE(AwaitArrived());
  EXPECT_EQ(peer_.RequestCount(), 0u);
}

}  // namespace
}  // namespace velmora::cashier_test
