/*
 * Turns presses on the table's buttons into messages to the server and plays the table's sounds. A
 * turn command reaches TurnPlayGame, which picks the buttons to show; a press then goes through
 * SendTo with a bet code and the own order. Money and seats are not touched here: the table
 * changes them when the server's command comes back. The raise menu keeps its own open flag and
 * slides relative to a position remembered shortly after the start. The sound component picks its
 * voice list by the same bet codes.
 */
#include "tables/xipe/xipe_button.h"

#include "ui/zq_ads_controller.h"
#include "platform/audio/audio_backend.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/label.h"
#include "session/table_views.h"
#include "tables/xipe/game_xipe.h"
#include "tables/xipe/xipe_player.h"
#include "tables/xipe/xipe_protocol.h"
#include "tables/xipe/xipe_rules.h"
#include "ui/hud_message.h"

namespace velmora {

// Handlers are reached by these strings, so a renamed method must keep its entry: the leave
// dialog, for one, calls back through "LeaveRoom". The table is static, so the returned pointer
// stays valid.
const MethodTable* XiPeButton::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("ClickBtnReady", &XiPeButton::ClickBtnReady)
                                       .Add("ClickBtnUpBo", &XiPeButton::ClickBtnUpBo)
                                       .Add("ClickBtnNhuongTo", &XiPeButton::ClickBtnNhuongTo)
                                       .Add("ClickBtnTheo", &XiPeButton::ClickBtnTheo)
                                       .Add("ClickBtnTo", &XiPeButton::ClickBtnTo)
                                       .Add("ClickBtnToBinhThuong", &XiPeButton::ClickBtnToBinhThuong)
                                       .Add("ClickBtnToX2", &XiPeButton::ClickBtnToX2)
                                       .Add("ClickBtnTo1_4", &XiPeButton::ClickBtnTo1_4)
                                       .Add("ClickBtnTo1_2", &XiPeButton::ClickBtnTo1_2)
                                       .Add("ClickBtnToTatCa", &XiPeButton::ClickBtnToTatCa)
                                       .Add("onSelectCardShow", &XiPeButton::onSelectCardShow)
                                       .Add("ClickBtnLeaveRoom", &XiPeButton::ClickBtnLeaveRoom)
                                       .Add("LeaveRoom", &XiPeButton::LeaveRoom)
                                       .Add("ClickBtn_Kick", &XiPeButton::ClickBtn_Kick);
  return &table;
}

void XiPeButton::OnStart() {
  SetShown(ToBlackBG, false);
  StartRoutine(RememberMenuPosition());
}

Routine XiPeButton::RememberMenuPosition() {
  co_await Seconds(1);  // the screen anchors have placed the menu by then
  if (SceneObject* menu = MainMenuTo.Get()) originalpos = menu->LocalPosition();
}

void XiPeButton::HideAllButton() {
  for (const auto* button : {&BtnReady, &BtnSetting, &BtnTheo, &BtnTo, &BtnNhuongTo, &BtnUpBo, &BtnShow}) {
    SetShown(*button, false);
  }
}

void XiPeButton::ActiveBtnTo(bool value) {
  SetShown(BtnTo, true);
  isActiveBtnTo = value;
}

// The follow label's text is an input here, not just display: together with isFirstTurn it decides
// between pass and call. A missing table or label counts as empty text. With a first turn the test
// sees fold and pass; with a later turn and "2.101.100" it sees fold and call.
void XiPeButton::TurnPlayGame(bool isFirstTurn, bool isTo, bool isTheo) {
  GameXiPe* table = gameXiPe.Get();
  Label* follow = table != nullptr ? table->txtMoneyFollow.Get() : nullptr;
  XiPeRules::TurnButtons buttons = XiPeRules::ButtonsOfTurn(isFirstTurn, follow != nullptr ? follow->text() : "");
  ActiveBtnTo(isTo);
  isActiveBtnTheo = isTheo;
  SetShown(BtnUpBo, buttons.fold);
  SetShown(BtnNhuongTo, buttons.pass);
  SetShown(BtnTheo, buttons.call);
}

void XiPeButton::ClickBtnReady() {
  GameXiPe* table = gameXiPe.Get();
  XiPeMyPlayer* me = table != nullptr ? table->myPlayer.Get() : nullptr;
  if (me == nullptr) return;
  if (!XiPeRules::MayReady(me->plCoins, table->roomMoney)) {
    if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT("Bạn không đủ tiền chơi bàn chơi này");
    return;
  }
  // Sends the opposite of the current ready state, so one button both sets and withdraws it. The
  // mark itself changes only when the server's state command arrives.
  XiPeSendMessageGS::SendReady(table->myOrder, !me->IsReady());
}

void XiPeButton::SendTo(int typeTo) {
  if (GameXiPe* table = gameXiPe.Get()) XiPeSendMessageGS::SendTo(typeTo, table->myOrder);
}

void XiPeButton::ClickBtnUpBo() {
  // Hiding comes before sending, so the same turn cannot be answered twice while the server's
  // reply is under way.
  HideAllButton();
  SendTo(static_cast<int>(TypeTo::UpBo));
}

void XiPeButton::ClickBtnNhuongTo() {
  HideAllButton();
  SendTo(static_cast<int>(TypeTo::NhuongTo));
}

void XiPeButton::ClickBtnTheo() {
  HideAllButton();
  if (isActiveBtnTheo) SendTo(static_cast<int>(TypeTo::Theo));
}

// Toggles the menu. Opening first snaps it back to originalpos, so a closing slide still under way
// cannot shift the start; closing slides from wherever it stands. Both targets come from
// originalpos, so repeated presses do not drift: with originalpos.x at 500 the open menu rests at
// 160.
void XiPeButton::ClickBtnTo() {
  SceneObject* menu = MainMenuTo.Get();
  if (!isOpenMenuTo) {
    isOpenMenuTo = true;
    SetShown(ToBlackBG, true);
    if (menu != nullptr) {
      menu->SetLocalPosition(originalpos);
      Tweens::SlideTo(menu, Vec3{originalpos.x - kMenuSlide, originalpos.y, originalpos.z}, 1,
                      {.space = Space::Local});
    }
  } else {
    isOpenMenuTo = false;
    SetShown(ToBlackBG, false);
    if (menu != nullptr) {
      Vec3 at = menu->LocalPosition();
      Tweens::SlideTo(menu, Vec3{originalpos.x, at.y, at.z}, 1, {.space = Space::Local});
    }
  }
}

void XiPeButton::ClickBtnToBinhThuong() {
  // The bet goes out first, then the toggle closes the menu. This relies on the menu being open,
  // since on a closed one the same call would open it. The four other raises work alike.
  SendTo(static_cast<int>(TypeTo::To));
  ClickBtnTo();
}
void XiPeButton::ClickBtnToX2() {
  SendTo(static_cast<int>(TypeTo::ToX2));
  ClickBtnTo();
}
void XiPeButton::ClickBtnTo1_4() {
  SendTo(static_cast<int>(TypeTo::To1_4));
  ClickBtnTo();
}
void XiPeButton::ClickBtnTo1_2() {
  SendTo(static_cast<int>(TypeTo::To1_2));
  ClickBtnTo();
}
void XiPeButton::ClickBtnToTatCa() {
  SendTo(static_cast<int>(TypeTo::ToTatCa));
  ClickBtnTo();
}

void XiPeButton::onSelectCardShow() {
  GameXiPe* table = gameXiPe.Get();
  XiPeMyPlayer* me = table != nullptr ? table->myPlayer.Get() : nullptr;
  if (me == nullptr) return;
  XiPeCard* lifted = nullptr;
  for (const auto& card : me->SelectedCard) {
    if ((lifted = card.Get()) != nullptr) break;
  }
  if (lifted == nullptr) return;
  // The server wants the card's position among the first two, not its id, so the lifted card is
  // looked up by id. With ids 52 and 30 in hand and 30 lifted, 1 is sent.
  for (size_t i = 0; i < me->cardInHands.size() && i < 2; ++i) {
    if (XiPeCard* card = me->cardInHands[i].Get(); card != nullptr && card->id == lifted->id) {
      XiPeSendMessageGS::SendOpenTwoFirstCard(static_cast<int>(i), table->myOrder);
      return;
    }
  }
}

void XiPeButton::ClickBtnLeaveRoom() {
  GameXiPe* table = gameXiPe.Get();
  XiPeMyPlayer* me = table != nullptr ? table->myPlayer.Get() : nullptr;
  if (me == nullptr || me->playerState == StatePlayerXiPe::Spectator) {
    LeaveRoom();
    return;
  }
  if (HudMessage* hub = HudMessage::instance.Get()) {
    // Only a seat in play is asked; the dialog calls LeaveRoom on this object by name when
    // confirmed.
    hub->CALLBIGMESSAGE(true, "Thoat Game !!", "Bạn có muốn thoát khỏi phòng chơi không ?", &Object(), "LeaveRoom");
  }
}

void XiPeButton::LeaveRoom() {
  if (HudMessage* hub = HudMessage::instance.Get()) hub->onClickCancelBigMessage();
  XiPeSendMessageGS::SendLeaveRoom();
  GetRuntime().LoadScene(HudMessage::MAINMENU);
  ZQAdsController::ZQshowInterstitial();
}

void XiPeButton::ClickBtn_Kick() {
  GameXiPe* table = gameXiPe.Get();
  if (table == nullptr || !table->isHost) return;
  const int target = GameXiPe::orderPlayerSellect;
  XiPePlayer* seat = table->SeatOf(target);
  // The selection outlives the player who sat there, so occupancy is checked at the press. Before
  // any selection it is -1, for which SeatOf gives null.
  if (target == table->myOrder || seat == nullptr || !seat->IsHasPlayer()) return;
  XiPeSendMessageGS::SendKickPlayer(target);
}

void XiPeEffect::Play(const Clip& clip) {
  if (clip) Audio::PlayAt(*clip, Vec3{});
}

void XiPeEffect::PlayRandom(const Clips& clips) {
  if (!clips.empty()) Audio::PlayAt(clips[Random::Range(0, static_cast<int>(clips.size()))], Vec3{});
}

void XiPeEffect::AudioTo(int typeTo) {
  // The list order is the bet code: 0 fold, 1 pass, 2 call, 3 raise, 4 the doubled raise and so
  // on. A new code needs a new entry and a new bound together.
  const Clips* lists[] = {&listAudioUpBo, &listAudioNhuongTo, &listAudioTheo,  &listAudioTo,
                          &listAudioTox2, &listAudioTo1_4,    &listAudioTo1_2, &listAudioToTatCa};
  if (typeTo >= 0 && typeTo < 8) PlayRandom(*lists[typeTo]);
}

}  // namespace velmora
