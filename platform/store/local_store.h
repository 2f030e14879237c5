#pragma once
// The store of the desktop build: every declared product is on sale and every purchase
// succeeds, each answer arriving at the next drain of the MainThreadQueue. Open purchases
// are kept in the file "store_open_purchases" of the data directory, so a purchase left
// pending is handed over again after a restart. Answers still queued when the store is
// destroyed are dropped.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/runtime/main_thread_queue.h"
#include "platform/store/store.h"

namespace velmora {

inline constexpr const char* kOpenPurchasesFileName = "store_open_purchases";

// The file's lines: transaction id, product id and receipt, percent-encoded and separated
// by tabs. Reading is strict: a damaged line is skipped, not guessed at.
std::string EncodeOpenPurchases(const std::vector<OpenPurchase>& purchases);
std::vector<OpenPurchase> DecodeOpenPurchases(std::string_view text);

class LocalStore : public Store {
 public:
  // `price_texts` by product id; products without one show an empty price.
  LocalStore(MainThreadQueue& queue, std::filesystem::path data_dir,
             std::map<std::string, std::string> price_texts = {});

 protected:
  void OnInitialiseRequested() override;
  void OnPurchaseRequested(const Product& product) override;
  void Defer(std::function<void()> work) override;
  void SaveOpenPurchases(const std::vector<OpenPurchase>& purchases) override;

 private:
  MainThreadQueue& queue_;
  const std::filesystem::path file_;
  const std::map<std::string, std::string> price_texts_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace velmora
