#pragma once
// The phone store's in-app purchasing of consumable products. The app declares its
// catalogue and a handler at initialisation; the store answers through the handler, on
// the main thread. A bought product is handed to HandlePurchase with its transaction id and
// receipt; the handler finishes it (Finished) or keeps it open (KeepOpen) until it calls
// FinishPurchase. An open purchase survives restarts: every later successful
// initialisation hands it to HandlePurchase again until it is finished.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class ProductKind { Consumable };

struct CatalogueEntry {
  std::string id;        // the app's name for it
  std::string store_id;  // the store's own id; empty: the same as id
  ProductKind kind = ProductKind::Consumable;
};

struct Product {
  std::string id;
  std::string store_id;
  bool available = false;  // offered for sale now
  std::string price_text;  // as the store shows it, currency included
  // Of the latest purchase of this product; empty when none.
  std::string transaction_id;
  std::string receipt;
};

enum class StoreInitError { StoreUnreachable, NoProductsOffered, AppNotRegistered };

enum class PurchaseError {
  StoreUnreachable,   // not initialised, or the store cannot be reached
  AlreadyInProgress,  // a purchase of this product has not finished yet
  ProductNotOffered,  // unknown or not available
  ReceiptRejected,
  CancelledByPlayer,
  PaymentDeclined,
  Other,
};

std::string_view StoreInitErrorName(StoreInitError error);
std::string_view PurchaseErrorName(PurchaseError error);

enum class PurchaseHandling {
  Finished,  // the purchase is used up: the store forgets it
  KeepOpen,  // handed over again until FinishPurchase
};

class StoreHandler {
 public:
  virtual ~StoreHandler() = default;
  virtual void StoreReady() = 0;
  virtual void StoreUnavailable(StoreInitError error) = 0;
  virtual PurchaseHandling HandlePurchase(const Product& product) = 0;
  virtual void PurchaseFailed(const Product& product, PurchaseError error) = 0;
};

// A purchase handed over but not finished yet.
struct OpenPurchase {
  std::string transaction_id;
  std::string product_id;
  std::string receipt;

  bool operator==(const OpenPurchase&) const = default;
};

class Store {
 public:
  virtual ~Store() = default;

  // Starts the store with these products; the handler hears the outcome.
  void Initialise(std::vector<CatalogueEntry> catalogue, std::shared_ptr<StoreHandler> handler);
  bool IsInitialised() const { return initialised_; }

  std::optional<Product> FindProduct(std::string_view id) const;
  std::vector<Product> Products() const;

  // Starts buying; the result reaches HandlePurchase or PurchaseFailed.
  void Buy(std::string_view product_id);
  // Finishes a purchase the handler kept open.
  void FinishPurchase(std::string_view transaction_id);

  std::vector<OpenPurchase> OpenPurchases() const { return open_; }

 protected:
  explicit Store(std::vector<OpenPurchase> open = {}) : open_(std::move(open)) {}

  // What each back-end does its own way.
  virtual void OnInitialiseRequested() = 0;    // later: FinishInitialise or FailInitialise
  virtual void OnPurchaseRequested(const Product& product) = 0;  // later: DeliverPurchase or FailPurchase
  virtual void Defer(std::function<void()> work) = 0;  // runs work on the main thread, later
  virtual void SaveOpenPurchases(const std::vector<OpenPurchase>&) {}

  // `available` and `price_text` say what the store offers of each declared product.
  void FinishInitialise(const std::function<void(Product&)>& offer);
  void FailInitialise(StoreInitError error);
  void DeliverPurchase(const std::string& product_id, const std::string& transaction_id, const std::string& receipt);
  void FailPurchase(const std::string& product_id, PurchaseError error);

  bool IsPurchasing(const std::string& product_id) const { return purchasing_.count(product_id) > 0; }

 private:
  Product ProductFor(const std::string& product_id) const;
  bool Close(std::string_view transaction_id);
  void HandOver(const OpenPurchase& purchase);

  std::vector<CatalogueEntry> catalogue_;
  std::shared_ptr<StoreHandler> handler_;
  bool initialised_ = false;
  std::map<std::string, Product, std::less<>> products_;
  std::set<std::string> purchasing_;
  std::vector<OpenPurchase> open_;
};

}  // namespace velmora
