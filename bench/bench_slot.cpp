// Slot machine figures: spins evaluated per second on one core (deck draw by the Mersenne
// Twister plus the line evaluation), with 9 and with all 25 lines of the lobby's machine,
// and the return to player of a long simulation printed beside them.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "minigames/slot_rules.h"

namespace velmora::RV {
namespace {

SlotRules StandardMachine(int lines) {
  SlotRules rules;
  FillStandardMachine(rules);
  if (!rules.Load().empty()) std::abort();
  rules.BetSet(0);
  rules.LineSet(lines);
  rules.gameResult.RealBet = 1;
  return rules;
}

void BM_SlotSpin(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  SlotRules rules = StandardMachine(lines);
  double won = 0;
  int64_t free_spins = 0;
  for (auto _ : state) {
    rules.GetDeck(nullptr, nullptr);
    const GameResult& result = rules.CheckSpinWin(rules.Deck(), rules.gameResult);
    won += result.SpinWin;
    free_spins += result.NewFreeSpinCount;
    rules.gameResult.FreeSpinTotalCount = rules.gameResult.FreeSpinCount = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["line_rtp_%"] = 100.0 * won / (static_cast<double>(state.iterations()) * lines);
  state.counters["free_spins_per_100"] = 100.0 * static_cast<double>(free_spins) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SlotSpin)->Arg(9)->Arg(25);

// Two million paid spins on all lines, free spins played out: the whole machine's return.
void BM_SlotReturnToPlayer(benchmark::State& state) {
  for (auto _ : state) {
    SlotRules rules = StandardMachine(25);
    double staked = 0;
    double won = 0;
    constexpr int kPaidSpins = 2'000'000;
    for (int paid = 0; paid < kPaidSpins; ++paid) {
      staked += rules.Line;
      int pending = 1;
      while (pending > 0) {
        --pending;
        rules.GetDeck(nullptr, nullptr);
        const GameResult& result = rules.CheckSpinWin(rules.Deck(), rules.gameResult);
        won += result.SpinWin;
        pending += result.NewFreeSpinCount;
        rules.gameResult.FreeSpinTotalCount = rules.gameResult.FreeSpinCount = 0;
      }
    }
    state.counters["rtp_%"] = 100.0 * won / staked;
    std::printf("return to player over %d paid spins on 25 lines: %.2f%%\n", kPaidSpins, 100.0 * won / staked);
  }
}
BENCHMARK(BM_SlotReturnToPlayer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora::RV
