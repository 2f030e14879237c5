/*
 * Shows a seat's name, coins, marks and think-time ring, turns button and card presses into server
 * requests or table calls, and plays the floating texts. A seat counts as taken while idUser is
 * non-empty: SetPlayer fills it and ClearSeat empties it. The ring is drained by a repeating call
 * registered by name, and each floating text by a coroutine that destroys its own object at the
 * end. Widget handles may be empty, so they are tested before drawing, while the seat's stored
 * values change either way.
 */
#include "legacy/xito/xito_player.h"

#include "legacy/xito/game_xito.h"
#include "legacy/xito/xito_protocol.h"
#include "platform/runtime/method_table.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/touch_area.h"
#include "session/saturating.h"
#include "session/table_views.h"
#include "ui/hud_message.h"
#include "ui/utility.h"

namespace velmora {

namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

// --- XiToPlayer -------------------------------------------------------------------------

void XiToPlayer::SetPlayer(const std::string& id, int seatOrder) {
  if (Sprite* ring = imgTime.Get()) ring->Object().SetActive(false);
  SetShown(objHost, false);
  SetShown(objReady, false);
  idUser = id;
  order = seatOrder;
}

void XiToPlayer::ActivePlayer(bool active) {
  if (Sprite* avatar = imgAvatar.Get()) avatar->SetColor(active ? Color::White() : kGrey);
}

void XiToPlayer::SetPlayerState(bool playerState) {
  ready = playerState;
  SetShown(objReady, playerState);
}

// The host is stored as ready but shows the host mark in place of the ready mark; Ready() and the
// start button's count read the flag, not the mark.
void XiToPlayer::SetPlayerIsHost() {
  ready = true;
  SetShown(objReady, false);
  SetShown(objHost, true);
}

void XiToPlayer::UpdatePlayerInfo(const std::string& name, int64_t coins, const std::string& avatar) {
  plCoins = coins;
  idAvatar = avatar;
  nameUser = name;
  if (Label* money = txtUserMoney.Get()) money->SetText(Utility::ConvertMoneyFormat(coins));
  if (Label* label = txtUserName.Get()) label->SetText(name);
  // "0" and an empty string name no picture, so the one on show stays. The asset is looked up
  // before the atlas is switched, so an unknown name leaves both atlas and sprite as they were.
  if (avatar != "0" && !avatar.empty()) {
    if (Sprite* image = imgAvatar.Get()) {
      if (GetRuntime().Assets().Sprite("AvatarPicture/" + avatar)) {
        image->SetAtlas("AvatarPicture");
        image->SetSpriteName(avatar);
      }
    }
  }
}

void XiToPlayer::ClearSeat() {
  // Stopped before the seat is emptied, or the next ticks would go on draining the ring of a seat
  // nobody holds.
  StopTimeToThink();
  if (SceneObject* holder = cardHolder.Get()) {
    for (SceneObject* card : holder->Children()) GetRuntime().Destroy(card);
  }
  // The empty idUser is what makes Seated() false; order keeps its value.
  idUser.clear();
  nameUser.clear();
  plCoins = 0;
  ready = false;
  if (Label* label = txtUserName.Get()) label->SetText("");
  if (Label* label = txtUserMoney.Get()) label->SetText("");
  if (Label* label = actionText.Get()) label->SetText("");
  SetShown(objHost, false);
  SetShown(objReady, false);
  SetShown(objUI, false);
  // Takes back a grey tint, so that the next player does not start with a dimmed avatar.
  ActivePlayer(true);
}

void XiToPlayer::StopTimeToThink() {
  CancelCall("CountDown");
  if (Sprite* ring = imgTime.Get()) ring->Object().SetActive(false);
}

void XiToPlayer::StartTimeToThink(int thinkSeconds) {
  Sprite* ring = imgTime.Get();
  if (ring == nullptr) return;
  // The countdown of an earlier turn may still be running; two repeats would drain the ring at
  // double speed.
  CancelCall("CountDown");
  ring->Object().SetActive(true);
  ring->SetFillAmount(1);
  // The share of the ring lost per 0.02 s tick: 15 seconds give 0.02 / 15 = 0.00133, so 750 ticks
  // empty it. Zero or negative seconds give 1, which empties it on the first tick and avoids the
  // division.
  drain_ = thinkSeconds > 0 ? 0.02f / static_cast<float>(thinkSeconds) : 1;
  CallRepeating("CountDown", 0.01, 0.02);
}

void XiToPlayer::CountDown() {
  Sprite* ring = imgTime.Get();
  if (ring == nullptr) return;
  // Clamped at zero because the last float step can overshoot; the repeat then ends itself on the
  // same tick.
  ring->SetFillAmount(std::max(0.f, ring->fill_amount() - drain_));
  if (ring->fill_amount() <= 0) CancelCall("CountDown");
}

const MethodTable* XiToPlayer::Methods() const {
  // Starts from the base class's table and adds the name that CallRepeating and CancelCall use, so
  // the strings must stay equal.
  static const MethodTable table = MethodTable(Player::Methods()).Add("CountDown", &XiToPlayer::CountDown);
  return &table;
}

// --- XitoButton -------------------------------------------------------------------------

bool XitoButton::CanAfford(const GameXiTo& table) const {
  XiToPlayer* own = table.objPlayers.empty() ? nullptr : table.objPlayers[0].Get();
  const int64_t money = own != nullptr ? own->plCoins : 0;
  // With a stake of 1000 the own seat needs 10000 coins; 9999 brings the alert. A missing own seat
  // counts as no money.
  if (!AtLeastTimes<int64_t>(money, 10, table.roomMoney)) {
    if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT("Bạn không đủ tiền chơi ván này!");
    return false;
  }
  return true;
}

void XitoButton::OnClickReady() {
  GameXiTo* table = gameXito.Get();
  // A press is dropped silently until the table has set isResetted; only then is the money
  // checked, which may raise an alert.
  if (table == nullptr || !table->isResetted) return;
  if (!CanAfford(*table)) return;
  XitoGSRequest::SendReady(table->myOrder);
}

void XitoButton::OnClickStartGame() {
  GameXiTo* table = gameXito.Get();
  if (table == nullptr || !table->isResetted) return;
  int readyCount = 0;
  for (const auto& seat : table->objPlayers) {
    if (seat && seat->ready) ++readyCount;
  }
  if (!CanAfford(*table)) return;
  if (readyCount == 0) {
    if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT("Đối thủ chưa sẵn sàng!");
  }
  XitoGSRequest::SendStartGame();
}

void XitoButton::OnClickSelectHiddenCard() { XitoGSRequest::SendSelectHiddenCard(); }

const MethodTable* XitoButton::Methods() const {
  // The handlers with empty bodies are registered too, so a lookup by their names finds a method.
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("OnClickReady", &XitoButton::OnClickReady)
                                       .Add("OnClickStartGame", &XitoButton::OnClickStartGame)
                                       .Add("OnClickSelectHiddenCard", &XitoButton::OnClickSelectHiddenCard)
                                       .Add("OnToButtonClick", &XitoButton::OnToButtonClick)
                                       .Add("OnClickOutZone", &XitoButton::OnClickOutZone)
                                       .Add("OnCancelButtonClick", &XitoButton::OnCancelButtonClick)
                                       .Add("OnClickKickPlayer", &XitoButton::OnClickKickPlayer)
                                       .Add("OnClickExitRoom", &XitoButton::OnClickExitRoom)
                                       .Add("OnOKButtonClick", &XitoButton::OnOKButtonClick);
  return &table;
}

// --- FinalCardClick ---------------------------------------------------------------------

bool FinalCardClick::OnPointerDown(PointerEvent&) {
  // The component sits on every card copy, so a card without a touch area must turn the press down
  // here.
  if (Object().GetComponent<TouchArea>() == nullptr) return false;
  GameXiTo* table = gameManager.Get();
  if (table == nullptr) return false;
  table->OnClickShowFinalCard();
  return true;
}

// --- TextNotify -------------------------------------------------------------------------

void TextNotify::OnStart() {
  if (Label* label = text.Get()) label->SetAlpha(1);
}

void TextNotify::SetNotify(const std::string& content, Color colour, Vec3 movement, float toScale) {
  SetShown(objBackGround, false);
  if (Label* label = text.Get()) {
    label->SetText(content);
    label->SetColor(colour);
  }
  pos = movement;
  scale = toScale;
  StartNotify();
}

void TextNotify::StartNotify() {
  // SetNotify has stored pos and scale by now; Rise works out its growth from them as it runs, so
  // they must be set before this call.
  Object().SetActive(true);
  StartRoutine(Rise());
}

void TextNotify::ShowNotify(const std::string& content, Color colour, Vec3 movement, float toScale) {
  SetShown(objBackGround, true);
  if (Label* label = text.Get()) {
    label->SetText(content);
    label->SetColor(colour);
  }
  pos = movement;
  scale = toScale;
  StartRoutine(MoveUp());
}

Routine TextNotify::Rise() {
  // At least one step, so that a frame count of zero or less cannot divide by zero below.
  const int steps = std::max(frame, 1);
  // Growth per step, taken from the x scale and added to all three axes. From size 1 with scale
  // 1.5 and 10 steps it is 0.05, which reaches 1.5 after the ten rising steps.
  const float grow = (scale - 1) * Object().LocalScale().x / static_cast<float>(steps);
  const double wait = time / steps;
  auto step = [&](float alpha) {
    Object().SetPosition(Object().Position() + pos * (1.f / static_cast<float>(steps)));
    Object().SetLocalScale(Object().LocalScale() + Vec3{grow, grow, grow});
    if (Label* label = text.Get()) label->SetAlpha(alpha);
  };
  for (int i = 0; i < steps; ++i) {
    co_await Seconds(wait);
    step(1);
  }
  // The fade keeps moving and growing the text, one step for every five of the rise. Ten steps
  // give two more, at alpha 1 and 0.5, so the text travels 1.2 times pos in all.
  for (int i = 0; i < steps; i += 5) {
    co_await Seconds(wait);
    step(1 - static_cast<float>(i) / static_cast<float>(steps));
  }
  co_await Seconds(0.5);
  GetRuntime().Destroy(&Object());
}

Routine TextNotify::MoveUp() {
  const int steps = std::max(frame, 1);
  const float grow = (scale - 1) * Object().LocalScale().x / static_cast<float>(steps);
  co_await Seconds(0.5);
  for (int i = 0; i < steps; ++i) {
    co_await Seconds(time / steps);
    Object().SetPosition(Object().Position() + pos * (1.f / static_cast<float>(steps)));
    // Growth waits until the first tenth of the steps is past: with 10 steps it starts at i = 2
    // and is added eight times, while the movement uses all ten.
    if (i > steps / 10) Object().SetLocalScale(Object().LocalScale() + Vec3{grow, grow, grow});
  }
  co_await Seconds(0.5);
  GetRuntime().Destroy(&Object());
}

}  // namespace velmora
