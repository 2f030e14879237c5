// MessagePack's side of the wire benchmark; see table_message.h.

#include <msgpack.hpp>

#include <limits>

#include "bench/table_message.h"

using velmora::bench::TableMessage;
using velmora::bench::TablePlayer;

// The map adaptor MSGPACK_DEFINE_MAP would generate, declared outside the structs so that
// they stay free of the library.
namespace msgpack {
// The specialisations below must sit in the versioned namespace where the library declares its
// primary templates, and this macro opens it.
MSGPACK_API_VERSION_NAMESPACE(MSGPACK_DEFAULT_API_NS) {
namespace adaptor {

template <>
struct convert<TablePlayer> {
  const msgpack::object& operator()(const msgpack::object& o, TablePlayer& v) const {
    // The map adaptor holds references to the fields, so unpacking writes straight into v. A key
    // missing from the map leaves its field as it was; a wrong type throws, which DecodeIdiomatic
    // catches.
    type::make_define_map("Order", v.Order, "IdUser", v.IdUser, "PlayerState", v.PlayerState)
        .msgpack_unpack(o);
    return o;
  }
};
template <>
struct pack<TablePlayer> {
  template <typename Stream>
  packer<Stream>& operator()(packer<Stream>& o, const TablePlayer& v) const {
    // The key names have to match those in convert<TablePlayer>: a name found on one side only
    // would leave its field at the default after decoding.
    type::make_define_map("Order", v.Order, "IdUser", v.IdUser, "PlayerState", v.PlayerState)
        .msgpack_pack(o);
    return o;
  }
};
template <>
struct convert<TableMessage> {
  const msgpack::object& operator()(const msgpack::object& o, TableMessage& v) const {
    type::make_define_map("OrderPlayer", v.OrderPlayer, "IdCard", v.IdCard, "Players", v.Players,
                          "Money", v.Money, "GameState", v.GameState)
        .msgpack_unpack(o);
    return o;
  }
};
template <>
struct pack<TableMessage> {
  template <typename Stream>
  packer<Stream>& operator()(packer<Stream>& o, const TableMessage& v) const {
    type::make_define_map("OrderPlayer", v.OrderPlayer, "IdCard", v.IdCard, "Players", v.Players,
                          "Money", v.Money, "GameState", v.GameState)
        .msgpack_pack(o);
    return o;
  }
};

}  // namespace adaptor
}  // MSGPACK_API_VERSION_NAMESPACE
}  // namespace msgpack

namespace velmora::bench {
namespace {

using Packer = msgpack::packer<msgpack::sbuffer>;

// A string goes out as a length header followed by its bytes, and both calls must give the same
// length, counted in bytes rather than characters. "OrderPlayer" has 11 bytes, so it takes one
// header byte plus 11.
void PackText(Packer& pk, std::string_view text) {
  pk.pack_str(static_cast<uint32_t>(text.size()));
  pk.pack_str_body(text.data(), static_cast<uint32_t>(text.size()));
}

// Copies nothing: out borrows the object's characters and lasts only as long as the storage behind
// o.
bool ReadText(const msgpack::object& o, std::string_view& out) {
  if (o.type != msgpack::type::STR) return false;
  out = std::string_view(o.via.str.ptr, o.via.str.size);
  return true;
}

bool ReadText(const msgpack::object& o, std::string& out) {
  std::string_view view;
  if (!ReadText(o, view)) return false;
  out.assign(view);
  return true;
}

// The integer checks the library's own conversion makes: the type, then the range.
template <typename T>
bool ReadInt(const msgpack::object& o, T& out) {
  if (o.type == msgpack::type::POSITIVE_INTEGER) {
    // Non-negative values arrive in u64 even when packed from a signed type, so only the upper
    // bound needs a check. For int32_t the limit is 2,147,483,647: a value of 12,500,000,000 is
    // refused there but fits an int64_t.
    if (o.via.u64 > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(o.via.u64);
    return true;
  }
  if (o.type == msgpack::type::NEGATIVE_INTEGER) {
    if (o.via.i64 < static_cast<int64_t>(std::numeric_limits<T>::min())) return false;
    out = static_cast<T>(o.via.i64);
    return true;
  }
  return false;
}

bool ReadBool(const msgpack::object& o, bool& out) {
  if (o.type != msgpack::type::BOOLEAN) return false;
  out = o.via.boolean;
  return true;
}

// Keys may come in any order and unknown ones are skipped. A missing key leaves its field
// untouched, so the caller passes a fresh out to get defaults; after a false return out may be
// partly filled.
bool ReadPlayer(const msgpack::object& o, TablePlayer& out) {
  if (o.type != msgpack::type::MAP) return false;
  for (const msgpack::object_kv& kv : o.via.map) {
    std::string_view key;
    if (!ReadText(kv.key, key)) return false;
    bool ok = true;
    if (key == "Order") {
      ok = ReadInt(kv.val, out.Order);
    } else if (key == "IdUser") {
      ok = ReadText(kv.val, out.IdUser);
    } else if (key == "PlayerState") {
      ok = ReadBool(kv.val, out.PlayerState);
    }
    if (!ok) return false;
  }
  return true;
}

bool ReadMessage(const msgpack::object& o, TableMessage& out) {
  if (o.type != msgpack::type::MAP) return false;
  for (const msgpack::object_kv& kv : o.via.map) {
    std::string_view key;
    if (!ReadText(kv.key, key)) return false;
    const msgpack::object& value = kv.val;
    bool ok = true;
    if (key == "OrderPlayer") {
      ok = ReadInt(value, out.OrderPlayer);
    } else if (key == "IdCard") {
      if (value.type != msgpack::type::ARRAY) return false;
      // Sized first so that each element is read in place; the loop stops at the first element
      // that fails.
      out.IdCard.resize(value.via.array.size);
      for (uint32_t i = 0; ok && i < value.via.array.size; ++i) {
        ok = ReadInt(value.via.array.ptr[i], out.IdCard[i]);
      }
    } else if (key == "Players") {
      if (value.type != msgpack::type::ARRAY) return false;
      out.Players.resize(value.via.array.size);
      for (uint32_t i = 0; ok && i < value.via.array.size; ++i) {
        ok = ReadPlayer(value.via.array.ptr[i], out.Players[i]);
      }
    } else if (key == "Money") {
      ok = ReadInt(value, out.Money);
    } else if (key == "GameState") {
      ok = ReadText(value, out.GameState);
    }
    if (!ok) return false;
  }
  return true;
}

}  // namespace

// Both encoders share the buffer, so a view returned by one is overwritten by the next call of
// either. The zone serves DecodeTuned alone.
struct MsgPackTable::State {
  msgpack::sbuffer buffer;
  msgpack::zone zone;
};

MsgPackTable::MsgPackTable() : state_(std::make_unique<State>()) {}
// Defaulted here rather than in the header because unique_ptr needs the complete State to delete
// it.
MsgPackTable::~MsgPackTable() = default;

std::string_view MsgPackTable::EncodeIdiomatic(const TableMessage& message) {
  state_->buffer.clear();
  msgpack::pack(state_->buffer, message);
  return std::string_view(state_->buffer.data(), state_->buffer.size());
}

bool MsgPackTable::DecodeIdiomatic(std::string_view bytes, TableMessage& out) {
  try {
    // The handle owns the unpacked objects and must outlive the conversion. Malformed input and
    // mismatched types both surface as exceptions and become a false return.
    msgpack::object_handle handle = msgpack::unpack(bytes.data(), bytes.size());
    handle.get().convert(out);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string_view MsgPackTable::EncodeTuned(const TableMessage& message) {
  state_->buffer.clear();
  Packer pk(state_->buffer);
  // The count must equal the key and value pairs written below, as must the 3 for each player;
  // otherwise a reader would take later items for the wrong keys.
  pk.pack_map(5);
  PackText(pk, "OrderPlayer");
  pk.pack_int32(message.OrderPlayer);
  PackText(pk, "IdCard");
  pk.pack_array(static_cast<uint32_t>(message.IdCard.size()));
  for (int32_t card : message.IdCard) pk.pack_int32(card);
  PackText(pk, "Players");
  pk.pack_array(static_cast<uint32_t>(message.Players.size()));
  for (const TablePlayer& player : message.Players) {
    pk.pack_map(3);
    PackText(pk, "Order");
    pk.pack_int32(player.Order);
    PackText(pk, "IdUser");
    PackText(pk, player.IdUser);
    PackText(pk, "PlayerState");
    if (player.PlayerState) {
      pk.pack_true();
    } else {
      pk.pack_false();
    }
  }
  PackText(pk, "Money");
  // The packer picks the shortest form that holds the value: 12,500,000,000 exceeds 32 bits and
  // takes nine bytes, while an OrderPlayer of 2 takes one.
  pk.pack_int64(message.Money);
  PackText(pk, "GameState");
  PackText(pk, message.GameState);
  return std::string_view(state_->buffer.data(), state_->buffer.size());
}

bool MsgPackTable::DecodeTuned(std::string_view bytes, TableMessage& out) {
  try {
    // Clearing ends the life of the previous message's objects, so nothing decoded may still point
    // into the zone; ReadMessage copies its strings out for that reason.
    state_->zone.clear();
    std::size_t offset = 0;
    msgpack::object root = msgpack::unpack(state_->zone, bytes.data(), bytes.size(), offset);
    // unpack moves offset past the object it read, so bytes left over after it make the decode
    // fail.
    return offset == bytes.size() && ReadMessage(root, out);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace velmora::bench
