// The wire codec against MessagePack's C++ library on a table message: ours encodes a
// KeyValueObject and decodes into one, then reads every field back through its getters;
// MessagePack encodes the same message from plain structs and decodes into them, both as
// its documentation has it and tuned by hand (table_message.h). Every decode is checked
// against what was sent. Items per second are messages per second.
//
// By default each benchmark runs 10 repetitions, interleaved at random with the others, and
// the ratios printed at the end compare medians of real and of CPU time. Flags given on the
// command line win.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/table_message.h"
#include "platform/gameclient/wire.h"

namespace velmora {
namespace {

using bench::MsgPackTable;
using bench::TableMessage;
using bench::TablePlayer;

TableMessage MakeTableMessage() {
  TableMessage t;
  t.OrderPlayer = 2;
  t.IdCard = {0, 5, 12, 13, 25, 26, 38, 39, 40, 44, 47, 50, 51};
  // One name past the 15 bytes a std::string holds without allocating.
  const char* names[] = {"an_nguyen", "Trần Thị Bảo Ngọc", "minhtuan88", "phuong.le"};
  for (int i = 0; i < 4; ++i) t.Players.push_back(TablePlayer{i, names[i], i % 2 == 0});
  t.Money = 12'500'000'000;
  t.GameState = "Started";
  return t;
}

KeyValueObject MakeObject(const TableMessage& t) {
  KeyValueObject o;
  o.PutInt("OrderPlayer", t.OrderPlayer);
  o.PutIntArray("IdCard", t.IdCard);
  std::vector<KeyValueObjectPtr> players;
  for (const TablePlayer& p : t.Players) {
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

// Every field read the way a table reads it, and compared with what was sent.
bool ReadsBack(const KeyValueObject& o, const TableMessage& sent) {
  if (o.GetInt("OrderPlayer") != sent.OrderPlayer || o.GetIntArray("IdCard") != sent.IdCard) {
    return false;
  }
  const auto& players = o.GetObjectArray("Players");
  if (players.size() != sent.Players.size()) return false;
  for (size_t i = 0; i < players.size(); ++i) {
    const KeyValueObject& p = *players[i];
    const TablePlayer& s = sent.Players[i];
    if (p.GetInt("Order") != s.Order || p.GetText("IdUser") != s.IdUser ||
        p.GetBool("PlayerState") != s.PlayerState) {
      return false;
    }
  }
  return o.GetLong("Money") == sent.Money && o.GetText("GameState") == sent.GameState;
}

// One encode or decode per call, not inlined, so that callgrind can count each:
//   valgrind --tool=callgrind build/release/bench/bench_wire --benchmark_filter=... then
//   callgrind_annotate --inclusive=yes, instructions divided by the calls.
[[gnu::noinline]] bool OursEncode(const KeyValueObject& message, std::string& frame) {
  frame.clear();
  return wire::AppendFrame(wire::MessageKind::ExtensionResponse, message, frame) ==
         wire::WireError::None;
}

[[gnu::noinline]] bool OursDecode(std::string_view frame, const TableMessage& sent) {
  wire::Message decoded;
  return wire::DecodePayload(frame.substr(wire::kHeaderBytes), decoded) ==
             wire::WireError::None &&
         ReadsBack(decoded.body, sent);
}

[[gnu::noinline]] bool MsgPackDecode(MsgPackTable& msgpack, bool tuned, std::string_view bytes,
                                     const TableMessage& sent) {
  TableMessage decoded;
  bool ok = tuned ? msgpack.DecodeTuned(bytes, decoded) : msgpack.DecodeIdiomatic(bytes, decoded);
  return ok && decoded == sent;
}

[[gnu::noinline]] std::string_view MsgPackEncode(MsgPackTable& msgpack, bool tuned, const TableMessage& message) {
  return tuned ? msgpack.EncodeTuned(message) : msgpack.EncodeIdiomatic(message);
}

void Fail(benchmark::State& state) { state.SkipWithError("decoded values differ from the sent ones"); }

void EncodeOurs(benchmark::State& state) {
  const KeyValueObject message = MakeObject(MakeTableMessage());
  std::string frame;
  for (auto _ : state) {
    if (!OursEncode(message, frame)) return Fail(state);
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes"] = static_cast<double>(frame.size());
}

void DecodeOurs(benchmark::State& state) {
  const TableMessage sent = MakeTableMessage();
  std::string frame;
  OursEncode(MakeObject(sent), frame);
  for (auto _ : state) {
    if (!OursDecode(frame, sent)) return Fail(state);
  }
  state.SetItemsProcessed(state.iterations());
}

void EncodeDecodeOurs(benchmark::State& state) {
  const TableMessage sent = MakeTableMessage();
  const KeyValueObject message = MakeObject(sent);
  std::string frame;
  for (auto _ : state) {
    if (!OursEncode(message, frame) || !OursDecode(frame, sent)) return Fail(state);
  }
  state.SetItemsProcessed(state.iterations());
}

template <bool kTuned>
void EncodeMsgPack(benchmark::State& state) {
  const TableMessage message = MakeTableMessage();
  MsgPackTable msgpack;
  std::string_view bytes;
  for (auto _ : state) {
    bytes = MsgPackEncode(msgpack, kTuned, message);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

template <bool kTuned>
void DecodeMsgPack(benchmark::State& state) {
  const TableMessage sent = MakeTableMessage();
  MsgPackTable msgpack;
  const std::string bytes(MsgPackEncode(msgpack, kTuned, sent));
  for (auto _ : state) {
    if (!MsgPackDecode(msgpack, kTuned, bytes, sent)) return Fail(state);
  }
  state.SetItemsProcessed(state.iterations());
}

template <bool kTuned>
void EncodeDecodeMsgPack(benchmark::State& state) {
  const TableMessage sent = MakeTableMessage();
  MsgPackTable msgpack;
  for (auto _ : state) {
    std::string_view bytes = MsgPackEncode(msgpack, kTuned, sent);
    if (!MsgPackDecode(msgpack, kTuned, bytes, sent)) return Fail(state);
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(EncodeDecodeOurs)->Name("EncodeDecode/Ours");
BENCHMARK(EncodeDecodeMsgPack<true>)->Name("EncodeDecode/MsgPackTuned");
BENCHMARK(EncodeDecodeMsgPack<false>)->Name("EncodeDecode/MsgPackIdiomatic");
BENCHMARK(DecodeOurs)->Name("Decode/Ours");
BENCHMARK(DecodeMsgPack<true>)->Name("Decode/MsgPackTuned");
BENCHMARK(DecodeMsgPack<false>)->Name("Decode/MsgPackIdiomatic");
BENCHMARK(EncodeOurs)->Name("Encode/Ours");
BENCHMARK(EncodeMsgPack<true>)->Name("Encode/MsgPackTuned");
BENCHMARK(EncodeMsgPack<false>)->Name("Encode/MsgPackIdiomatic");

// The console output, plus each benchmark's median real and CPU time for the ratios. On a
// busy machine the real time includes waits for a core, so the CPU time is the steadier.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      Times& times = times_[run.run_name.function_name];
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") {
          times.median = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
      } else {
        times.real.push_back(run.GetAdjustedRealTime());
        times.cpu.push_back(run.GetAdjustedCPUTime());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() {
    std::printf("\nMedians (ns), ours against MessagePack tuned and idiomatic:\n");
    for (const char* what : {"EncodeDecode", "Decode", "Encode"}) {
      Median ours = MedianOf(std::string(what) + "/Ours");
      Median tuned = MedianOf(std::string(what) + "/MsgPackTuned");
      Median idiomatic = MedianOf(std::string(what) + "/MsgPackIdiomatic");
      if (ours.real <= 0 || tuned.real <= 0 || idiomatic.real <= 0) continue;
      std::printf("  %-12s real %6.0f / %6.0f / %6.0f  ratio %.2fx, %.2fx;  "
                  "cpu %6.0f / %6.0f / %6.0f  ratio %.2fx, %.2fx\n",
                  what, ours.real, tuned.real, idiomatic.real, ours.real / tuned.real,
                  ours.real / idiomatic.real, ours.cpu, tuned.cpu, idiomatic.cpu,
                  ours.cpu / tuned.cpu, ours.cpu / idiomatic.cpu);
    }
  }

 private:
  struct Median {
    double real = 0;
    double cpu = 0;
  };
  struct Times {
    Median median;
    std::vector<double> real;
    std::vector<double> cpu;
  };

  static double MedianOf(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  }

  Median MedianOf(const std::string& name) {
    auto it = times_.find(name);
    if (it == times_.end()) return {};
    Times& t = it->second;
    if (t.median.real > 0 || t.real.empty()) return t.median;
    return {MedianOf(t.real), MedianOf(t.cpu)};
  }

  std::map<std::string, Times> times_;
};

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  // Defaults first, so that the same flags given on the command line override them.
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=10";
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  char aggregates[] = "--benchmark_display_aggregates_only=true";
  args.insert(args.begin() + 1, {repetitions, interleave, aggregates});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  velmora::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
