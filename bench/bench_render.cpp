// Drawing one frame off-screen, on one core, at two frame sizes: 960 x 640 and the window's
// own 640 x 960 (FrameRenderer::kFrameWidth x kFrameHeight, where the screen fills every
// pixel). Two scenes: a seated table (four seats with avatar, name, coins and a timer bar,
// thirteen cards in the own hand face up, the others' backs, a played trick, buttons with
// captions, a chat list in a clipped scroll panel) and the busy table of bench_runtime
// (100 seats, 1,900 cards) with a sprite on every card. Goal: at most 4 ms a frame for the
// busy table at 960 x 640.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/render/font_library.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/screenshot.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

namespace velmora {
namespace {

Sprite* AddSprite(Runtime& rt, SceneObject* parent, const std::string& atlas, const std::string& name, Vec3 at,
                  int w, int h) {
  SceneObject* o = rt.CreateObject(name, parent);
  o->SetLocalPosition(at);
  Sprite* s = o->AddComponent<Sprite>();
  s->SetAtlas(atlas);
  s->SetSpriteName(name);
  s->SetSize(w, h);
  return s;
}

Label* AddLabel(Runtime& rt, SceneObject* parent, const std::string& text, Vec3 at, int size = 20) {
  SceneObject* o = rt.CreateObject("Label", parent);
  o->SetLocalPosition(at);
  Label* l = o->AddComponent<Label>();
  l->SetText(text);
  l->SetFontSize(size);
  return l;
}

void BuildSeatedTable(Runtime& rt) {
  SceneObject* root = rt.CreateObject("Table");
  root->SetLocalPosition({320, 480, 0});
  AddSprite(rt, root, "Table", "background", {}, 640, 960)->SetDepth(-10);
  const Vec3 seats[4] = {{0, -380, 0}, {250, 0, 0}, {0, 380, 0}, {-250, 0, 0}};
  for (int s = 0; s < 4; ++s) {
    SceneObject* seat = rt.CreateObject("Seat" + std::to_string(s), root);
    seat->SetLocalPosition(seats[s]);
    AddSprite(rt, seat, "Table", "avatar", {}, 80, 80);
    AddLabel(rt, seat, "Người chơi " + std::to_string(s + 1), {0, -60, 0}, 18);
    AddLabel(rt, seat, "[ffd700]150.000[-]", {0, -80, 0}, 18);
    Sprite* bar = AddSprite(rt, seat, "Table", "time", {0, -100, 0}, 100, 10);
    bar->SetFillDirection(FillDirection::Horizontal);
    bar->SetFillAmount(0.6f);
  }
  // The own hand face up, the others' backs, and the trick in the middle.
  for (int i = 0; i < 13; ++i) {
    AddSprite(rt, root, "Deck/NewDeck", std::to_string(i * 4 + 1), {-240.f + 40.f * i, -250, 0}, 80, 110)->SetDepth(i + 1);
  }
  for (int s = 1; s < 4; ++s) {
    for (int i = 0; i < 13; ++i) {
      Vec3 at = seats[s];
      at.x += static_cast<float>(i) * 4;
      AddSprite(rt, root, "Deck", "back", at, 56, 77)->SetDepth(i + 1);
    }
  }
  for (int i = 0; i < 4; ++i) {
    AddSprite(rt, root, "Deck/NewDeck", std::to_string(40 + i), {-60.f + 40.f * i, 60, 0}, 80, 110)->SetDepth(20 + i);
  }
  for (int b = 0; b < 3; ++b) {
    Sprite* button = AddSprite(rt, root, "Table", "button", {-150.f + 150.f * b, -170, 0}, 120, 50);
    button->SetDepth(30);
    AddLabel(rt, &button->Object(), b == 0 ? "Đánh" : b == 1 ? "Bỏ lượt" : "[b]Xếp bài[/b]", {}, 20)->SetDepth(31);
  }
  SceneObject* chat = rt.CreateObject("Chat", root);
  Panel* panel = chat->AddComponent<Panel>();
  panel->SetDepth(1);
  panel->SetClip({20, 700, 250, 200});
  for (int line = 0; line < 12; ++line) {
    AddLabel(rt, chat, "Khách " + std::to_string(line) + ": chơi nhanh lên nào!", {-170, 380.f - 24.f * line, 0}, 16);
  }
}

void BuildBusyTable(Runtime& rt) {
  std::vector<SceneObject*> roots;
  for (int i = 0; i < 100; ++i) {
    SceneObject* seat = rt.CreateObject("Seat" + std::to_string(i));
    seat->SetLocalPosition({static_cast<float>(32 + (i % 10) * 64), static_cast<float>(48 + (i / 10) * 96), 0});
    roots.push_back(seat);
  }
  for (int i = 0; i < 1900; ++i) {
    Sprite* card = AddSprite(rt, roots[i % 100], "Deck/NewDeck", std::to_string(i % 52 + 1),
                             {static_cast<float>((i / 100) % 5) * 6, static_cast<float>((i / 100) / 5) * 6, 0}, 40, 55);
    card->SetDepth(i / 100);
  }
}

void DrawFrames(benchmark::State& state, void (*build)(Runtime&)) {
  Runtime rt;
  build(rt);
  std::shared_ptr<FontLibrary> fonts;
  if (auto files = FindSystemFonts()) fonts = FontLibrary::Open(*files);
  if (!fonts) {
    state.SkipWithError("no fonts installed");
    return;
  }
  rt.SetService<TextMeasure>(fonts);
  rt.RunFrame(1.0 / 60);
  FrameRenderer renderer(rt, fonts);
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  renderer.Render(frame.get());  // fills the text cache, as every frame after the first finds it
  for (auto _ : state) {
    renderer.Render(frame.get());
    benchmark::ClobberMemory();
  }
  state.counters["objects"] = static_cast<double>(rt.ObjectCount());
}

// Each frame size is a benchmark of its own: 960 x 640, then the window's frame.
void FrameSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"width", "height"});
  b->Args({960, 640});
  b->Args({FrameRenderer::kFrameWidth, FrameRenderer::kFrameHeight});
}

void BM_DrawSeatedTable(benchmark::State& state) { DrawFrames(state, BuildSeatedTable); }
BENCHMARK(BM_DrawSeatedTable)->Apply(FrameSizes)->Unit(benchmark::kMillisecond);

void BM_DrawBusyTable(benchmark::State& state) { DrawFrames(state, BuildBusyTable); }
BENCHMARK(BM_DrawBusyTable)->Apply(FrameSizes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
