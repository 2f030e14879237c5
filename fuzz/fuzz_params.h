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

// How a Reader spreads its ints: a byte below `cut` gives (byte % modulo) - offset, a small
// value near the edges of orders and ids; any other byte is followed by any 32 bits.
struct IntSpread {
  uint8_t cut = 200;
  int modulo = 256;
  int offset = 4;
};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size, IntSpread spread = {}) : data_(data), size_(size), spread_(spread) {}
  bool More() const { return at_ < size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int32_t Int() {
    uint8_t b = Byte();
    if (b < spread_.cut) return static_cast<int32_t>(b % spread_.modulo) - spread_.offset;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    return static_cast<int32_t>(v);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  IntSpread spread_;
};

// The value types a fuzz target puts into its parameter object; a type byte picks one of
// the target's mix, modulo the mix's length.
enum class ParamKind { Int, Long, Bool, Text, IntArray, LongArray, BoolArray, TextArray };

inline constexpr ParamKind kNumbersAndTexts[] = {ParamKind::Int,  ParamKind::Long,     ParamKind::Bool,
                                                 ParamKind::Text, ParamKind::IntArray, ParamKind::LongArray};

struct ParamMix {
  std::span<const ParamKind> kinds = kNumbersAndTexts;
  int max_values = 24;
  // Array lengths are below these.
  uint8_t int_array = 12, long_array = 6, bool_array = 6, text_array = 6;
};

// Up to `mix.max_values` values under `keys`, read from `in` (a Reader, or a target's own
// reader with another spread of ints).
template <class In>
KeyValueObject FillParams(In& in, std::span<const std::string_view> keys, const ParamMix& mix = {}) {
  KeyValueObject params;
  for (int n = 0; in.More() && n < mix.max_values; ++n) {
    std::string_view key = keys[in.Byte() % keys.size()];
    switch (mix.kinds[in.Byte() % mix.kinds.size()]) {
      case ParamKind::Int: params.PutInt(key, in.Int()); break;
      case ParamKind::Long: params.PutLong(key, static_cast<int64_t>(in.Int()) * 1000); break;
      case ParamKind::Bool: params.PutBool(key, in.Byte() & 1); break;
      case ParamKind::Text: params.PutText(key, std::string(in.Byte() % 4, 'u')); break;
      case ParamKind::IntArray: {
        std::vector<int32_t> values(in.Byte() % mix.int_array);
        for (int32_t& v : values) v = in.Int();
        params.PutIntArray(key, std::move(values));
        break;
      }
      case ParamKind::LongArray: {
        std::vector<int64_t> values(in.Byte() % mix.long_array);
        for (int64_t& v : values) v = in.Int();
        params.PutLongArray(key, std::move(values));
        break;
      }
      case ParamKind::BoolArray: {
        std::vector<bool> values(in.Byte() % mix.bool_array);
        for (size_t i = 0; i < values.size(); ++i) values[i] = in.Byte() & 1;
        params.PutBoolArray(key, std::move(values));
        break;
      }
      case ParamKind::TextArray: {
        std::vector<std::string> values(in.Byte() % mix.text_array);
        for (std::string& v : values) v = std::string(in.Byte() % 3, 'i');
        params.PutTextArray(key, std::move(values));
        break;
      }
    }
  }
  return params;
}

}  // namespace velmora::fuzz
