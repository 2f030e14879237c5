#pragma once
// UISGShop: the slot kit's coin shop. It lists six coin packs; choosing one and pressing
// buy opens the cashier's top-up panel, where coins are really bought. The shop itself
// credits nothing.

#include <string>
#include <vector>

#include "minigames/slot_dialog.h"
#include "platform/runtime/handle.h"

namespace velmora {
namespace canvas {
class Image;
class Toggle;
}  // namespace canvas
}  // namespace velmora

namespace velmora::RV {

struct ShopItemDef {
  std::string name;
  int coin = 0;
  int bonus = 0;  // per cent
  int total = 0;  // coin with the bonus added, cut toward zero
  std::string price;

  ShopItemDef(std::string name, int coin, int bonus, std::string price);
};

class UISGShop : public SlotDialog {
 public:
  static inline Handle<UISGShop> instance;

  std::vector<Handle<canvas::Toggle>> Toggles;  // one per pack, in pack order
  std::vector<ShopItemDef> ItemList;
  int Selected = -1;

  // False (logged) when the scene has no shop.
  static bool Show();
  void _Show();
  void Hide();
  void ItemSelected(int value);
  void OnButtonBuy();

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnBackKey() override;
};

}  // namespace velmora::RV
