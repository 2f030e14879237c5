#pragma once
// The fuzz input of the table dispatchers: bytes read as small ints (most of the time, so
// orders and ids land near their edges) and as a typed key/value object of triples (key,
// type, value bytes) over the keys a table reads.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gameclient/key_value_object.h"

namespace velmora::fuzz {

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

// Up to 24 entries of `keys`, each an int, long, bool, text, int array or long array.
inline KeyValueObject ReadParams(Reader& in, std::span<const std::string_view> keys) {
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
