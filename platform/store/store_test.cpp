/*
 * Tests the store's bookkeeping through two back-ends: one that answers through a main-thread
 * queue and keeps open purchases in a directory, and one whose answers the test cues by hand.
 * RecordingHandler turns handler calls into lines of text, so a test can compare a whole sequence,
 * order included. With the queued store a test asks, drains the queue and only then checks. A
 * restart is played by building a new store on the same directory, or by initialising the scripted
 * one again. The text format of the open purchases is also tested on its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/store/local_store.h"
#include "platform/store/scripted_store.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace velmora {
namespace {

// velmora.product.3 is left out on purpose of this list: the tests use it as the undeclared
// product.
const std::vector<std::string> kPacks = {"velmora.product.1", "velmora.product.2", "velmora.product.5",
                                         "velmora.product.10", "velmora.product.25"};

// The empty store_id makes Initialise fill in the id, which the first test checks.
std::vector<CatalogueEntry> Catalogue() {
  std::vector<CatalogueEntry> catalogue;
  for (const std::string& id : kPacks) catalogue.push_back({id, "", ProductKind::Consumable});
  return catalogue;
}

// Records everything and answers HandlePurchase with `answer`.
struct RecordingHandler : StoreHandler {
  void StoreReady() override { log.push_back("initialised"); }
  void StoreUnavailable(StoreInitError error) override {
    log.push_back("init failed " + std::string(StoreInitErrorName(error)));
  }
  // Stores a copy of the product, so its transaction id and receipt can still be read after the
  // store is gone.
  PurchaseHandling HandlePurchase(const Product& product) override {
    log.push_back("purchase " + product.id);
    purchases.push_back(product);
    return answer;
  }
  void PurchaseFailed(const Product& product, PurchaseError error) override {
    log.push_back("failed " + product.id + " " + std::string(PurchaseErrorName(error)));
  }

  // Read at each hand-over, so a test may change it between purchases. Finished makes the store
  // forget the purchase; KeepOpen makes it return at the next start.
  PurchaseHandling answer = PurchaseHandling::Finished;
  std::vector<std::string> log;
  std::vector<Product> purchases;
};

using Lines = std::vector<std::string>;

// gtest builds a new fixture for each test, so a directory is shared only by the stores of one
// test. Those stores are locals of the test body and are destroyed before the queue and directory
// they were given.
class LocalStoreTest : public ::testing::Test {
 protected:
  // A fresh store on the same data directory, as after a restart, initialised.
  std::unique_ptr<LocalStore> Start(std::shared_ptr<RecordingHandler> handler) {
    // Only velmora.product.5 gets a price text here.
    auto store = std::make_unique<LocalStore>(queue_, dir_.Path(),
                                              std::map<std::string, std::string>{{"velmora.product.5", "$4.99"}});
    store->Initialise(Catalogue(), handler);
    // Needs a handler with an empty log: it proves that Initialise itself answers nothing and the
    // answer waits for the drain.
    EXPECT_TRUE(handler->log.empty()) << "answered before the drain";
    queue_.Drain();
    return store;
  }

  testing::TempDir dir_;
  MainThreadQueue queue_;
};

// Plays three starts on one directory: the first buys and keeps the purchase open, the second gets
// it again and finishes it, the third must get nothing.
TEST_F(LocalStoreTest, PendingPurchaseIsHandedOverAtEachStartUntilConfirmed) {
  auto handler = std::make_shared<RecordingHandler>();
  handler->answer = PurchaseHandling::KeepOpen;
  auto store = Start(handler);
  ASSERT_EQ(handler->log, Lines{"initialised"});
  auto pack = store->FindProduct("velmora.product.5");
  ASSERT_TRUE(pack);
  EXPECT_TRUE(pack->available);
  EXPECT_EQ(pack->price_text, "$4.99");
  EXPECT_EQ(pack->store_id, "velmora.product.5");
  EXPECT_EQ(store->Products().size(), kPacks.size());

  store->Buy("velmora.product.5");
  // Still just the line from initialisation: Buy has only queued its answer.
  EXPECT_EQ(handler->log.size(), 1u);
  queue_.Drain();
  ASSERT_EQ(handler->purchases.size(), 1u);
  // Copied, because the handler that holds it is replaced below.
  const Product bought = handler->purchases[0];
  EXPECT_EQ(bought.id, "velmora.product.5");
  EXPECT_FALSE(bought.transaction_id.empty());
  EXPECT_FALSE(bought.receipt.empty());
  // HandOver writes the transaction into the stored product too, not only into the one passed to
  // the handler.
  EXPECT_EQ(store->FindProduct("velmora.product.5")->transaction_id, bought.transaction_id);

  // Restart: handed over again, after StoreReady, with the same transaction.
  store.reset();
  handler = std::make_shared<RecordingHandler>();
  handler->answer = PurchaseHandling::KeepOpen;
  store = Start(handler);
  EXPECT_EQ(handler->log, (Lines{"initialised", "purchase velmora.product.5"}));
  ASSERT_EQ(handler->purchases.size(), 1u);
  EXPECT_EQ(handler->purchases[0].transaction_id, bought.transaction_id);
  EXPECT_EQ(handler->purchases[0].receipt, bought.receipt);
  // Must reach the saved list as well as memory, or the third start would hand the purchase over
  // again.
  store->FinishPurchase(bought.transaction_id);

  store.reset();
  handler = std::make_shared<RecordingHandler>();
  store = Start(handler);
  EXPECT_EQ(handler->log, Lines{"initialised"}) << "a confirmed purchase came back";
}

// The handler answers Finished, so the purchase is closed without a FinishPurchase call. The
// second start shows that the saved list was emptied too.
TEST_F(LocalStoreTest, CompletedPurchaseIsNotHandedOverAgain) {
  auto handler = std::make_shared<RecordingHandler>();
  auto store = Start(handler);
  store->Buy("velmora.product.1");
  queue_.Drain();
  EXPECT_EQ(handler->log, (Lines{"initialised", "purchase velmora.product.1"}));
  EXPECT_TRUE(store->OpenPurchases().empty());
  store.reset();
  handler = std::make_shared<RecordingHandler>();
  store = Start(handler);
  EXPECT_EQ(handler->log, Lines{"initialised"});
}

TEST_F(LocalStoreTest, RefusedPurchasesNameTheReason) {
  auto handler = std::make_shared<RecordingHandler>();
  LocalStore store(queue_, dir_.Path());
  store.Buy("velmora.product.1");  // no handler yet: nobody to tell, nothing happens
  store.Initialise(Catalogue(), handler);
  // The product is declared, yet the reason is StoreUnreachable, because Buy checks for
  // initialisation first.
  store.Buy("velmora.product.1");  // before the store has answered
  queue_.Drain();
  store.Buy("velmora.product.3");
  store.Buy("velmora.product.2");
  store.Buy("velmora.product.2");  // the first is still running
  queue_.Drain();
  // Answers come in the order asked.
  EXPECT_EQ(handler->log, (Lines{"initialised", "failed velmora.product.1 StoreUnreachable",
                                  "failed velmora.product.3 ProductNotOffered", "purchase velmora.product.2",
                                  "failed velmora.product.2 AlreadyInProgress"}));
}

// The queued answer must go away with its store, or it could run on a destroyed object.
TEST_F(LocalStoreTest, AnswersOfADestroyedStoreAreDropped) {
  auto handler = std::make_shared<RecordingHandler>();
  auto store = std::make_unique<LocalStore>(queue_, dir_.Path());
  store->Initialise(Catalogue(), handler);
  store.reset();
  EXPECT_EQ(queue_.Drain(), 0u);
  EXPECT_TRUE(handler->log.empty());
}

// Tabs separate the fields and newlines the records, so both must be encoded inside a receipt, as
// must the percent sign that starts an escape. An empty receipt is valid, unlike an empty
// transaction or product id.
TEST(OpenPurchaseFileTest, RoundTripsAnyTextAndSkipsDamagedLines) {
  const std::vector<OpenPurchase> purchases = {
      {"local-1", "velmora.product.5", "receipt with\ttab, newline\n, % and ümlaut"},
      {"GPA.3345-1234", "velmora.product.1", ""},
  };
  const std::string text = EncodeOpenPurchases(purchases);
  EXPECT_EQ(DecodeOpenPurchases(text), purchases);

  const std::string good = "t1\tp1\tr1\n";
  struct Case {
    std::string line;
  };
  // In order: a field missing, a field too many, a raw space, a cut escape, an escape that is not
  // hex, no transaction id, no product id, a lone percent sign and a transaction id of 300
  // characters.
  const Case damaged[] = {
      {"t2\tp2\n"}, {"t2\tp2\tr2\textra\n"}, {"t 2\tp2\tr2\n"}, {"t2\tp2\t%4\n"}, {"t2\tp2\t%zz\n"},
      {"\tp2\tr2\n"}, {"t2\t\tr2\n"}, {"t2\tp2\t%\n"}, {std::string(300, 't') + "\tp2\tr2\n"},
  };
  for (const Case& c : damaged) {
    testing::LogCapture log;
    // The damaged line sits between two good ones, so decoding has to resume after it. Both good
    // lines come back although they are equal: duplicates are kept.
    EXPECT_EQ(DecodeOpenPurchases(good + c.line + good), (std::vector<OpenPurchase>(2, {"t1", "p1", "r1"})))
        << c.line;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "skipped 1 damaged")) << c.line;
  }
  EXPECT_EQ(DecodeOpenPurchases("t1\tp1\tr1"), (std::vector<OpenPurchase>{{"t1", "p1", "r1"}})) << "no final newline";
}

TEST_F(LocalStoreTest, DamagedFileStillHandsOverItsGoodLines) {
  // Written before Start so that the store finds it. Only the middle line has three valid fields;
  // the handler finishes that purchase, which leaves the open list empty.
  std::ofstream(dir_.Path() / kOpenPurchasesFileName) << "garbage\n"
                                                      << "t7\tvelmora.product.10\tr7\n"
                                                      << "\x01\x02\x03\n";
  auto handler = std::make_shared<RecordingHandler>();
  testing::LogCapture log;
  auto store = Start(handler);
  EXPECT_EQ(handler->log, (Lines{"initialised", "purchase velmora.product.10"}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged"));
  EXPECT_TRUE(store->OpenPurchases().empty());
}

// Runs a refused start, a successful one with purchases, and two more that stand for restarts. No
// queue is drained, since this store runs deferred work at once.
TEST(ScriptedStoreTest, TestDecidesInitialisationAndEachPurchase) {
  ScriptedStore store;
  auto handler = std::make_shared<RecordingHandler>();
  EXPECT_FALSE(store.CompleteInitialise()) << "nothing asked yet";
  store.Initialise(Catalogue(), handler);
  ASSERT_TRUE(store.RefuseInitialise(StoreInitError::AppNotRegistered));
  EXPECT_FALSE(store.IsInitialised());

  // Set before CompleteInitialise, which is when the offer is read.
  store.set_available("velmora.product.25", false);
  store.set_price_text("velmora.product.2", "49.000 đ");
  store.Initialise(Catalogue(), handler);
  ASSERT_TRUE(store.CompleteInitialise());
  EXPECT_EQ(store.initialise_calls(), 2);
  EXPECT_EQ(store.FindProduct("velmora.product.2")->price_text, "49.000 đ");
  EXPECT_FALSE(store.FindProduct("velmora.product.25")->available);
  // An undeclared product is not found at all, while the unavailable one above is found but cannot
  // be bought.
  EXPECT_FALSE(store.FindProduct("velmora.product.3"));

  store.Buy("velmora.product.25");
  store.Buy("velmora.product.2");
  store.Buy("velmora.product.1");
  // velmora.product.25 is missing because Buy refused it before calling the back-end.
  EXPECT_EQ(store.purchases_started(), (Lines{"velmora.product.2", "velmora.product.1"}));
  EXPECT_FALSE(store.SucceedPurchase("velmora.product.5")) << "never started";
  ASSERT_TRUE(store.RefusePurchase("velmora.product.2", PurchaseError::PaymentDeclined));
  EXPECT_FALSE(store.RefusePurchase("velmora.product.2", PurchaseError::Other)) << "already answered";
  // Switched only now, so the next purchase is the one that stays open.
  handler->answer = PurchaseHandling::KeepOpen;
  ASSERT_TRUE(store.SucceedPurchase("velmora.product.1", "tx-1"));
  // The refusal of velmora.product.25 comes from inside Buy, so it stands before the answers the
  // test cued later.
  EXPECT_EQ(handler->log, (Lines{"init failed AppNotRegistered", "initialised",
                                  "failed velmora.product.25 ProductNotOffered",
                                  "failed velmora.product.2 PaymentDeclined", "purchase velmora.product.1"}));
  EXPECT_EQ(handler->purchases.back().transaction_id, "tx-1");
  EXPECT_EQ(store.OpenPurchases().size(), 1u);

  // Initialising again stands for a restart: the open purchase comes back once more.
  handler->log.clear();
  store.Initialise(Catalogue(), handler);
  EXPECT_FALSE(store.IsInitialised());
  ASSERT_TRUE(store.CompleteInitialise());
  EXPECT_EQ(handler->log, (Lines{"initialised", "purchase velmora.product.1"}));
  store.FinishPurchase("tx-1");
  handler->log.clear();
  store.Initialise(Catalogue(), handler);
  ASSERT_TRUE(store.CompleteInitialise());
  EXPECT_EQ(handler->log, Lines{"initialised"});
}

// The handler finishes the purchase itself and still returns Finished, so HandOver tries to close
// it a second time. That attempt finds nothing and must stay silent.
TEST(ScriptedStoreTest, ListenerMayConfirmWhileAPurchaseIsHandedOver) {
  ScriptedStore store;
  struct ConfirmingHandler : RecordingHandler {
    PurchaseHandling HandlePurchase(const Product& product) override {
      RecordingHandler::HandlePurchase(product);
      store->FinishPurchase(product.transaction_id);
      return PurchaseHandling::Finished;
    }
    // Set before the first hand-over, because HandlePurchase uses it. It does not own the store,
    // which itself holds the handler.
    Store* store = nullptr;
  };
  auto handler = std::make_shared<ConfirmingHandler>();
  handler->store = &store;
  store.Initialise(Catalogue(), handler);
  store.CompleteInitialise();
  store.Buy("velmora.product.10");
  testing::LogCapture log;
  ASSERT_TRUE(store.SucceedPurchase("velmora.product.10"));
  EXPECT_TRUE(store.OpenPurchases().empty());
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "no open purchase"));
}

}  // namespace
}  // namespace velmora
