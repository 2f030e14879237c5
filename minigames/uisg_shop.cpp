/*
 * Fills the shop's rows from a fixed list of packs, remembers which pack is chosen and hands a
 * purchase over to the home screen's top-up panel. OnWake fills the rows; each Show starts again
 * with nothing chosen, ItemSelected records a choice, and OnButtonBuy goes on only if there is
 * one. Selected carries the choice between them as an index into Toggles, with -1 for none.
 */
#include "minigames/uisg_shop.h"

#include "minigames/rv_format.h"
#include "minigames/slot_view_host.h"
#include "platform/canvas/text.h"
#include "platform/canvas/toggle.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene_object.h"
#include "ui/home_screen_hooks.h"

namespace velmora::RV {

namespace {

// A missing child, or one without a Text, is skipped silently.
void SetChildText(SceneObject& parent, std::string_view child, const std::string& text) {
  SceneObject* object = parent.FindChild(child);
  canvas::Text* label = object != nullptr ? object->GetComponent<canvas::Text>() : nullptr;
  if (label != nullptr) label->SetContent(text);
}

}  // namespace

// The total is worked out in float, which holds whole numbers exactly up to 16,777,216 and may
// round larger products before the cut. For 1500 coins at 2 per cent: 1500 * 102 / 100 = 1530.
ShopItemDef::ShopItemDef(std::string name_, int coin_, int bonus_, std::string price_)
    : name(std::move(name_)),
      coin(coin_),
      bonus(bonus_),
      total(static_cast<int>(static_cast<float>(coin_) * static_cast<float>(bonus_ + 100) / 100.0f)),
      price(std::move(price_)) {}

void UISGShop::OnWake() {
  instance = Handle<UISGShop>(this);
  Object().SetActive(false);
  ItemList.emplace_back("shopitem0", 300000, 30, "99.99$");
  ItemList.emplace_back("shopitem0", 120000, 20, "49.99$");
  ItemList.emplace_back("shopitem0", 30000, 15, "19.99$");
  ItemList.emplace_back("shopitem0", 12000, 10, "9.99$");
  ItemList.emplace_back("shopitem0", 5000, 5, "4.99$");
  ItemList.emplace_back("shopitem0", 1500, 2, "1.99$");
  // Stops at the shorter list; an empty handle is passed over without shifting the later packs.
  for (size_t i = 0; i < Toggles.size() && i < ItemList.size(); ++i) {
    canvas::Toggle* toggle = Toggles[i].Get();
    if (toggle == nullptr) continue;
    const ShopItemDef& item = ItemList[i];
    SceneObject& row = toggle->Object();
    SetChildText(row, "LabelGold", GroupedNumber(item.coin));
    SetChildText(row, "LabelBonus", std::to_string(item.bonus) + " % Bonus");
    SetChildText(row, "LabelTotal", GroupedNumber(item.total));
    SetChildText(row, "LabelPrice", item.price);
  }
}

bool UISGShop::Show() {
  UISGShop* view = LiveView(instance, "UISGShop");
  if (view == nullptr) return false;
  view->_Show();
  return true;
}

void UISGShop::_Show() {
  Selected = -1;
  // Silently: clearing the choice is no choice of the player's.
  for (const Handle<canvas::Toggle>& toggle : Toggles) {
    if (canvas::Toggle* t = toggle.Get()) t->SetValueSilently(false);
  }
  ShowDialog();
}

void UISGShop::Hide() { HideDialog(); }

void UISGShop::ItemSelected(int value) {
  if (SlotViewHost::uiState == 0) return;
  ClickSound();
  if (value < 0 || static_cast<size_t>(value) >= Toggles.size()) return;
  canvas::Toggle* toggle = Toggles[static_cast<size_t>(value)].Get();
  // A call for a toggle that is now off changes nothing, so when one pack goes off and another on,
  // the one left on is kept whichever call comes first.
  if (toggle != nullptr && toggle->Value()) Selected = value;
}

void UISGShop::OnButtonBuy() {
  ClickSound();
  if (Selected == -1) return;
  // Coins are bought at the cashier: the shop opens its top-up panel and credits nothing.
  if (!HomeScreenHooks::openTopUp || !HomeScreenHooks::openTopUp()) {
    Log::Warning("UISGShop: no home screen, so no top-up panel to open");
  }
  Hide();
}

void UISGShop::OnBackKey() { Hide(); }

const MethodTable* UISGShop::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("ItemSelected", &UISGShop::ItemSelected)
                                       .Add("OnButtonBuy", &UISGShop::OnButtonBuy)
                                       .Add("Hide", &UISGShop::Hide);
  return &table;
}

}  // namespace velmora::RV
