#include "tables/phom/phom_scene.h"

#include <array>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/texture_view.h"
#include "platform/widgets/touch_area.h"
#include "session/chat_controller.h"
#include "session/out_game_play_manager.h"
#include "session/phom_constants.h"
#include "session/scenes.h"
#include "session/table_scene_builder.h"
#include "session/turn_ring.h"
#include "tables/phom/game_phom.h"
#include "tables/phom/phom_controller.h"
#include "tables/phom/phom_player.h"

namespace velmora {

namespace {

constexpr int kMelds = 4;  // meld anchors per seat
// Seat positions round the table, the own seat at the bottom, clear of the top bar and of
// the hub's mini-game button in the bottom-right corner.
constexpr std::array<Vec3, 4> kSeatPositions = {Vec3{0, -380, 0}, Vec3{230, 40, 0}, Vec3{0, 300, 0},
                                                Vec3{-230, 40, 0}};
// Each seat's discard row (from the screen's centre): the own and the side seats' between
// the seat and the table's centre, the side seats' below them; the top seat's left of it,
// level with its avatar, as its melds lie right of it, since below it the side seats' meld
// rows leave no room for a row of four. The remaining cards show where the own hand was, or
// by the discards for the other seats.
constexpr std::array<Vec3, 4> kHitSpots = {Vec3{0, -90, 0}, Vec3{190, -100, 0}, Vec3{-150, 300, 0},
                                           Vec3{-190, -100, 0}};
// The meld anchors of each seat (from the screen's centre), far enough apart for a meld of
// four at the row spacing: two rows of two between the own discards and the side seats
// (the own melds are centred on their anchors), two rows of two right of the top seat,
// under the top bar and clear of the table menu's button, and two rows of two above each
// side seat (the others' melds start at the anchor).
constexpr std::array<std::array<Vec3, kMelds>, 4> kMeldAnchors = {{
    {Vec3{-75, -15, 0}, Vec3{75, -15, 0}, Vec3{-75, 65, 0}, Vec3{75, 65, 0}},
    {Vec3{61, 135, 0}, Vec3{203, 135, 0}, Vec3{61, 215, 0}, Vec3{203, 215, 0}},
    {Vec3{66, 382, 0}, Vec3{202, 382, 0}, Vec3{66, 302, 0}, Vec3{202, 302, 0}},
    {Vec3{-151, 135, 0}, Vec3{-293, 135, 0}, Vec3{-151, 215, 0}, Vec3{-293, 215, 0}},
}};
constexpr std::array<Vec3, 4> kAsideSpots = {Vec3{0, -250, 0}, Vec3{110, -30, 0}, Vec3{0, 120, 0},
                                             Vec3{-110, -30, 0}};
// The own hand above the own seat, scaled so that ten cards at their fixed spacing fit the
// screen's width.
constexpr Vec3 kOwnHandOffset{0, 130, 0};
constexpr float kOwnHandScale = 0.6f;

using Builder = TableSceneBuilder;

void RegisterTemplates(Runtime& runtime) {
  runtime.Assets().AddTemplate({kPhomCardTemplate, "Card", true, [](SceneObject& root) {
                                  Runtime& rt = root.GetRuntime();
                                  AddCardBack(root);
                                  root.SetLocalScale(PhomConstants::SCALE_CARD);
                                  root.AddComponent<TouchArea>();
                                  PhomCard* card = root.AddComponent<PhomCard>();
                                  card->id = -1;  // a back: taps do nothing
                                  SceneObject* mark = rt.CreateObject("Catch", &root, false);
                                  mark->AddComponent<Sprite>()->SetSpriteName("catch");
                                  card->objCatch = mark;
                                }});
  AddMoneyTemplate(runtime, kPhomMoneyTemplate);
}

template <class Seat>
Seat* BuildSeat(Builder& b, Runtime& runtime, GamePhom& table, SceneObject* parent, int position) {
  Seat* seat = b.AddCardSeat<Seat>(parent, position, kSeatPositions[position], position == 0);
  SceneObject* object = &seat->Object();
  SceneObject* ui = seat->objUI.Get();
  seat->gamePhom = &table;
  seat->objCard = runtime.Assets().Template(kPhomCardTemplate);
  seat->objResult = b.AddSprite("Result", ui, {0, 0, 0}, "", false);
  seat->objResult2 = b.AddSprite("Result2", ui, {0, -30, 0}, "", false);
  b.AddTurnRing(*seat);
  const Vec3 at = kSeatPositions[position];
  seat->objCardHits = b.Object("Hits", object, kHitSpots[position] - at);
  seat->objCardInHands = b.Object("Hand", object, position == 0 ? kOwnHandOffset : Vec3{});
  if (position == 0) seat->objCardInHands->SetLocalScale({kOwnHandScale, kOwnHandScale, 1});
  seat->objCardRemains = b.Object("Remains", object, kAsideSpots[position] - at);
  for (int k = 0; k < kMelds; ++k) {
    seat->objPhomCards.emplace_back(
        b.Object("Phom" + std::to_string(k), object, kMeldAnchors[position][k] - at));
  }
  seat->flyingMoney = b.Object("FlyingMoney", object, {0, 40, 0});
  seat->EmotionPlace = b.Object("EmotionPlace", object);
  return seat;
}

}  // namespace

GamePhom* BuildPhomScene(Runtime& runtime) {
  RegisterTemplates(runtime);
  return BuildTableScene<GamePhom>(runtime, "Phom", "GamePhom", [&](Builder& b, SceneObject* root, GamePhom* table) {
    SceneObject* panel = b.Object("Buttons", root, {0, -170, 0});
    PhomController* controller = panel->AddComponent<PhomController>();
    controller->gamePhom = table;

    b.AddTopBarLabels(root, {{&table->txtRoomIndex, "RoomIndex"}, {&table->txtRoomMoney, "RoomMoney"},
                             {&table->txtRoomTime, "RoomTime"}, {&table->txtRoomType, "RoomType"}});
    table->txtRound = b.AddLabel("Round", root, {0, 250, 0}, false);
    table->objGamePlaying = b.Object("GamePlaying", root);
    table->objDeck = &b.AddSprite("Deck", root, {0, 100, 0}, "deck", false)->Object();

    table->btnStartGame = b.AddButton("BtnStart", panel, {0, 0, 0}, panel, "StartGame", "Content");
    table->btnReady = b.AddButton("BtnReady", panel, {0, 0, 0}, panel, "Ready", "Content");
    table->btnTakeCard = b.AddButton("BtnTake", panel, {-200, 0, 0}, panel, "TakeCard");
    table->btnHitCard = b.AddButton("BtnHit", panel, {-70, 0, 0}, panel, "HitCard");
    table->btnCatchCard = b.AddButton("BtnCatch", panel, {60, 0, 0}, panel, "CatchCard");
    table->btnCreatePhom = b.AddButton("BtnCreatePhom", panel, {190, 0, 0}, panel, "CreatePhom");
    table->btnShowPhom = b.AddButton("BtnShowPhom", panel, {60, 0, 0}, panel, "ShowPhom");
    table->btnSendCard = b.AddButton("BtnSend", panel, {190, 0, 0}, panel, "SendCard");
    table->btnSetting = b.AddButton("BtnSetting", root, TableTopBar::kSetting, panel, "SubmitSetting");
    table->btnXep = b.AddButton("BtnXep", panel, {-200, 60, 0}, panel, "onClickXepBai");
    table->btnXep->SetActive(true);
    b.AddButton("BtnExit", root, TableTopBar::kLeave, panel, "onClickExit")->SetActive(true);

    table->spWin = SpriteOrName(runtime, "PhomResult", "win");
    table->spLose = SpriteOrName(runtime, "PhomResult", "lose");
    table->spFire = SpriteOrName(runtime, "PhomResult", "mom");
    table->spDen = SpriteOrName(runtime, "PhomResult", "den");
    table->spPlayerU = SpriteOrName(runtime, "PhomResult", "u");
    table->spLoseSecond = SpriteOrName(runtime, "PhomResult", "second");
    table->spLoseThree = SpriteOrName(runtime, "PhomResult", "third");
    table->spLostEnd = SpriteOrName(runtime, "PhomResult", "last");
    table->clipJoinRoom = runtime.Assets().Clip("Sounds/Phom/JoinRoom");
    table->clipLeaveRoom = runtime.Assets().Clip("Sounds/Phom/LeaveRoom");
    table->clipDealCard = runtime.Assets().Clip("Sounds/Phom/DealCard");
    table->clipNewGame = runtime.Assets().Clip("Sounds/Phom/NewGame");
    table->clipWin = runtime.Assets().Clip("Sounds/Phom/Win");
    table->clipLose = runtime.Assets().Clip("Sounds/Phom/Lose");
    table->clipTakeCard = runtime.Assets().Clip("Sounds/Phom/TakeCard");
    table->clipHitCard = runtime.Assets().Clip("Sounds/Phom/HitCard");
    table->clipCatchCard = runtime.Assets().Clip("Sounds/Phom/CatchCard");
    table->clipShowPhom = runtime.Assets().Clip("Sounds/Phom/ShowPhom");
    table->clipSendCard = runtime.Assets().Clip("Sounds/Phom/SendCard");
    table->clipCreatePhom = runtime.Assets().Clip("Sounds/Phom/CreatePhom");
    table->prefPlyingMoney = runtime.Assets().Template(kPhomMoneyTemplate);

    // The in-table services: chat bubbles, turn marker, round banner.
    b.AddInTableServices(root, "Phom/NextRound", runtime.Assets().Clip("Sounds/Phom/NextRound"));

    SceneObject* seats = b.Object("Seats", root);
    PhomMyPlayer* me = BuildSeat<PhomMyPlayer>(b, runtime, *table, seats, 0);
    table->myPlayer = me;
    table->objPlayers.emplace_back(me);
    for (int p = 1; p < GamePhom::kSeats; ++p) {
      PhomOpponent* opponent = BuildSeat<PhomOpponent>(b, runtime, *table, seats, p);
      opponent->objCardCatchs = b.Object("Catchs", &opponent->Object(), kAsideSpots[p] - kSeatPositions[p]);
      table->objPlayers.emplace_back(opponent);
    }
    b.AddSeatMarkers(root, table->seatMarkers, kSeatPositions);
  });
}

void RegisterPhomScene(Runtime& runtime) {
  Scenes::RegisterTableScene(runtime, Scenes::GAME_PHOM, [](Runtime& rt) { BuildPhomScene(rt); });
}

}  // namespace velmora
