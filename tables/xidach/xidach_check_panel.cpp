/*
 * Shows another seat's hand and the money floating up from a seat. While the hand is hidden,
 * Enabled_CardSkin and SetCardCount drive the skin and its number; on a reveal Tao_Bai rebuilds
 * the open row from card ids and Show_Ultility_Result picks the badge, until RESET_OTHER_CARDS
 * empties the row after its delay. The card faces come from the deck of the running table, so
 * without a table no row can be laid. Flying money stands apart from this: each call makes its own
 * copy, which removes itself.
 */
#include "tables/xidach/xidach_check_panel.h"

#include <fmt/format.h>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/catte_constants.h"
#include "tables/xidach/game_xizach.h"
#include "tables/xidach/xidach_constants.h"
#include "tables/xidach/xidach_player.h"
#include "tables/xidach/xidach_protocol.h"
#include "ui/utility.h"

namespace velmora {

// --- OderCards -------------------------------------------------------------------------

void OderCards::OnStart() {
  Instance = this;
  PlayercardShows.clear();
}

// REAL_ORDER_PLAYERS is sent as it stands, so it must hold the seat's server order, not its screen
// seat, before a tap; it starts at -1.
void OderCards::onClickXetBai() {
  Log::Debug(fmt::format("Xet bai: {}", REAL_ORDER_PLAYERS));
  GameXiZachManager* table = GameXiZachManager::Instance();
  if (table != nullptr && table->AM_I_CAI) XZRequestManager::Send_Xet_Bai(REAL_ORDER_PLAYERS);
}

// All badges go off before one goes on, so at most one shows. An index outside the list, such as
// -1, leaves none.
void OderCards::Show_Ultility_Result(bool open, int badgeIndex) {
  for (const Handle<SceneObject>& badge : After_Flip) {
    if (SceneObject* b = badge.Get()) b->SetActive(false);
  }
  if (!open || badgeIndex < 0 || badgeIndex >= static_cast<int>(After_Flip.size())) return;
  if (SceneObject* b = After_Flip[badgeIndex].Get()) b->SetActive(true);
}

Routine OderCards::Enabled_CardSkin(bool enabled) {
  // The panel can be destroyed during the wait, so it is held by handle and looked up again
  // afterwards; touching members through `this` after co_await would be unsafe.
  Handle<OderCards> self(this);
  if (Sprite* skin = CardSkin.Get()) {
    if (enabled) {
      Vec3 scale = skin->Object().LocalScale();
      // The zoom starts from width 0 with y and z kept, so the skin opens sideways. When
      // disabling, the skin goes at once and the count and background follow 0.01 s later.
      Tweens::ZoomFrom(&skin->Object(), Vec3{0, scale.y, scale.z}, 0.5, {.delay = 0.001, .axes = Axes::X});
    } else {
      skin->Object().SetActive(false);
    }
  }
  co_await Seconds(0.01);
  OderCards* panel = self.Get();
  if (panel == nullptr) co_return;
  if (Label* count = panel->Card_Numbers.Get()) count->Object().SetActive(enabled);
  if (Sprite* bg = panel->BG.Get()) bg->Object().SetActive(enabled);
  if (Sprite* skin = panel->CardSkin.Get()) skin->Object().SetActive(enabled);
}

// Replaces the whole row. Slots are counted by position in `ids`: three ids land at x = -1, 109
// and 219, and an id the deck doesn't know leaves its slot empty instead of closing the gap.
void OderCards::Tao_Bai(const std::vector<int>& ids) {
  PlayercardShows.clear();
  SceneObject* parent = RESULT_CARDS.Get();
  GameXiZachManager* table = GameXiZachManager::Instance();
  if (parent == nullptr) return;
  // The old cards go before the template and deck are checked, so a failed call leaves an empty
  // row, not the last hand.
  GetRuntime().DestroyChildren(parent);
  if (!objCard || table == nullptr || !table->deck) return;
  const int n = static_cast<int>(ids.size());
  for (int i = 0; i < n; ++i) {
    const Card* source = table->deck->CardById(ids[i]);
    SceneObject* object = GetRuntime().Instantiate(*objCard, parent);
    XZCards* card = object != nullptr ? object->GetComponent<XZCards>() : nullptr;
    if (card == nullptr || source == nullptr) continue;
    object->SetLocalPosition({});
    object->SetLocalScale(CatteConstants::MY_SCALE_CARD);
    // CopyFrom sets localPos back to the origin, so the slot must be assigned after it.
    card->CopyFrom(*source);
    // The layout as the table always had it: near 0, steps of 110 to the right.
    card->localPos = {kSpace * i - 0.5f * (n - 1), 0};
    object->SetName(std::to_string(card->number));
    object->SetActive(true);
    PlayercardShows.emplace_back(card);
  }
  // Runs last because it reads each localPos: the cards start together at the origin and spread
  // out to their slots.
  FaceUp(PlayercardShows);
}

void OderCards::SetCardCount(int count) {
  if (Label* label = Card_Numbers.Get()) label->SetText(std::to_string(count));
}

Routine OderCards::RESET_OTHER_CARDS() {
  Handle<OderCards> self(this);
  co_await Seconds(kResetDelay);
  OderCards* panel = self.Get();
  if (panel == nullptr) co_return;
  if (SceneObject* parent = panel->RESULT_CARDS.Get()) panel->GetRuntime().DestroyChildren(parent);
  panel->PlayercardShows.clear();
  co_await Seconds(0.01);
}

const MethodTable* OderCards::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods()).Add("onClickXetBai", &OderCards::onClickXetBai);
  return &table;
}

// --- EffectControl ---------------------------------------------------------------------

void EffectControl::Create_Flying_Money(int64_t amount, Vec3 position, int seat) {
  if (!FlyingMoney) return;
  SceneObject* copy = GetRuntime().Instantiate(*FlyingMoney, position);
  if (copy == nullptr) return;
  GameXiZachManager* table = GameXiZachManager::Instance();
  if (table != nullptr && seat >= 0 && seat < static_cast<int>(table->objPlayers.size())) {
    if (XiZachPlayer* owner = table->objPlayers[seat].Get()) copy->SetParent(&owner->Object(), true);
  }
  if (Label* text = copy->GetComponentInChildren<Label>(true)) {
    // Zero counts as no gain: it is shown in white and without a plus sign.
    if (amount <= 0) {
      text->SetText(Utility::ConvertMoneyFormat(amount));
      text->SetColor(Color::White());
    } else {
      std::string shown = "+";
      shown += Utility::ConvertMoneyFormat(amount);
      text->SetText(shown);
    }
    Tweens::Fade(&text->Object(), 0, kFadeSeconds);
  }
  // The rise is set for 4 s but the copy is destroyed after 2 s, so it never covers the full 200;
  // the text has already faded out by then, at 1.5 s.
  Tweens::SlideBy(copy, Vec3{0, kRise, 0}, kRiseSeconds, {.delay = 0.01});
  GetRuntime().Destroy(copy, kLifetime);
}

}  // namespace velmora
