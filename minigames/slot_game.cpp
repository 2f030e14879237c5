/*
 * Runs the slot machine on the scene, on top of the rules in SlotRules. Spin sets the reels
 * turning; after half a second ApplyResult hands them the deck, they stop one after another, and
 * the last one leads to CheckWin. OnFrame then walks SplashActive through the splash types,
 * skipping those whose SplashCount is 0 and waiting while InSplashShow is set. Line wins are drawn
 * here, the other types go to SplashShowCallback. OnStart has to come before a spin, since it
 * loads the weighted tables and fills the symbol pools.
 */
#include "minigames/slot_game.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "minigames/rv_object_pool.h"
#include "minigames/scene_slot_game.h"
#include "minigames/slot_line_renderer.h"
#include "minigames/slot_reel.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/easing.h"

namespace velmora::RV {

namespace {

constexpr Color kMarkerGrey = {0.5f, 0.5f, 0.5f, 1};
// Hiding is done by alpha 0 and not by switching objects off, so the next SetColor is enough to
// bring the frame and the line back.
constexpr Color kHidden = {1, 1, 1, 0};

// The colour is packed with red in the top byte and alpha in the lowest: 0xff8000ff gives red 1,
// green about 0.5, blue 0 and alpha 1.
Color LineColorOf(const RV::Line& line) {
  return {static_cast<float>((line.color >> 24) & 0xff) / 255.f, static_cast<float>((line.color >> 16) & 0xff) / 255.f,
          static_cast<float>((line.color >> 8) & 0xff) / 255.f, static_cast<float>(line.color & 0xff) / 255.f};
}

}  // namespace

int EngineUniform::Below(int total) { return Random::Range(0, total); }

SystemUniform::SystemUniform()
    : generator_(static_cast<std::minstd_rand::result_type>(
          std::chrono::system_clock::now().time_since_epoch().count())) {}

// The distribution includes both ends, hence total - 1: a total of 6 gives 0 to 5. The total must
// be at least 1, or the range would be empty.
int SystemUniform::Below(int total) { return std::uniform_int_distribution<int>(0, total - 1)(generator_); }

// Attached to each line marker by MarkerCreate, which sets the index. A click while there is no
// machine does nothing.
void OnChooseLine::OnClick() {
  if (SlotGame* machine = SlotGame::instance.Get()) machine->TestSlot(index);
}

const MethodTable* OnChooseLine::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods()).Add("OnClick", &OnChooseLine::OnClick);
  return &table;
}

void SlotGame::OnWake() {
  instance = this;
  tr = &Object();
  SplashCount.fill(0);
}

void SlotGame::OnDestroyed() {
  // Cleared only if it still points here: a machine that woke later has taken the place and must
  // keep it.
  if (instance.Get() == this) instance = nullptr;
}

void SlotGame::OnStart() {
  symbolTemplates_.clear();
  // Filled in the order of Symbols, because a symbol's id is used as the index into this list.
  for (const Symbol& symbol : Symbols) symbolTemplates_.push_back(GetRuntime().Assets().Template(symbol.prfab));
  // Enough copies of every symbol to fill all the slots of all reels: a spin then makes
  // no display objects.
  RVObjectPool& pool = RVObjectPool::Instance();
  // Each reel has one slot more than its visible rows, so 5 reels of 3 rows need 20 copies of each
  // symbol.
  const int slots = static_cast<int>(Reels.size()) * (RowCount + 1);
  for (const auto& tmpl : symbolTemplates_) pool.Pools.emplace_back(tmpl, slots);
  pool.MakePools();
  // Load builds the weighted tables: a configuration that does not hold refuses to spin.
  if (std::string refused = Load(); !refused.empty()) Log::Error("slot machine refused its configuration: " + refused);
  // Needed before RepositionSymbols, which spaces the reels by it.
  SymbolSizePlusMargin = static_cast<float>(SymbolSize + MarginSize);
  DampingHeight = static_cast<float>(SymbolSize) * 0.4f;
  RepositionSymbols();
  // The markers must exist before LineSet, which paints the chosen ones.
  MarkerCreate();
  LineSet(LineMin);
  BetSet(0);
  SetRandomSymbolToReel();
  MatchLineHide();
  // One point for each reel and one more at either end for the marker.
  if (SlotLineRenderer* drawing = line.Get()) drawing->SetPoints(std::vector<Vec2>(Reels.size() + 2));
  gameResult.ResetGame();
}

const TemplateAsset* SlotGame::SymbolTemplate(int id) const {
  const Symbol* symbol = GetSymbol(id);
  if (symbol == nullptr) return nullptr;
  if (symbol->type == SymbolType::WildFC) {
    // A full-column wild shows as the Wild in its cell; the overlay covers the column.
    const int wild = GetSymbolIdxByType(SymbolType::Wild);
    // Without a Wild in the configuration the symbol keeps its own template.
    if (wild >= 0) id = wild;
  }
  return id < static_cast<int>(symbolTemplates_.size()) ? symbolTemplates_[static_cast<size_t>(id)].get() : nullptr;
}

const TemplateAsset* SlotGame::OverlayTemplate() const {
  const int id = GetSymbolIdxByType(SymbolType::WildFC);
  return id >= 0 && id < static_cast<int>(symbolTemplates_.size()) ? symbolTemplates_[static_cast<size_t>(id)].get()
                                                                   : nullptr;
}

std::span<const int> SlotGame::GetDeck() { return SlotRules::GetDeck(&randomEngine_, &randomSystem); }

void SlotGame::Simulation() { SlotRules::Simulation(&randomEngine_, &randomSystem); }

SlotReturnCode SlotGame::Spin() {
  const SlotReturnCode code = SlotRules::Spin();
  // A refused spin returns before anything on the screen has changed.
  if (code != SlotReturnCode::Success) return code;
  MatchLineHide();
  for (auto& reel : Reels) {
    if (UISGReel* r = reel.Get()) {
      // LineDisplay may have left symbols enlarged, and they must not turn at that size.
      r->SymbolScaleReset();
      r->Spin();
    }
  }
  SpinAge = 0;
  // -1 means that the reels turn freely and none has been told to stop.
  ActiveReel = -1;
  return code;
}

void SlotGame::ApplyResult() {
  const std::span<const int> deck = GetDeck();
  int scatters = 0;
  int bonuses = 0;
  bool first = true;
  for (size_t i = 0; i < Reels.size(); ++i) {
    UISGReel* reel = Reels[i].Get();
    if (reel == nullptr) continue;
    // The deck is stored reel by reel: with 3 rows, reel 1 takes entries 3 to 5. A reel that the
    // deck does not fully cover gets no result.
    const size_t from = i * static_cast<size_t>(RowCount);
    if (from + static_cast<size_t>(RowCount) <= deck.size()) reel->ApplyResult(deck.subspan(from, static_cast<size_t>(RowCount)));
    // Two of a feature symbol on the reels already walked: the next reels run longer.
    if (std::max(scatters, bonuses) > 1) {
      reel->MinimumRotateDistance = MinimumRotateDistancePredict;
      if (first) reel->bSlotIndicateFirst = true;
      first = false;
    }
    if (from + static_cast<size_t>(RowCount) <= deck.size()) {
      const auto column = deck.subspan(from, static_cast<size_t>(RowCount));
      // Counted after the test above, so a reel is not lengthened by its own symbols. With one
      // scatter on reel 0 and one on reel 1, reel 2 and those after it run longer, and only reel 2
      // is marked as the first.
      scatters += GetResultSymbolCount(column, SymbolType::Scatter);
      bonuses += GetResultSymbolCount(column, SymbolType::Bonus);
    }
  }
}

void SlotGame::CheckWin() {
  SlotRules::CheckWin();
  // The display starts again at the first win and at the beginning of its blink.
  WinOffset = 0;
  WinShowAge = 0;
}

void SlotGame::OnFrame() {
  const float dt = static_cast<float>(Time::Delta());
  if (InSpin) {
    SpinCycle(dt);
  } else if (InResult && !InSplashShow) {
    ResultStep();
  }
  // Tested after ResultStep, so a line display that was just started draws in the same frame.
  if (InSplashShow && SplashActive == static_cast<int>(SplashType::Line)) LineDisplay(dt);
}

void SlotGame::SpinCycle(float dt) {
  if (Reels.empty()) return;
  if (ActiveReel == -1) {
    SpinAge += dt;
    // The reels get their result only now, right before the first of them is told to stop.
    if (SpinAge > 0.5f) {
      ActiveReel = 0;
      ApplyResult();
      if (UISGReel* reel = Reels[0].Get()) reel->Stop();
    }
    return;
  }
  UISGReel* active = Reels[static_cast<size_t>(ActiveReel)].Get();
  // A reel that no longer exists counts as stopped; otherwise the cycle would wait for it for
  // ever.
  if (active != nullptr && !active->Completed()) return;
  // Called before the increment, so it receives the index of the reel that has just stopped.
  if (ReelStopCallback) ReelStopCallback(ActiveReel);
  ActiveReel += 1;
  if (ActiveReel >= static_cast<int>(Reels.size())) {
    // The wins are worked out first, so that the callback finds them ready.
    CheckWin();
    if (SpinEndCallback) SpinEndCallback();
  } else if (UISGReel* next = Reels[static_cast<size_t>(ActiveReel)].Get()) {
    next->Stop();
  }
}

void SlotGame::ResultStep() {
  if (SplashActive >= static_cast<int>(SplashType::Max)) {
    InResult = false;
    if (SplashEndCallback) SplashEndCallback();
    MatchLineHide();
    return;
  }
  // Moves on by one type a frame. A start below 0 is stepped up to the first type before
  // SplashCount is indexed.
  if (SplashActive < 0 || SplashCount[static_cast<size_t>(SplashActive)] == 0) {
    SplashActive += 1;
    return;
  }
  // With no callback nobody could show the splash or end it, so its count is dropped and the walk
  // goes on.
  if (!SplashShowCallback) {
    SplashCount[static_cast<size_t>(SplashActive)] = 0;
    SplashActive += 1;
    return;
  }
  InSplashShow = true;
  // The line type is not handed out: LineDisplay shows it and clears InSplashShow itself.
  if (SplashActive != static_cast<int>(SplashType::Line)) SplashShowCallback(SplashActive);
}

void SlotGame::LineDisplay(float dt) {
  const auto& wins = gameResult.Wins;
  if (WinOffset >= static_cast<int>(wins.size())) {
    WinOffset = 0;
    // Clearing the count is what lets ResultStep go past the line type instead of starting it
    // again.
    SplashCount[static_cast<size_t>(SplashType::Line)] = 0;
    InSplashShow = false;
    return;
  }
  const WinItem& win = wins[static_cast<size_t>(WinOffset)];
  const RV::Line* shown = GetLine(win.Line);
  // A win that belongs to no line is passed over without using up display time.
  if (shown == nullptr) {
    WinOffset += 1;
    return;
  }
  const Color color = LineColorOf(*shown);
  const Marker* marker = win.Line < static_cast<int>(Markers.size()) ? &Markers[static_cast<size_t>(win.Line)] : nullptr;
  SceneObject* markerObject = marker ? marker->go.Get() : nullptr;
  const Vec3 markerAt = markerObject ? markerObject->LocalPosition() : Vec3{};
  if (canvas::Image* frame = imgSelection.Get()) {
    frame->SetColor(color);
    frame->Object().SetLocalPosition(markerAt);
  }
  // The first argument grows by 2 for each blink, once up and once down. With 3 blinks in a period
  // of 1.5 s, 0.25 s gives 1, the top of the first blink, where the scale is 1.2.
  const float p = PingPong(WinShowAge * 2 * static_cast<float>(WinShowBlinkCount) / WinShowPeriod, 1);
  const float s = 1 + 0.2f * p;
  const size_t reels = Reels.size();
  SlotLineRenderer* drawing = line.Get();
  // Sized again each time, since SetReelCount may have changed the number of reels.
  if (drawing != nullptr) drawing->Points.resize(reels + 2);
  for (size_t k = 0; k < reels; ++k) {
    UISGReel* reel = Reels[k].Get();
    const int row = shown->Slots[k];
    SceneObject* symbol = reel ? reel->SymbolAt(row) : nullptr;
    if (symbol != nullptr && drawing != nullptr) {
      // The line's points are in the machine's own space, so the symbol's world position is
      // converted.
      const Vec3 at = Object().InverseTransformPoint(symbol->Position());
      drawing->Points[k + 1] = {at.x, at.y};
    }
    // The deck runs reel by reel: with 3 rows, reel 2 and row 1 read entry 7.
    const int id = Deck()[k * static_cast<size_t>(RowCount) + static_cast<size_t>(row)];
    const Symbol* cell = GetSymbol(id);
    if (id == win.SymbolIdx || (cell != nullptr && IsWild(cell->type))) {
      // A full-column overlay hides the cell beneath it, so the overlay is the one that pulses.
      SceneObject* target = reel && reel->SymbolFC.Get() ? reel->SymbolFC.Get() : symbol;
      if (target != nullptr) target->SetLocalScale({s, s, 1});
    }
  }
  if (drawing != nullptr) {
    // The drawing starts at a marker on the left, or ends at one on the right.
    std::vector<Vec2>& points = drawing->Points;
    if (markerAt.x < 0) {
      points[0] = {markerAt.x, markerAt.y};
      // The end without a marker falls on its neighbour, which gives that last stretch no length.
      points[reels + 1] = points[reels];
    } else {
      points[0] = points[1];
      points[reels + 1] = {markerAt.x, markerAt.y};
    }
    drawing->SetColor(color);
    drawing->MarkDirty();
  }
  WinShowAge += dt;
  if (WinShowAge > WinShowPeriod) {
    // The rest is carried over and not dropped: 1.52 s in a period of 1.5 s starts the next win at
    // 0.02 s.
    WinShowAge -= WinShowPeriod;
    WinOffset += 1;
  }
  if (WinOffset >= static_cast<int>(wins.size())) {
    WinOffset = 0;
    SplashCount[static_cast<size_t>(SplashType::Line)] = 0;
    InSplashShow = false;
  }
}

void SlotGame::MatchLineHide() {
  if (canvas::Image* frame = imgSelection.Get()) frame->SetColor(kHidden);
  if (SlotLineRenderer* drawing = line.Get()) drawing->SetColor(kHidden);
}

void SlotGame::MarkerCreate() {
  for (Marker& marker : Markers) GetRuntime().Destroy(marker.go.Get());
  Markers.clear();
  // Without a marker template the list stays empty, and LineDisplay falls back to the origin for
  // the marker's place.
  if (!prefMarker) return;
  const int n = static_cast<int>(Lines.size());
  for (int i = 0; i < n; ++i) {
    SceneObject* go = GetRuntime().Instantiate(*prefMarker, &Object());
    if (go == nullptr) continue;
    go->SetName(fmt::format("Marker {:02d}", i));
    go->SetLocalScale(Vec3::One());
    go->GetOrAddComponent<OnChooseLine>()->index = i;
    SceneObject* text = go->FindChild("Text");
    Markers.push_back(Marker{go, i, go->GetComponent<canvas::Image>(), text ? text->GetComponent<canvas::Text>() : nullptr});
    if (canvas::Text* label = Markers.back().text.Get()) label->SetContent(std::to_string(i + 1));
  }
  // The markers go to the two columns in a random order.
  std::vector<int> order(Markers.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // A shuffle from the end: position i swaps with one from 0 to i, itself included, as Range
  // leaves out its upper bound.
  for (int i = static_cast<int>(order.size()) - 1; i > 0; --i) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(Random::Range(0, i + 1))]);
  const int half = n / 2;
  // Centres the columns roughly around 0. With 20 lines half is 10 and base is -110, so each side
  // runs from -110 up to 88 in steps of 22.
  const int base = -(n / 4) * 22;
  for (int k = 0; k < static_cast<int>(order.size()); ++k) {
    SceneObject* go = Markers[static_cast<size_t>(order[static_cast<size_t>(k)])].go.Get();
    if (go == nullptr) continue;
    if (k < half) {
      go->SetLocalPosition({k % 2 == 0 ? -515.f : -489.f, static_cast<float>(base + 22 * k), 0});
    } else {
      // k - half starts the right column at the same height as the left one. Alternating x values
      // stagger neighbouring markers.
      go->SetLocalPosition({k % 2 == 0 ? 489.f : 515.f, static_cast<float>(base + 22 * (k - half)), 0});
    }
  }
}

void SlotGame::PaintMarkers() {
  for (Marker& marker : Markers) {
    const bool chosen = IsChosen(marker.index);
    const RV::Line* shown = GetLine(marker.index);
    // Grey is also used for a chosen marker whose line does not exist.
    if (canvas::Image* image = marker.image.Get()) image->SetColor(chosen && shown ? LineColorOf(*shown) : kMarkerGrey);
    if (canvas::Text* text = marker.text.Get()) text->SetColor(chosen ? Color::White() : kMarkerGrey);
  }
}

void SlotGame::LineSet(int n) {
  SlotRules::LineSet(n);
  PaintMarkers();
}

void SlotGame::TestSlot(int index) {
  // Lines chosen while the reels turn would be evaluated without being paid for.
  if (InSpin) return;
  SlotRules::TestSlot(index);
  PaintMarkers();
  if (SceneSlotGame* screen = SceneSlotGame::instance.Get()) screen->UpdateUI();
}

void SlotGame::SetRandomSymbolToReel() {
  for (auto& reel : Reels) {
    if (UISGReel* r = reel.Get()) r->SetSymbolRandom();
  }
}

void SlotGame::SetReelCount(int n) {
  n = std::clamp(n, kMinReels, kMaxReels);
  for (auto& reel : Reels) {
    if (UISGReel* r = reel.Get()) {
      // Each reel is cleared while its object still exists, then destroyed at once, so no old reel
      // stands beside the new ones.
      r->Clear();
      GetRuntime().DestroyNow(&r->Object());
    }
  }
  Reels.clear();
  ReelCount = n;
  for (int i = 0; i < n; ++i) {
    auto* reel = GetRuntime().CreateObject("Reel" + std::to_string(i), &Object())->AddComponent<UISGReel>();
    reel->Init(this, i);
    Reels.emplace_back(reel);
  }
  // The new reels have not been placed yet; this spreads them out.
  RepositionSymbols();
}

void SlotGame::SetRowCount(int n) {
  RowCount = std::clamp(n, kMinRows, kMaxRows);
  for (size_t i = 0; i < Reels.size(); ++i) {
    // Each reel is set up again because its number of slots follows RowCount.
    if (UISGReel* r = Reels[i].Get()) r->Init(this, static_cast<int>(i));
  }
  RepositionSymbols();
}

void SlotGame::SetSymbolSize(int size) {
  SymbolSize = size;
  SymbolSizePlusMargin = static_cast<float>(SymbolSize + MarginSize);
  RepositionSymbols();
}

void SlotGame::SetMarginSize(int size) {
  MarginSize = size;
  SymbolSizePlusMargin = static_cast<float>(SymbolSize + MarginSize);
  RepositionSymbols();
}

void SlotGame::RepositionSymbols() {
  // Also keeps size() - 1 below from wrapping round on an empty list.
  if (Reels.empty()) return;
  const float step = SymbolSizePlusMargin;
  // The middle of the row lands on x 0: 5 reels stand at -2 to 2 steps, 4 reels at -1.5 to 1.5.
  const float centre = static_cast<float>(Reels.size() - 1) / 2;
  for (size_t i = 0; i < Reels.size(); ++i) {
    if (UISGReel* r = Reels[i].Get()) {
      r->Object().SetLocalPosition({(static_cast<float>(i) - centre) * step, 0, 0});
      r->PlaceSlots();
    }
  }
}

}  // namespace velmora::RV
