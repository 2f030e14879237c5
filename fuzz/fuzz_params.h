#pragma once
// What the dispatcher fuzz targets share: a reader over the fuzzer's bytes and the typed
// parameter object they fill from it. Triples (key, type, value bytes) fill the object;
// values are small most of the time, so orders and card ids land near their edges.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/log.h"

namespace velmora::fuzz {

inline void Check(bool ok) {
  if (!ok) std::abort();
}

// The decoders log every message they refuse; a target keeps the fuzzer's output readable.
inline void SilenceLog() {
  static const bool silenced = [] {
    Log::SetSink([](LogLevel, std::string_view) {});
    return true;
  }();
  (void)silenced;
}

// Whether every value passes `valid`.
template <class Values, class Valid>
bool All(const Values& values, Valid valid) {
  return std::all_of(std::begin(values), std::end(values), valid);
}

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int32_t Int() {
    uint8_t b = Byte();
    if (b < 200) return static_cast<int32_t>(b) - 4;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    return static_cast<int32_t>(v);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Up to 24 values under `keys`: ints, longs, bools, texts, int arrays and long arrays.
inline KeyValueObject FillParams(Reader& in, std::span<const std::string_view> keys) {
  KeyValueObject params;
  for (int n = 0; in.More() && n < 24; ++n) {
    std::string_view key = keys[in.Byte() % keys.size()];
    switch (in.Byte() % 6) {
      case 0: params.PutInt(key, in.Int()); break;
      case 1: params.PutLong(key, static_cast<int64_t>(in.Int()) * 1000); break;
      case 2: params.PutBool(key, in.Byte() & 1); break;
      case 3: params.PutText(key, std::string(in.Byte() % 4, 'u')); break;
      case 4: {
        std::vector<int32_t> values(in.Byte() % 12);
        for (int32_t& v : values) v = in.Int();
        params.PutIntArray(key, std::move(values));
        break;
      }
      default: {
        std::vector<int64_t> values(in.Byte() % 6);
        for (int64_t& v : values) v = in.Int();
        params.PutLongArray(key, std::move(values));
        break;
      }
    }
  }
  return params;
}

}  // namespace velmora::fuzz
