// Canvas UI costs that a frame pays: a grid layout, the late-phase update when nothing
// changed (the walk every canvas does each frame), tag parsing and a text mesh rebuild.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/cell_grid.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rich_text.h"
#include "platform/canvas/text.h"
#include "platform/runtime/runtime.h"

namespace velmora::canvas {
namespace {

RectArea* AddBox(Runtime& rt, SceneObject* parent, const std::string& name, Vec2 size) {
  RectArea* area = rt.CreateObject(name, parent)->AddComponent<RectArea>();
  area->SetSize(size);
  return area;
}

void BM_GridLayout(benchmark::State& state) {
  Runtime rt;
  Canvas* canvas = rt.CreateObject("Canvas")->AddComponent<Canvas>();
  RectArea* area = AddBox(rt, &canvas->Object(), "Grid", {600, 900});
  CellGrid* grid = area->Object().AddComponent<CellGrid>();
  grid->SetCellSize({60, 60});
  // The boxes start at 10 x 10 while the grid's cells are 60 x 60. At 256 cells they need 921,600
  // square units, more than the area's 540,000, so the largest run doesn't fit inside it.
  for (int64_t i = 0; i < state.range(0); ++i) AddBox(rt, &area->Object(), "Cell" + std::to_string(i), {10, 10});
  for (auto _ : state) {
    // Marked again in each iteration, so that LayoutNow has a layout to do.
    grid->MarkDirty();
    grid->LayoutNow();
  }
  // Items are cells, so the rate can be compared across grid sizes.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GridLayout)->Arg(16)->Arg(64)->Arg(256);

void BM_CanvasUpdateNothingChanged(benchmark::State& state) {
  Runtime rt;
  Canvas* canvas = rt.CreateObject("Canvas")->AddComponent<Canvas>();
  for (int64_t i = 0; i < state.range(0); ++i) {
    RectArea* area = AddBox(rt, &canvas->Object(), "Image" + std::to_string(i), {40, 40});
    area->Object().AddComponent<Image>();
  }
  // Takes the first update of the newly added images out of the timed loop, which then measures
  // the unchanged walk.
  canvas->UpdateNow();
  for (auto _ : state) canvas->UpdateNow();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CanvasUpdateNothingChanged)->Arg(100)->Arg(500);

void BM_SplitTaggedText(benchmark::State& state) {
  // Mixes a named colour, a hex colour nested in bold, italics and untagged text.
  const std::string line =
      "<color=yellow>Minh</color> thắng <b><color=#FFA500>125.000</color></b> chip tại bàn <i>Tiến lên</i> số 12";
  for (auto _ : state) benchmark::DoNotOptimize(SplitTaggedText(line));
  // size() counts UTF-8 bytes, so an accented letter weighs more than one.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_SplitTaggedText);

void BM_TextMeshRebuild(benchmark::State& state) {
  Runtime rt;
  Canvas* canvas = rt.CreateObject("Canvas")->AddComponent<Canvas>();
  RectArea* area = AddBox(rt, &canvas->Object(), "Label", {600, 200});
  Text* text = area->Object().AddComponent<Text>();
  std::string content;
  // Ten lines, each with one coloured number between untagged text.
  for (int i = 0; i < 10; ++i) content += "Ván <color=red>" + std::to_string(i) + "</color>: mười chín người\n";
  text->SetContent(content);
  for (auto _ : state) {
    // The content stays the same, so this mark is what calls for a new mesh.
    text->MarkDirty();
    text->RebuildNow();
  }
  // Read after timing, from the last rebuild; constant content makes it stand for the others.
  state.counters["vertices"] = static_cast<double>(text->Mesh().size());
}
BENCHMARK(BM_TextMeshRebuild);

}  // namespace
}  // namespace velmora::canvas
