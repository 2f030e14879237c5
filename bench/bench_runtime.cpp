// One frame of a scene the size of a busy table: 2,000 objects, 1,000 stepping components,
// 500 waiting routines and 200 repeating timers.
#include <benchmark/benchmark.h>

#include "platform/runtime/runtime.h"

namespace velmora {
namespace {

struct Stepper : Component {
  float value = 0;
  void OnFrame() override { value += static_cast<float>(Time::Delta()); }
};

struct Ticker : Component {
  int ticks = 0;
  void Tick() { ++ticks; }
  const MethodTable* Methods() const override {
    static const MethodTable table = MethodTable(Component::Methods()).Add("Tick", &Ticker::Tick);
    return &table;
  }
};

Routine Waiter() {
  for (;;) co_await Seconds(0.5);
}

void BM_BusyTableFrame(benchmark::State& state) {
  Runtime rt;
  std::vector<SceneObject*> roots;
  for (int i = 0; i < 100; ++i) roots.push_back(rt.CreateObject("Seat" + std::to_string(i)));
  for (int i = 0; i < 1900; ++i) {
    SceneObject* o = rt.CreateObject("Card" + std::to_string(i), roots[i % 100]);
    if (i < 1000) o->AddComponent<Stepper>();
    if (i < 500) o->AddComponent<Component>()->StartRoutine(Waiter());
    if (i < 200) o->AddComponent<Ticker>()->CallRepeating("Tick", 0.1, 0.1);
  }
  rt.RunFrame(1.0 / 60);
  for (auto _ : state) rt.RunFrame(1.0 / 60);
  state.counters["objects"] = static_cast<double>(rt.ObjectCount());
  state.counters["per_object_ns"] = benchmark::Counter(
      2000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BusyTableFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
