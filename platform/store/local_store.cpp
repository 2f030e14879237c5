/*
 * Answers store requests locally and keeps open purchases across runs in a small text file. The
 * constructor loads the file and gives its purchases to the Store base; later requests are
 * deferred to the queue and end in FinishInitialise or DeliverPurchase, and SaveOpenPurchases
 * rewrites the whole file from the list it is given. The encode and decode functions must stay
 * mirror images, since one reads what the other wrote.
 */
#include "platform/store/local_store.h"

#include <random>

#include "platform/codec/url_encoding.h"
#include "platform/runtime/log.h"
#include "platform/runtime/small_file.h"

namespace velmora {
namespace {

constexpr size_t kMaxFileBytes = 1 << 20;
constexpr size_t kMaxOpenPurchases = 1000;
constexpr size_t kMaxIdLength = 256;
constexpr size_t kMaxReceiptLength = 16 * 1024;

// Fields are percent-encoded, so a tab or a newline in one cannot break the line format.
std::string PercentEncode(std::string_view text) { return PercentEncodePathSegment(text); }

std::optional<std::string> PercentDecode(std::string_view text, size_t max_length) {
  // Only the form the encoder writes is accepted, so a damaged line cannot pass as a field.
  Expected<std::string> decoded = velmora::PercentDecode(text);
  if (!decoded || decoded->size() > max_length || PercentEncode(*decoded) != text) return std::nullopt;
  return std::move(*decoded);
}

// A line needs exactly two tabs. In "t1\tp1\tr" they sit at 2 and 5, so the product is the two
// characters from 3. An empty receipt is accepted, an empty transaction or product id is not.
std::optional<OpenPurchase> DecodeLine(std::string_view line) {
  size_t first = line.find('\t');
  if (first == std::string_view::npos) return std::nullopt;
  size_t second = line.find('\t', first + 1);
  if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  auto transaction = PercentDecode(line.substr(0, first), kMaxIdLength);
  auto product = PercentDecode(line.substr(first + 1, second - first - 1), kMaxIdLength);
  auto receipt = PercentDecode(line.substr(second + 1), kMaxReceiptLength);
  if (!transaction || !product || !receipt || transaction->empty() || product->empty()) return std::nullopt;
  return OpenPurchase{*transaction, *product, *receipt};
}

std::vector<OpenPurchase> LoadOpenPurchases(const std::filesystem::path& file) {
  std::optional<std::string> text = ReadSmallFile(file, kMaxFileBytes);
  if (!text) return {};
  return DecodeOpenPurchases(*text);
}

// 24 hex digits of four random bits each give 96 bits, so ids from separate runs are not expected
// to clash, without a saved counter.
std::string NewTransactionId() {
  std::random_device random;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id = "local-";
  for (int i = 0; i < 24; ++i) id.push_back(kHex[random() & 0xf]);
  return id;
}

}  // namespace

std::string EncodeOpenPurchases(const std::vector<OpenPurchase>& purchases) {
  std::string text;
  for (const OpenPurchase& purchase : purchases) {
    text += PercentEncode(purchase.transaction_id) + '\t' + PercentEncode(purchase.product_id) + '\t' +
            PercentEncode(purchase.receipt) + '\n';
  }
  return text;
}

std::vector<OpenPurchase> DecodeOpenPurchases(std::string_view text) {
  std::vector<OpenPurchase> purchases;
  size_t skipped = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    // Without a final newline, end is npos and substr takes the rest, so the last line is still
    // read.
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) continue;
    std::optional<OpenPurchase> purchase = DecodeLine(line);
    // Good lines beyond the first 1000 are skipped and counted too.
    if (!purchase || purchases.size() >= kMaxOpenPurchases) {
      ++skipped;
      continue;
    }
    purchases.push_back(std::move(*purchase));
  }
  if (skipped > 0) Log::Warning("store: skipped " + std::to_string(skipped) + " damaged open purchase lines");
  return purchases;
}

// The base is built before the members, so the load uses the data_dir parameter; file_ does not
// exist yet at that point.
LocalStore::LocalStore(MainThreadQueue& queue, std::filesystem::path data_dir,
                       std::map<std::string, std::string> price_texts)
    : Store(LoadOpenPurchases(data_dir / kOpenPurchasesFileName)),
      queue_(queue),
      file_(data_dir / kOpenPurchasesFileName),
      price_texts_(std::move(price_texts)) {}

void LocalStore::OnInitialiseRequested() {
  Defer([this] {
    FinishInitialise([this](Product& product) {
      product.available = true;
      auto price = price_texts_.find(product.id);
      if (price != price_texts_.end()) product.price_text = price->second;
    });
  });
}

void LocalStore::OnPurchaseRequested(const Product& product) {
  // The id is copied because the product reference may no longer be valid when the queue is
  // drained.
  Defer([this, id = product.id] {
    const std::string transaction = NewTransactionId();
    DeliverPurchase(id, transaction, "local receipt " + transaction + " for " + id);
  });
}

// The work captures a bare this, so it is posted with alive_, which goes away with the store and
// lets the queue drop it.
void LocalStore::Defer(std::function<void()> work) { queue_.Post(alive_, std::move(work)); }

void LocalStore::SaveOpenPurchases(const std::vector<OpenPurchase>& purchases) {
  // A failed write is only logged; the caller is not told.
  if (!WriteFileAtomically(file_, EncodeOpenPurchases(purchases))) {
    Log::Error("store: cannot write " + file_.string() + "; open purchases may be lost at exit");
  }
}

}  // namespace velmora
