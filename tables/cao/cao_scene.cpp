/*
 * Builds the Cào table's object tree in code and wires it to GameCao. Templates are registered
 * first, because the seats and the money prefab fetch them by name. The builder callback then
 * makes the controller, labels, buttons, sounds, services and seats, and stores handles to them in
 * the table. Nothing is dealt or seated here; GameCao does that from its own start and the
 * server's commands.
 */
#include "tables/cao/cao_scene.h"

#include <array>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/touch_area.h"
#include "session/out_game_play_manager.h"
#include "session/scenes.h"
#include "session/setting_game_card.h"
#include "session/table_scene_builder.h"
#include "session/turn_ring.h"
#include "tables/cao/cao_constants.h"
#include "tables/cao/cao_controller.h"
#include "tables/cao/cao_player.h"
#include "tables/cao/game_cao.h"

namespace velmora {

namespace {

// Seat positions round the table, the own seat at the bottom.
constexpr std::array<Vec3, GameCao::kSeats> kSeatPositions = {Vec3{0, -380, 0}, Vec3{260, -100, 0},
                                                              Vec3{180, 300, 0}, Vec3{-180, 300, 0},
                                                              Vec3{-260, -100, 0}};

// The result always holds a value: when the lookup fails, a sprite asset with only its path, atlas
// and name filled in stands in for it.
std::optional<SpriteAsset> SpriteOf(Runtime& runtime, const std::string& atlas, const std::string& name) {
  if (auto sprite = runtime.Assets().Sprite(atlas + "/" + name)) return sprite;
  return SpriteAsset{atlas + "/" + name, atlas, name, 0, 0};
}

using Builder = TableSceneBuilder;

// Must run before any seat is built, as BuildSeat and prefPlyingMoney look these templates up by
// the same constants.
void RegisterTemplates(Runtime& runtime) {
  runtime.Assets().AddTemplate({CaoConstants::kCardTemplate, "Card", true, [](SceneObject& root) {
                                  AddCardBack(root);
                                  root.AddComponent<TouchArea>();
                                  root.AddComponent<CaoCard>();
                                }});
  AddMoneyTemplate(runtime, CaoConstants::kMoneyTemplate);
}

// Builds one seat of either kind, so the own seat and the opponents get the same set of child
// objects. The position is the local seat and indexes kSeatPositions, so it must be 0 to 4.
template <class Seat>
Seat* BuildSeat(Builder& b, Runtime& runtime, GameCao& table, SceneObject* parent, int position) {
  Seat* seat = b.AddCardSeat<Seat>(parent, position, kSeatPositions[position], true);
  SceneObject* object = &seat->Object();
  seat->gameCao = &table;
  seat->objCard = runtime.Assets().Template(CaoConstants::kCardTemplate);
  b.AddAvatarPress(*seat, "onPressSeat");
  seat->objResult = b.AddSprite("Result", seat->objUI.Get(), {}, "", false);
  // The cards lie above the seat, or below it for the two seats at the top, clear of the
  // top bar.
  const Vec3 cards = kSeatPositions[position].y > 0 ? Vec3{0, -150, 0} : Vec3{0, 110, 0};
  // Hand and Shows start from the same offset. A top seat at y 300 gets its cards at 300 - 150 =
  // 150; the own seat at -380 gets them at -380 + 110 = -270.
  seat->objCardInHands = b.Object("Hand", object, cards);
  seat->objCardShows = b.Object("Shows", object, cards);
  seat->flyingMoney = b.Object("FlyingMoney", object, {0, 40, 0});
  seat->EmotionPlace = b.Object("EmotionPlace", object);
  return seat;
}

}  // namespace

GameCao* BuildCaoScene(Runtime& runtime) {
  RegisterTemplates(runtime);
  return BuildTableScene<GameCao>(runtime, "Cao", "GameBaiCao", [&](Builder& b, SceneObject* root, GameCao* table) {
    SceneObject* panel = b.Object("Buttons", root, {0, -150, 0});  // above the own cards
    CaoController* controller = panel->AddComponent<CaoController>();
    // Table and controller refer to each other: the controller reads the table's state for a
    // press, and the table keeps the controller it was built with.
    controller->gameCao = table;
    table->controller = controller;

    b.AddTopBarLabels(root, {{&table->txtRoomIndex, "RoomIndex"}, {&table->txtRoomMoney, "RoomMoney"},
                             {&table->txtRoomTime, "RoomTime"}, {&table->txtRoomType, "RoomType"}});
    table->objGamePlaying = b.Object("GamePlaying", root);
    table->objDeck = &b.AddSprite("Deck", root, {0, 60, 0}, "deck", false)->Object();
    Sprite* ring = b.AddSprite("Time", root, {0, 60, 0}, "time", false);
    ring->SetFillDirection(FillDirection::Radial360);
    TurnRing* turn = root->AddComponent<TurnRing>();
    turn->imgTime = ring;
    table->imgTime = turn;

    // The last object and string of each button name the receiver and its method. The receiver is
    // the panel because the controller sits on it, so renaming a handler means changing the string
    // here too. Start and Ready lie on the same spot.
    table->btnStartGame = b.AddButton("BtnStart", panel, {0, 0, 0}, panel, "StartGame", "Content");
    table->btnReady = b.AddButton("BtnReady", panel, {0, 0, 0}, panel, "Ready", "Content");
    table->btnFlipCard = b.AddButton("BtnFlipAll", panel, {150, 0, 0}, panel, "FlipAllCard");
    table->btnSettingRoom = b.AddButton("BtnSetting", root, TableTopBar::kSetting, panel, "OnSettingBtnClick");
    // Exit and Kick are switched on here and not stored in the table, so HideAllButton leaves them
    // alone.
    b.AddButton("BtnExit", root, TableTopBar::kLeave, panel, "ShowBoxExit")->SetActive(true);
    b.AddButton("BtnKick", panel, {-150, 0, 0}, panel, "Kick")->SetActive(true);

    table->spWin = SpriteOf(runtime, "CaoResult", "win");
    table->spLose = SpriteOf(runtime, "CaoResult", "lose");
    table->spDraw = SpriteOf(runtime, "CaoResult", "draw");
    // Each pair holds the address of a clip field and the last part of its asset path. Only the
    // first spells out std::pair; the others take their type from it.
    for (auto [clip, name] : {std::pair{&table->clipJoinRoom, "JoinRoom"}, {&table->clipLeaveRoom, "LeaveRoom"},
                              {&table->clipDealCard, "DealCard"}, {&table->clipNewGame, "NewGame"},
                              {&table->clipWin, "Win"}, {&table->clipDraw, "Draw"}, {&table->clipLose, "Lose"},
                              {&table->clipFlipCard, "FlipCard"}}) {
      *clip = runtime.Assets().Clip(std::string("Sounds/Cao/") + name);
    }
    table->prefPlyingMoney = runtime.Assets().Template(CaoConstants::kMoneyTemplate);

    // The in-table services: chat, turn marker, player-info panel, room-settings dialog.
    controller->PanelSetting = b.AddInTableServices(root, {}, std::nullopt, b.AddRoomSettings(root, GameCao::kSeats))->PanelSetting;

    SceneObject* seats = b.Object("Seats", root);
    // The own seat goes in first and the others follow by position, so an index into objPlayers is
    // the local seat. SeatAt relies on this order.
    CaoMyPlayer* me = BuildSeat<CaoMyPlayer>(b, runtime, *table, seats, 0);
    table->myPlayer = me;
    table->objPlayers.emplace_back(me);
    for (int p = 1; p < GameCao::kSeats; ++p) {
      table->objPlayers.emplace_back(BuildSeat<CaoOpponent>(b, runtime, *table, seats, p));
    }
    b.AddSeatMarkers(root, table->seatMarkers, kSeatPositions);
  });
}

void RegisterCaoScene(Runtime& runtime) {
  Scenes::RegisterTableScene(runtime, Scenes::GAME_CAO, [](Runtime& rt) { BuildCaoScene(rt); });
}

}  // namespace velmora
