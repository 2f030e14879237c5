/*
 * Builds the Catte table as a tree of scene objects and wires the parts to their GameCatte.
 * BuildCatteScene registers the templates first, because each seat looks up the card template
 * while it is being built. It then makes the labels, buttons, in-table services, sprites and
 * sounds, and last the five seats. The table reaches its parts through the fields filled here,
 * while the seats and the controller get a pointer back to the table. RegisterCatteScene hands the
 * builder to the scene registry under the table's scene name.
 */
#include "tables/catte/catte_scene.h"

#include <array>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/texture_view.h"
#include "platform/widgets/touch_area.h"
#include "session/catte_constants.h"
#include "session/chat_controller.h"
#include "session/out_game_play_manager.h"
#include "session/scenes.h"
#include "session/table_scene_builder.h"
#include "session/turn_ring.h"
#include "tables/catte/catte_controller.h"
#include "tables/catte/catte_player.h"
#include "tables/catte/game_catte.h"

namespace velmora {

namespace {

// Seat positions round the table, the own seat at the bottom, then counter-clockwise.
constexpr std::array<Vec3, GameCatte::kSeats> kSeatPositions = {
    Vec3{0, -380, 0}, Vec3{250, -40, 0}, Vec3{200, 320, 0}, Vec3{-200, 320, 0}, Vec3{-250, -40, 0}};
// Where each seat's played cards and its kept cards lie on the table (from the screen's
// centre), between the seat and the centre, so that no row runs off the screen.
constexpr std::array<Vec3, GameCatte::kSeats> kHitSpots = {
    Vec3{0, -100, 0}, Vec3{100, -20, 0}, Vec3{200, 185, 0}, Vec3{-200, 185, 0}, Vec3{-100, -20, 0}};
constexpr std::array<Vec3, GameCatte::kSeats> kCatteSpots = {
    Vec3{0, -20, 0}, Vec3{100, 50, 0}, Vec3{200, 120, 0}, Vec3{-200, 120, 0}, Vec3{-100, 50, 0}};
// The own hand above the own seat, under the buttons.
constexpr Vec3 kOwnHandOffset{0, 120, 0};

using Builder = TableSceneBuilder;

// Both templates are looked up by name later in the build: the card's by BuildSeat, the money
// alert's for prefPlyingMoney. Registering them after the seats would break that order.
void RegisterTemplates(Runtime& runtime) {
  runtime.Assets().AddTemplate({kCatteCardTemplate, "Card", true, [](SceneObject& root) {
                                  Runtime& rt = root.GetRuntime();
                                  AddCardBack(root);
                                  root.AddComponent<TouchArea>();
                                  CatteCard* card = root.AddComponent<CatteCard>();
                                  card->id = -1;  // a back: presses do nothing
                                  // The mark hangs under the card's root, so it moves with the
                                  // card. The card keeps it in objStrongest and needs no search by
                                  // name.
                                  SceneObject* mark = rt.CreateObject("Strongest", &root, false);
                                  mark->AddComponent<Sprite>()->SetSpriteName("strongest");
                                  card->objStrongest = mark;
                                }});
  AddMoneyTemplate(runtime, kCatteMoneyTemplate);
}

// Seat is CatteMyPlayer at position 0 and CatteOpponent at 1 to 4. Both go through the same
// wiring, so a field set here has to exist in both types. The position is the place on the screen,
// not the server's order.
template <class Seat>
Seat* BuildSeat(Builder& b, Runtime& runtime, GameCatte& table, SceneObject* parent, int position) {
  Seat* seat = b.AddCardSeat<Seat>(parent, position, kSeatPositions[position], false);
  SceneObject* object = &seat->Object();
  SceneObject* ui = seat->objUI.Get();
  seat->gameCatte = &table;
  seat->rectTransform = object;
  seat->objCard = runtime.Assets().Template(kCatteCardTemplate);
  b.AddAvatarPress(*seat, "onPressPlayer");
  seat->objResult = b.AddSprite("Result", ui, {}, "", false);
  seat->objChayBai = b.AddSprite("ChayBai", ui, {0, 20, 0}, "chaybai", false);
  seat->imgWhite = b.AddSprite("White", ui, {0, -20, 0}, "", false);
  b.AddTurnRing(*seat);
  // The spots are measured from the screen's centre but the row is a child of the seat, so the
  // seat's own position is taken off. For position 1 that is (100, -20) - (250, -40) = (-150, 20),
  // which is towards the centre. Moving a seat therefore leaves its played cards where they were.
  seat->objCardHits = b.Object("Hits", object, kHitSpots[position] - kSeatPositions[position]);
  seat->objCardInHands = b.Object("Hand", object, position == 0 ? kOwnHandOffset : Vec3{});
  seat->objCardCattes = b.Object("Cattes", object, kCatteSpots[position] - kSeatPositions[position]);
  seat->flyingMoney = b.Object("FlyingMoney", object, {0, 40, 0});
  seat->EmotionPlace = b.Object("EmotionPlace", object);
  return seat;
}

}  // namespace

GameCatte* BuildCatteScene(Runtime& runtime) {
  RegisterTemplates(runtime);
  return BuildTableScene<GameCatte>(
      runtime, "Catte", std::string(Scenes::GAME_CATTE), [&](Builder& b, SceneObject* root, GameCatte* table) {
    // The panel is both the buttons' parent and the object that carries CatteController. The
    // buttons below name their handler as a string on that object, so a renamed controller method
    // has to be renamed here too, and the compiler won't point it out.
    SceneObject* panel = b.Object("Buttons", root, {0, -180, 0});
    CatteController* controller = panel->AddComponent<CatteController>();
    controller->gameCatte = table;
    table->controller = controller;

    b.AddTopBarLabels(root, {{&table->txtRoomIndex, "RoomIndex"}, {&table->txtRoomMoney, "RoomMoney"},
                             {&table->txtRoomTime, "RoomTime"}});
    table->objGamePlaying = b.Object("GamePlaying", root, {0, 100, 0}, false);
    table->objDeck = &b.AddSprite("Deck", root, {0, 120, 0}, "deck", false)->Object();
    table->ROUND = b.Object("RoundBanner", root, {}, false);
    table->ROUND->AddComponent<Label>();

    // The in-table services: chat bubbles, turn marker, round effect, settings.
    OutGamePlayManager* services =
        b.AddInTableServices(root, "Catte/NextRound", runtime.Assets().Clip("Sounds/Catte/NextRound"),
                             b.AddRoomSettings(root, GameCatte::kSeats));
    SceneObject* servicesObject = &services->Object();

    // Start and Ready share one place because SetPermision shows Start to the host and Ready to
    // the others. Hit and Show stand apart at -70 and 70.
    table->btnStartGame = b.AddButton("BtnStart", panel, {0, 0, 0}, panel, "StartGame", "Label");
    table->btnStartGame->FindChild("Label")->GetComponent<Label>()->SetText("Bắt đầu");
    table->btnReady = b.AddButton("BtnReady", panel, {0, 0, 0}, panel, "Ready", "Label");
    table->btnHitCard = b.AddButton("BtnHit", panel, {-70, 0, 0}, panel, "HitCard");
    table->btnShowCard = b.AddButton("BtnShow", panel, {70, 0, 0}, panel, "ShowCard");
    // This press goes to the services object and not to the panel, so the in-table services have
    // to be built before this button.
    table->btnSetting = b.AddButton("BtnSetting", root, TableTopBar::kSetting, servicesObject, "OnClickSetting");
    table->btnKick = b.AddButton("BtnKick", panel, {200, 0, 0}, panel, "Kick");
    b.AddButton("BtnBack", root, TableTopBar::kLeave, panel, "OnClickButtonBack", {}, true);

    table->spWin = SpriteOrName(runtime, "CatteResult", "win");
    table->spLose = SpriteOrName(runtime, "CatteResult", "lose");
    table->spTuQuy = SpriteOrName(runtime, "CatteResult", "tuquy");
    table->spThung = SpriteOrName(runtime, "CatteResult", "thung");
    table->spThungPhaSanh = SpriteOrName(runtime, "CatteResult", "thungphasanh");
    table->clipJoinRoom = runtime.Assets().Clip("Sounds/Catte/JoinRoom");
    table->clipLeaveRoom = runtime.Assets().Clip("Sounds/Catte/LeaveRoom");
    table->clipDealCard = runtime.Assets().Clip("Sounds/Catte/DealCard");
    table->clipNewGame = runtime.Assets().Clip("Sounds/Catte/NewGame");
    table->clipWin = runtime.Assets().Clip("Sounds/Catte/Win");
    table->clipHitCard = runtime.Assets().Clip("Sounds/Catte/HitCard");
    table->clipCatchCard = runtime.Assets().Clip("Sounds/Catte/CatchCard");
    table->clipShow = runtime.Assets().Clip("Sounds/Catte/Show");
    table->clipWinRound = runtime.Assets().Clip("Sounds/Catte/WinRound");
    table->clipMaxWin = runtime.Assets().Clip("Sounds/Catte/MaxWin");
    table->prefPlyingMoney = runtime.Assets().Template(kCatteMoneyTemplate);

    SceneObject* seats = b.Object("Seats", root);
    // The index in objPlayers must equal the screen position, because GameCatte::SeatOf uses the
    // position worked out from a server order as an index into this list. So the own seat goes in
    // first, at 0, and the loop adds 1 to 4 in the order of kSeatPositions.
    CatteMyPlayer* me = BuildSeat<CatteMyPlayer>(b, runtime, *table, seats, 0);
    table->myPlayer = me;
    table->objPlayers.emplace_back(me);
    for (int p = 1; p < GameCatte::kSeats; ++p) {
      table->objPlayers.emplace_back(BuildSeat<CatteOpponent>(b, runtime, *table, seats, p));
    }
    b.AddSeatMarkers(root, table->seatMarkers, kSeatPositions);
  });
}

void RegisterCatteScene(Runtime& runtime) {
  Scenes::RegisterTableScene(runtime, Scenes::GAME_CATTE, [](Runtime& rt) { BuildCatteScene(rt); });
}

}  // namespace velmora
