// One UI frame of a busy table screen: 2,000 widgets, 1,000 of them tweening at once,
// either by code tweens or by tween tracks; and the cost of re-targeting 1,000 running
// tweens in one frame (each new tween takes over from the running one).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_track.h"
#include "platform/widgets/widget.h"

namespace velmora {
namespace {

constexpr int kWidgets = 2000;
constexpr int kTweening = 1000;
constexpr double kFrame = 1.0 / 60;

std::vector<SceneObject*> BuildScreen(Runtime& rt) {
  std::vector<SceneObject*> rows;
  for (int i = 0; i < 50; ++i) rows.push_back(rt.CreateObject("Row" + std::to_string(i)));
  std::vector<SceneObject*> widgets;
  for (int i = 0; i < kWidgets; ++i) {
    SceneObject* o = rt.CreateObject("Widget" + std::to_string(i), rows[i % rows.size()]);
    o->AddComponent<Widget>();
    widgets.push_back(o);
  }
  return widgets;
}

void StartCodeTween(SceneObject* o, int i) {
  TweenOptions endless{.repeat = Repeat::PingPong, .space = Space::Local};
  switch (i % 3) {
    case 0: Tweens::SlideTo(o, {float(i % 640), float(i % 960), 0}, 0.5 + (i % 7) * 0.1, endless); break;
    case 1: Tweens::ZoomTo(o, 1.2f, 0.3 + (i % 5) * 0.1, endless); break;
    default: Tweens::Fade(o, 0.2f, 0.4 + (i % 3) * 0.1, endless); break;
  }
}

// The same screen without tweens: what the runtime itself costs per frame.
void BM_FrameWidgetsOnly(benchmark::State& state) {
  Runtime rt;
  BuildScreen(rt);
  rt.RunFrame(kFrame);
  for (auto _ : state) rt.RunFrame(kFrame);
}
BENCHMARK(BM_FrameWidgetsOnly)->Unit(benchmark::kMicrosecond);

void BM_FrameWithCodeTweens(benchmark::State& state) {
  Runtime rt;
  std::vector<SceneObject*> widgets = BuildScreen(rt);
  for (int i = 0; i < kTweening; ++i) StartCodeTween(widgets[i], i);
  rt.RunFrame(kFrame);
  for (auto _ : state) rt.RunFrame(kFrame);
  state.counters["tweens"] = static_cast<double>(Tweens::Count());
}
BENCHMARK(BM_FrameWithCodeTweens)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTweenTracks(benchmark::State& state) {
  Runtime rt;
  std::vector<SceneObject*> widgets = BuildScreen(rt);
  for (int i = 0; i < kTweening; ++i) {
    SceneObject* o = widgets[i];
    TweenTrack* track = nullptr;
    switch (i % 3) {
      case 0: track = o->AddComponent<PositionTrack>(Vec3{}, Vec3{float(i % 640), 0, 0}, 0.5); break;
      case 1: track = o->AddComponent<ScaleTrack>(Vec3{0, 0, 1}, Vec3::One(), 0.3); break;
      default: track = o->AddComponent<OpacityTrack>(0.0f, 1.0f, 0.4); break;
    }
    track->SetRepeat(Repeat::PingPong);
  }
  rt.RunFrame(kFrame);
  for (auto _ : state) rt.RunFrame(kFrame);
}
BENCHMARK(BM_FrameWithTweenTracks)->Unit(benchmark::kMicrosecond);

// The screens move every card again while the earlier moves run.
void BM_RetargetRunningTweens(benchmark::State& state) {
  Runtime rt;
  std::vector<SceneObject*> widgets = BuildScreen(rt);
  for (int i = 0; i < kTweening; ++i) Tweens::SlideTo(widgets[i], {1, 1, 0}, 10);
  rt.RunFrame(kFrame);
  float x = 0;
  for (auto _ : state) {
    x += 1;
    for (int i = 0; i < kTweening; ++i) Tweens::SlideTo(widgets[i], {x, 0, 0}, 10);
    rt.RunFrame(kFrame);
  }
  state.counters["tweens"] = static_cast<double>(Tweens::Count());
}
BENCHMARK(BM_RetargetRunningTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
