#pragma once
// The phone store's in-app purchasing of consumable products. The app declares its
// catalogue and a listener at initialisation; the store answers through the listener, on
// the main thread. A bought product is handed to OnPurchase with its transaction id and
// receipt; the listener finishes it (Complete) or keeps it open (Pending) until it calls
// ConfirmPendingPurchase. An open purchase survives restarts: every later successful
// initialisation hands it to OnPurchase again until it is finished.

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

struct ProductDefinition {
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

enum class PurchaseProcessing { Complete, Pending };

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialised() = 0;
  virtual void OnInitialiseFailed(StoreInitError error) = 0;
  virtual PurchaseProcessing OnPurchase(const Product& product) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseError error) = 0;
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

  // Starts the store with these products; the listener hears the outcome.
  void Initialise(std::vector<ProductDefinition> catalogue, std::shared_ptr<StoreListener> listener);
  bool IsInitialised() const { return initialised_; }

  std::optional<Product> FindProduct(std::string_view id) const;
  std::vector<Product> Products() const;

  // Starts buying; the result reaches OnPurchase or OnPurchaseFailed.
  void Purchase(std::string_view product_id);
  // Finishes a purchase the listener kept open.
  void ConfirmPendingPurchase(std::string_view transaction_id);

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

  bool HasListener() const { return listener_ != nullptr; }
  bool IsPurchasing(const std::string& product_id) const { return purchasing_.count(product_id) > 0; }

 private:
  Product ProductFor(const std::string& product_id) const;
  bool Close(std::string_view transaction_id);
  void HandOver(const OpenPurchase& purchase);

  std::vector<ProductDefinition> catalogue_;
  std::shared_ptr<StoreListener> listener_;
  bool initialised_ = false;
  std::map<std::string, Product, std::less<>> products_;
  std::set<std::string> purchasing_;
  std::vector<OpenPurchase> open_;
};

}  // namespace velmora
