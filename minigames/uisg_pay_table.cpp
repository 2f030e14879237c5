/*
 * Fills two scrolling lists from a machine's rules: what each normal symbol pays, and the shape of
 * each win line. _Show lends the rules through game and activates the view; OnEnabled then builds
 * the rows from templates on the first showing, and later showings reuse them. The builders stack
 * rows downward by a fixed height and size the content to match, skipping a list quietly when its
 * content area or template is absent.
 */
#include "minigames/uisg_pay_table.h"

#include <string>

#include "minigames/rv_format.h"
#include "minigames/slot_view_host.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"

namespace velmora::RV {

namespace {

constexpr float kSymbolRowHeight = 125;
constexpr float kLineRowHeight = 80;
constexpr float kContentWidth = 450;
constexpr int kReelsPerLineRow = 5;  // the line row template has five images per cell

// Red is in the top byte and alpha in the lowest: 0xff800040 becomes about (1, 0.5, 0, 0.25).
Color LineColor(uint32_t rgba) {
  return {static_cast<float>((rgba >> 24) & 0xff) / 255.0f, static_cast<float>((rgba >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgba >> 8) & 0xff) / 255.0f, static_cast<float>(rgba & 0xff) / 255.0f};
}

template <class T>
T* ChildComponent(SceneObject* parent, const std::string& name) {
  // A null parent is accepted, so a lookup can be chained on a child that was not found.
  SceneObject* child = parent != nullptr ? parent->FindChild(name) : nullptr;
  return child != nullptr ? child->GetComponent<T>() : nullptr;
}

SceneObject* AddRow(Runtime& runtime, const TemplateAsset& tmpl, canvas::RectArea& content, float y,
                    std::string name) {
  SceneObject* row = runtime.Instantiate(tmpl, &content.Object());
  if (row == nullptr) return nullptr;
  row->SetLocalPosition({0, y, 0});
  row->SetLocalScale(Vec3::One());
  row->SetName(std::move(name));
  return row;
}

// The sprite of the image on a symbol's display template (the same picture the reels show).
std::optional<SpriteAsset> SymbolSprite(Runtime& runtime, const std::string& path) {
  std::shared_ptr<const TemplateAsset> tmpl = runtime.Assets().Template(path);
  if (!tmpl) return std::nullopt;
  // The template is instantiated under a temporary parent only to read its image; destroying the
  // parent removes the copy with it, and the sprite is copied out first.
  SceneObject* probe = runtime.CreateObject("PayTableProbe", nullptr, false);
  SceneObject* copy = runtime.Instantiate(*tmpl, probe);
  std::optional<SpriteAsset> sprite;
  if (copy != nullptr) {
    if (auto* image = copy->GetComponentInChildren<canvas::Image>(true)) sprite = image->Sprite();
  }
  runtime.DestroyNow(probe);
  return sprite;
}

void ShowLine(SceneObject* half, const RV::Line& line, int number) {
  if (half == nullptr) return;
  Color color = LineColor(line.color);
  if (auto* id = ChildComponent<canvas::Text>(half, "ID")) {
    id->SetContent(std::to_string(number));
    id->SetColor(color);
  }
  for (int c = 0; c < kReelsPerLineRow; ++c) {
    // The slot value picks the row and c the column: Slots[2] == 1 colours Image2 under Row1. The
    // line must have at least five slots.
    SceneObject* cell = half->FindChild("Row" + std::to_string(line.Slots[static_cast<size_t>(c)]));
    if (auto* image = ChildComponent<canvas::Image>(cell, "Image" + std::to_string(c))) image->SetColor(color);
  }
}

}  // namespace

void UISGPayTable::OnWake() {
  instance = Handle<UISGPayTable>(this);
  Object().SetActive(false);
}

bool UISGPayTable::Show(const SlotRules& machine) {
  UISGPayTable* view = LiveView(instance, "UISGPayTable");
  if (view == nullptr) return false;
  view->_Show(machine);
  return true;
}

void UISGPayTable::_Show(const SlotRules& machine) {
  // Must be set before ShowDialog, because OnEnabled reads it when the view becomes active.
  game = &machine;
  ShowDialog();
  game = nullptr;  // read only while the lists are built, as the view becomes active
}

void UISGPayTable::OnEnabled() {
  SlotDialog::OnEnabled();
  // An activation that does not come from _Show finds game null and builds nothing, leaving
  // unbuilt lists for a later _Show.
  if (!built_ && game != nullptr) BuildLists();
}

void UISGPayTable::BuildLists() {
  built_ = true;
  BuildSymbolRows();
  BuildLineRows();
}

void UISGPayTable::BuildSymbolRows() {
  canvas::RectArea* content = rtSymbolScrollContent.Get();
  if (content == nullptr || !templateSymbolItem) return;
  Runtime& runtime = GetRuntime();
  int k = 0;
  for (size_t s = 0; s < game->Symbols.size(); ++s) {
    const Symbol& symbol = game->Symbols[s];
    // Other types get no row; k counts rows while s keeps the symbol's index, so if symbol 1 is
    // skipped, Symbol2 sits at -125.
    if (symbol.type != SymbolType::Normal) continue;
    SceneObject* row = AddRow(runtime, *templateSymbolItem, *content, -kSymbolRowHeight * static_cast<float>(k),
                              "Symbol" + std::to_string(s));
    // Advances even when the row could not be made, which leaves a gap and keeps the later rows in
    // place.
    ++k;
    if (row == nullptr) continue;
    if (auto* image = ChildComponent<canvas::Image>(row, "Symbol")) {
      if (std::optional<SpriteAsset> sprite = SymbolSprite(runtime, symbol.prfab)) image->SetSprite(*sprite);
    }
    for (int j = 0; j < 4; ++j) {
      // reward[1] is the pay for two: j = 0 reads it into Text2, as "2 = " and the amount. A zero
      // pay blanks the text instead, which also clears what the template held.
      int pay = symbol.reward[static_cast<size_t>(j + 1)];
      if (auto* text = ChildComponent<canvas::Text>(row, "Text" + std::to_string(j + 2))) {
        text->SetContent(pay == 0 ? std::string() : std::to_string(j + 2) + " = " + GroupedNumber(pay));
      }
    }
  }
  content->SetSize({kContentWidth, kSymbolRowHeight * static_cast<float>(k)});
}

void UISGPayTable::BuildLineRows() {
  canvas::RectArea* content = rtLineScrollContent.Get();
  if (content == nullptr || !templateLineItem) return;
  Runtime& runtime = GetRuntime();
  const std::vector<RV::Line>& lines = game->Lines;
  int r = 0;
  // Two lines share a row, so five lines make three rows and a content height of 240; the odd last
  // line hides its right half.
  for (size_t i = 0; i < lines.size(); i += 2) {
    SceneObject* row = AddRow(runtime, *templateLineItem, *content, -kLineRowHeight * static_cast<float>(r),
                              "Symbol" + std::to_string(i));
    ++r;
    if (row == nullptr) continue;
    ShowLine(row->FindChild("Left"), lines[i], static_cast<int>(i) + 1);
    SceneObject* right = row->FindChild("Right");
    if (i + 1 < lines.size()) {
      ShowLine(right, lines[i + 1], static_cast<int>(i) + 2);
    } else if (right != nullptr) {
      right->SetActive(false);
    }
  }
  content->SetSize({kContentWidth, kLineRowHeight * static_cast<float>(r)});
}

void UISGPayTable::Hide() { HideDialog(); }

void UISGPayTable::OnButtonPrev() { ClickSound(); }

void UISGPayTable::OnButtonNext() { ClickSound(); }

void UISGPayTable::OnButtonBackToGame() {
  ClickSound();
  Hide();
}

void UISGPayTable::OnBackKey() { Hide(); }

const MethodTable* UISGPayTable::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("OnButtonPrev", &UISGPayTable::OnButtonPrev)
                                       .Add("OnButtonNext", &UISGPayTable::OnButtonNext)
                                       .Add("OnButtonBackToGame", &UISGPayTable::OnButtonBackToGame)
                                       .Add("ImageShow", &UISGPayTable::ImageShow)
                                       .Add("Hide", &UISGPayTable::Hide);
  return &table;
}

}  // namespace velmora::RV
