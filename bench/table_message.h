#pragma once
// The table message the wire benchmark sends, as plain structs: what MessagePack encodes
// from and decodes into, and what our side's KeyValueObject must read back as.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::bench {

struct TablePlayer {
  int32_t Order = 0;
  std::string IdUser;
  bool PlayerState = false;
  friend bool operator==(const TablePlayer&, const TablePlayer&) = default;
};

struct TableMessage {
  int32_t OrderPlayer = 0;
  std::vector<int32_t> IdCard;
  std::vector<TablePlayer> Players;
  int64_t Money = 0;
  std::string GameState;
  friend bool operator==(const TableMessage&, const TableMessage&) = default;
};

// MessagePack's C++ library over the same message, kept in its own source file so that
// neither side is inlined into the benchmark loop while the other is not. Encodings return
// the bytes, valid until the next encoding.
class MsgPackTable {
 public:
  MsgPackTable();
  ~MsgPackTable();

  // As the library's documentation has it: the map adaptor over the structs, packing into
  // its sbuffer and converting from a freshly unpacked object handle.
  std::string_view EncodeIdiomatic(const TableMessage& message);
  bool DecodeIdiomatic(std::string_view bytes, TableMessage& out);

  // Tuned by hand: the packer called field by field, and decoding from an unpacked object
  // held in a zone reused from message to message, its keys matched by a linear scan.
  std::string_view EncodeTuned(const TableMessage& message);
  bool DecodeTuned(std::string_view bytes, TableMessage& out);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace velmora::bench
