// The Mậu Binh evaluator: one five-card chi to its comparison key, and one board (three
// chi, the mis-set check, the special-hand check) against another, on random deals.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include "tables/maubinh/maubinh_rules.h"

namespace velmora {
namespace {

constexpr std::size_t kPool = std::size_t{1} << 20;

// Random deals: each fills four 13-card boards from one shuffled 52-card set.
std::vector<MauBinhBoard> RandomBoards(std::size_t count) {
  std::mt19937_64 rng(2026);
  std::array<int, 52> ids;
  std::iota(ids.begin(), ids.end(), 0);
  std::vector<MauBinhBoard> boards(count);
  for (std::size_t b = 0; b < count; ++b) {
    if (b % 4 == 0) std::shuffle(ids.begin(), ids.end(), rng);
    for (int k = 0; k < 13; ++k) boards[b][static_cast<std::size_t>(k)] = MauBinhCardOfId(ids[(b % 4) * 13 + k]);
  }
  return boards;
}

void BM_ChiKey(benchmark::State& state) {
  // Random five-card chi, each of five distinct cards, visited in pool order.
  std::vector<MauBinhBoard> boards = RandomBoards(kPool / 2);
  std::vector<MauBinhCard> chi;
  chi.reserve(kPool * 5);
  for (const MauBinhBoard& board : boards) {
    chi.insert(chi.end(), board.begin(), board.begin() + 5);
    chi.insert(chi.end(), board.begin() + 5, board.begin() + 10);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RulesMauBinh::KeyLimbs5(&chi[i * 5]));
    i = (i + 1) & (kPool - 1);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ChiKey)->Iterations(10'000'000);

void BM_BoardAgainstBoard(benchmark::State& state) {
  std::vector<MauBinhBoard> boards = RandomBoards(kPool / 4);
  const std::size_t mask = kPool / 4 - 1;
  std::size_t i = 0;
  for (auto _ : state) {
    const MauBinhBoardEval a = RulesMauBinh::Evaluate(boards[i]);
    const MauBinhBoardEval b = RulesMauBinh::Evaluate(boards[(i + 1) & mask]);
    benchmark::DoNotOptimize(RulesMauBinh::CompairPlayerCard(a, b));
    i = (i + 1) & mask;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_BoardAgainstBoard)->Iterations(10'000'000);

// A reveal of four seats: each board evaluated once, then the six pairs totalled.
void BM_FourSeatTotals(benchmark::State& state) {
  std::vector<MauBinhBoard> boards = RandomBoards(kPool / 4);
  const std::size_t deals = kPool / 16;
  std::size_t d = 0;
  for (auto _ : state) {
    std::array<MauBinhBoardEval, 4> eval;
    for (std::size_t s = 0; s < 4; ++s) eval[s] = RulesMauBinh::Evaluate(boards[d * 4 + s]);
    int total = 0;
    for (std::size_t a = 0; a < 4; ++a)
      for (std::size_t b = a + 1; b < 4; ++b) total += RulesMauBinh::CompairPlayerCard(eval[a], eval[b]);
    benchmark::DoNotOptimize(total);
    d = (d + 1) & (deals - 1);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_FourSeatTotals);

}  // namespace
}  // namespace velmora
