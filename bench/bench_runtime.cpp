// One frame of a scene the size of a busy table: 2,000 objects, 1,000 stepping components,
// 500 waiting routines and 200 repeating timers. Then the cost of building and tearing
// down scenes of 2,000, 20,000 and 200,000 objects, per object, so the scaling shows.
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

// A scene shaped like the busy table, scaled: one root per 20 objects, half the objects
// stepping, a quarter with a routine, a tenth with a repeating call.
std::vector<SceneObject*> BuildScene(Runtime& rt, int objects) {
  std::vector<SceneObject*> all;
  all.reserve(objects);
  SceneObject* root = nullptr;
  for (int i = 0; i < objects; ++i) {
    if (i % 20 == 0) {
      root = rt.CreateObject("Seat");
      all.push_back(root);
      continue;
    }
    SceneObject* o = rt.CreateObject("Card", root);
    if (i % 2 == 0) o->AddComponent<Stepper>();
    if (i % 4 == 1) o->AddComponent<Component>()->StartRoutine(Waiter());
    if (i % 10 == 3) o->AddComponent<Ticker>()->CallRepeating("Tick", 0.1, 0.1);
    all.push_back(o);
  }
  return all;
}

void PerObject(benchmark::State& state, int64_t objects) {
  state.counters["per_object_ns"] = benchmark::Counter(
      static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CreateScene(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      Runtime rt;
      state.ResumeTiming();
      BuildScene(rt, objects);
      rt.RunFrame(1.0 / 60);  // wakes done, starts run
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  PerObject(state, objects);
}

// Destroys every tenth card (its own components' routines and calls with it) and runs the
// frame that frees them; the cost is per destroyed object.
void BM_DestroyTenth(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      Runtime rt;
      std::vector<SceneObject*> all = BuildScene(rt, objects);
      rt.RunFrame(1.0 / 60);
      state.ResumeTiming();
      for (int i = 1; i < objects; i += 10) rt.Destroy(all[i]);
      rt.RunFrame(1.0 / 60);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  PerObject(state, objects / 10);
}

// A whole-scene teardown: every root marked, every destroy call run, the memory freed. A
// scene load does the same after its frame; Shutdown does it alone.
void BM_TeardownScene(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      Runtime rt;
      BuildScene(rt, objects);
      rt.RunFrame(1.0 / 60);
      state.ResumeTiming();
      rt.Shutdown();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  PerObject(state, objects);
}

BENCHMARK(BM_CreateScene)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyTenth)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TeardownScene)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
namespace velmora {
namespace {
void BM_SceneFrame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  Runtime rt;
  BuildScene(rt, objects);
  rt.RunFrame(1.0 / 60);
  for (auto _ : state) rt.RunFrame(1.0 / 60);
  PerObject(state, objects);
}
BENCHMARK(BM_SceneFrame)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
}
}
