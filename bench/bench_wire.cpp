// Encode and decode of a typical table message, ours against MessagePack's C++ library
// carrying the same message. Items per second are messages per second.
//
// MessagePack is measured two ways: decoding to its own dynamic object (zone-allocated, the
// strings left pointing into the buffer), and decoding on into plain structs, which is what
// a program reading the fields would do. Ours always decodes into KeyValueObjects.

#include <benchmark/benchmark.h>

#include <msgpack.hpp>

#include "platform/gameclient/wire.h"

namespace velmora {
namespace {

struct Player {
  int32_t Order = 0;
  std::string IdUser;
  bool PlayerState = false;
  MSGPACK_DEFINE_MAP(Order, IdUser, PlayerState);
};

struct Table {
  int32_t OrderPlayer = 0;
  std::vector<int32_t> IdCard;
  std::vector<Player> Players;
  int64_t Money = 0;
  std::string GameState;
  MSGPACK_DEFINE_MAP(OrderPlayer, IdCard, Players, Money, GameState);
};

Table MakeTable() {
  Table t;
  t.OrderPlayer = 2;
  t.IdCard = {0, 5, 12, 13, 25, 26, 38, 39, 40, 44, 47, 50, 51};
  for (int i = 0; i < 4; ++i) {
    t.Players.push_back(Player{i, "player_" + std::to_string(1000 + i), i % 2 == 0});
  }
  t.Money = 12'500'000'000;
  t.GameState = "Started";
  return t;
}

KeyValueObject MakeObject(const Table& t) {
  KeyValueObject o;
  o.PutInt("OrderPlayer", t.OrderPlayer);
  o.PutIntArray("IdCard", t.IdCard);
  std::vector<KeyValueObjectPtr> players;
  for (const Player& p : t.Players) {
    auto player = KeyValueObject::Create();
    player->PutInt("Order", p.Order);
    player->PutText("IdUser", p.IdUser);
    player->PutBool("PlayerState", p.PlayerState);
    players.push_back(player);
  }
  o.PutObjectArray("Players", std::move(players));
  o.PutLong("Money", t.Money);
  o.PutText("GameState", t.GameState);
  return o;
}

void Ours_Encode(benchmark::State& state) {
  const KeyValueObject message = MakeObject(MakeTable());
  std::string frame;
  for (auto _ : state) {
    frame.clear();
    wire::AppendFrame(wire::MessageKind::ExtensionResponse, message, frame);
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes"] = static_cast<double>(frame.size());
}

void Ours_Decode(benchmark::State& state) {
  std::string frame;
  wire::AppendFrame(wire::MessageKind::ExtensionResponse, MakeObject(MakeTable()), frame);
  std::string_view payload = std::string_view(frame).substr(wire::kHeaderBytes);
  for (auto _ : state) {
    wire::Message message;
    wire::DecodePayload(payload, message);
    benchmark::DoNotOptimize(message.body.GetInt("OrderPlayer"));
  }
  state.SetItemsProcessed(state.iterations());
}

void Ours_EncodeDecode(benchmark::State& state) {
  const KeyValueObject message = MakeObject(MakeTable());
  std::string frame;
  for (auto _ : state) {
    frame.clear();
    wire::AppendFrame(wire::MessageKind::ExtensionResponse, message, frame);
    wire::Message decoded;
    wire::DecodePayload(std::string_view(frame).substr(wire::kHeaderBytes), decoded);
    benchmark::DoNotOptimize(decoded.body.GetInt("OrderPlayer"));
  }
  state.SetItemsProcessed(state.iterations());
}

void MsgPack_Encode(benchmark::State& state) {
  const Table table = MakeTable();
  msgpack::sbuffer buffer;
  for (auto _ : state) {
    buffer.clear();
    msgpack::pack(buffer, table);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes"] = static_cast<double>(buffer.size());
}

void MsgPack_DecodeToObject(benchmark::State& state) {
  msgpack::sbuffer buffer;
  msgpack::pack(buffer, MakeTable());
  for (auto _ : state) {
    msgpack::object_handle handle = msgpack::unpack(buffer.data(), buffer.size());
    benchmark::DoNotOptimize(handle.get().via.map.size);
  }
  state.SetItemsProcessed(state.iterations());
}

void MsgPack_DecodeToStructs(benchmark::State& state) {
  msgpack::sbuffer buffer;
  msgpack::pack(buffer, MakeTable());
  for (auto _ : state) {
    msgpack::object_handle handle = msgpack::unpack(buffer.data(), buffer.size());
    Table table = handle.get().as<Table>();
    benchmark::DoNotOptimize(table.OrderPlayer);
  }
  state.SetItemsProcessed(state.iterations());
}

void MsgPack_EncodeDecodeToObject(benchmark::State& state) {
  const Table table = MakeTable();
  msgpack::sbuffer buffer;
  for (auto _ : state) {
    buffer.clear();
    msgpack::pack(buffer, table);
    msgpack::object_handle handle = msgpack::unpack(buffer.data(), buffer.size());
    benchmark::DoNotOptimize(handle.get().via.map.size);
  }
  state.SetItemsProcessed(state.iterations());
}

void MsgPack_EncodeDecodeToStructs(benchmark::State& state) {
  const Table table = MakeTable();
  msgpack::sbuffer buffer;
  for (auto _ : state) {
    buffer.clear();
    msgpack::pack(buffer, table);
    msgpack::object_handle handle = msgpack::unpack(buffer.data(), buffer.size());
    Table decoded = handle.get().as<Table>();
    benchmark::DoNotOptimize(decoded.OrderPlayer);
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(Ours_Encode);
BENCHMARK(MsgPack_Encode);
BENCHMARK(Ours_Decode);
BENCHMARK(MsgPack_DecodeToObject);
BENCHMARK(MsgPack_DecodeToStructs);
BENCHMARK(Ours_EncodeDecode);
BENCHMARK(MsgPack_EncodeDecodeToObject);
BENCHMARK(MsgPack_EncodeDecodeToStructs);

}  // namespace
}  // namespace velmora
