#pragma once
// QuaysoContent: the lobby lucky-wheel panel, held by the UI hub (HudMessage::wheelMain).
// Its record part (QuaysoPrizes, the wheel's twelve prizes) is what the start-up data carries.
// The wheel itself (PrizeWheel) spins on the web service's word; this panel buys turns
// (BuySpin of ReqAPI) and shows the player's coins and turns left once a spin's reward
// is collected.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/widgets/label.h"
#include "web/bootstrap_records.h"

namespace velmora {

class SceneObject;
class PrizeWheel;

class QuaysoContent : public Component, public QuaysoPrizes {
 public:
  static inline Handle<QuaysoContent> instance;
  static inline int PreviousCoins = 0;      // coins before the last spin request
  static inline bool SHOWRESULT = false;    // a spin's reward was collected
  // The title of the small message that tells how buying turns went.
  static constexpr const char* kBuyTitle = "Mua số lượt quay !!";

  // Turns the purchase panel offers to buy.
  std::int32_t SoLuongCanMua = 1;

  Handle<Label> SPINLEFT;     // the player's spins left
  Handle<Label> TienHienTai;  // the player's coins
  Handle<SceneObject> PanelMua;  // buying wheel turns
  // The labels of the twelve segments' prizes.
  std::vector<Handle<Label>> LabelContent;
  Handle<PrizeWheel> wheel;
  // The spin and buy controls, off while a spin runs.
  std::vector<Handle<SceneObject>> BtnCollider;

  void onClickBtnMuaSpin();
  void onClick1() { Choose(1); }
  void onClick5() { Choose(5); }
  void onClick10() { Choose(10); }
  // Buys the chosen turns; the answer, a refusal, or no readable answer at all (the server's
  // word failed to come) is told in the small message titled kBuyTitle, and the buy panel
  // closes.
  void onClickMua();
  void onClickCloseMuaPanel();

  const MethodTable* Methods() const override;

  // Copies the twelve prizes of `content`; nothing else changes.
  void SetContent(const QuaysoPrizes& content);
  // Writes the twelve prizes in decimal into LabelContent[0..11] (those that exist).
  void ShowContent();

  // Writes the coins in plain decimal and the spins-left text unchanged.
  void ShowRewardLabel(int _coinResult, const std::string& _SolanQuay);

 protected:
  void OnWake() override;
  void OnFrame() override;

 private:
  void Choose(int count);
  void BuyAnswered(const std::string& message);
};

}  // namespace velmora
