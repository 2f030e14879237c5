/*
 * Builds the Xì Dách table entirely in code and wires its parts together. BuildXiDachScene
 * registers the card and flying-money templates, then fills the scene in the callback it gives to
 * BuildTableScene: buttons and their controller, labels, messages, settings and services, and last
 * the seats. Widgets are handed over by storing them in fields of the table, seat or panel that
 * drives them, while buttons name their handler as a string on a target object. Templates have to
 * be registered before the seats are built, because the seat and panel builders fetch them by key.
 */
#include "tables/xidach/xidach_scene.h"

#include <array>
#include <string>

#include "platform/canvas/canvas.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/out_game_play_manager.h"
#include "session/scenes.h"
#include "session/setting_game_card.h"
#include "session/table_scene_builder.h"
#include "session/turn_ring.h"
#include "tables/xidach/game_xizach.h"
#include "tables/xidach/xidach_check_panel.h"
#include "tables/xidach/xidach_controller.h"
#include "tables/xidach/xidach_player.h"
#include "ui/alert_dialog.h"
#include "ui/ui_services_builder.h"

namespace velmora {

namespace {

// Sizes the name list in Badges. A sixth name would not compile, while a missing one would leave a
// null pointer in the array, so change the two together.
constexpr int kBadges = 5;
// Set on the money template itself, so a flying amount has this colour unless it is recoloured.
// The variants test expects gains to keep it and zero and losses to turn white.
constexpr Color kGainColour{1, 0.85f, 0.1f, 1};
// Seat positions round the table, the own seat at the bottom.
constexpr std::array<Vec3, 5> kSeatPositions = {Vec3{0, -380, 0}, Vec3{260, -100, 0}, Vec3{200, 280, 0},
                                                Vec3{-200, 280, 0}, Vec3{-260, -100, 0}};
// A seat's check panel opens above the seat, or below it for the two seats at the top, so
// that it stays clear of the top bar.
constexpr Vec3 kPanelAbove{0, 130, 0};
constexpr Vec3 kPanelBelow{0, -150, 0};

using Builder = TableSceneBuilder;

// The hand badges of a seat, hidden.
std::vector<Handle<SceneObject>> Badges(Builder& b, SceneObject* parent) {
  // The position here becomes the badge's index in the returned vector, so code that picks a badge
  // by number depends on this order: index 3 is "xidach".
  static constexpr std::array<const char*, kBadges> names = {"non", "quac", "ngulinh", "xidach", "xibang"};
  std::vector<Handle<SceneObject>> badges;
  for (const char* name : names) badges.emplace_back(&b.AddSprite(name, parent, {}, name, false)->Object());
  return badges;
}

// The fill callbacks capture nothing and work only on the root they are given, so they stay valid
// after this function has returned.
void RegisterTemplates(Runtime& runtime) {
  runtime.Assets().AddTemplate({kXiDachCardTemplate, "Card", true, [](SceneObject& root) {
                                  Sprite* face = AddCardBack(root);
                                  root.AddComponent<XZCards>()->imgCard = face;
                                }});
  runtime.Assets().AddTemplate({kXiDachMoneyTemplate, "FlyingMoney", true, [](SceneObject& root) {
                                  // The name "Text" is part of the contract: the test support
                                  // finds the amount of a flying object by looking up the child of
                                  // that name.
                                  Label* text = root.GetRuntime().CreateObject("Text", &root)->AddComponent<Label>();
                                  text->SetColor(kGainColour);
                                }});
}

// Serves both seat classes, XZMyPlayer at position 0 and XZOpponent elsewhere, so it may only set
// fields that both have. The caller adds what differs to the returned seat. The position indexes
// kSeatPositions without a check and has to stay within 0 to 4.
template <class Seat>
Seat* BuildSeat(Builder& b, Runtime& runtime, GameXiZachManager& table, SceneObject* parent, int position) {
  SceneObject* object = b.Object("Player" + std::to_string(position), parent, kSeatPositions[position]);
  Seat* seat = object->AddComponent<Seat>();
  seat->gameXizach = &table;
  seat->objCard = runtime.Assets().Template(kXiDachCardTemplate);
  // Only the own seat starts with its UI showing; the other four start with it hidden.
  SceneObject* ui = b.Object("UI", object, {}, position == 0);
  seat->objUI = ui;
  seat->imgAvatar = b.AddSprite("Avatar", ui, {}, "avatar");
  seat->txtUserName = b.AddLabel("Name", ui, {0, -60, 0});
  seat->txtUserMoney = b.AddLabel("Money", ui, {0, -80, 0});
  seat->objHost = b.Object("Host", object, {40, 40, 0}, false);
  seat->objReady = b.Object("Ready", object, {0, 60, 0}, false);
  seat->imgDan = b.Object("Dan", object, {-40, 40, 0}, false);
  seat->objResult = b.AddSprite("Result", object, {}, "", false);
  // The own bet shows beside the avatar, as the own hand lies above it.
  SceneObject* bet = b.Object("Bet", object, position == 0 ? Vec3{-120, 0, 0} : Vec3{0, 90, 0}, false);
  seat->ObjbetMoney = bet;
  seat->betMoney = b.AddLabel("BetMoney", bet, {});
  Sprite* ring = b.AddSprite("Time", object, {}, "time", false);
  ring->SetFillDirection(FillDirection::Radial360);
  // The seat and its TurnRing share this one sprite, so what the turn timer fills can also be read
  // through the seat's imgTime.
  seat->imgTime = ring;
  TurnRing* turn = object->AddComponent<TurnRing>();
  turn->imgTime = ring;
  seat->turnRing = turn;
  // The variants test counts the children of this object to see which seat the deal has reached.
  seat->rect = b.Object("DealTarget", object, {0, 20, 0});
  EffectControl* effect = object->AddComponent<EffectControl>();
  effect->FlyingMoney = runtime.Assets().Template(kXiDachMoneyTemplate);
  seat->Effect = effect;
  seat->EmotionPlace = b.Object("EmotionPlace", object, {0, 80, 0});
  return seat;
}

// The panel, its background, its card skin and its badges all start hidden. Activating the panel
// object alone therefore does not bring up the other three; each has to be switched on itself.
OderCards* BuildPanel(Builder& b, Runtime& runtime, SceneObject* seat, Vec3 offset) {
  SceneObject* object = b.Object("Cards", seat, offset, false);
  OderCards* panel = object->AddComponent<OderCards>();
  panel->objCard = runtime.Assets().Template(kXiDachCardTemplate);
  panel->BG = b.AddSprite("BG", object, {}, "panel", false);
  panel->CardSkin = b.AddSprite("CardSkin", object, {}, "skin", false);
  panel->RESULT_CARDS = b.Object("ResultCards", object);
  panel->After_Flip = Badges(b, object);
  // The whole panel is the dealer's check control; the count of cards shows on it.
  SceneObject* tap = b.AddButton("Tap", object, {}, object, "onClickXetBai", {}, true);
  panel->Card_Numbers = b.AddLabel("CardNumbers", tap, {30, -30, 0}, false);
  return panel;
}

}  // namespace

GameXiZachManager* BuildXiDachScene(Runtime& runtime) {
  RegisterTemplates(runtime);
  return BuildTableScene<GameXiZachManager>(
      runtime, "XiDach", "GameXiZach", [&](Builder& b, SceneObject* root, GameXiZachManager* table) {
    SceneObject* panel = b.Object("Buttons", root, {0, -165, 0});
    // The controller sits on the button panel, which is why the buttons below pass the panel as
    // target and name the controller's methods. Renaming one of those methods means changing its
    // string here too.
    XiZachButtonController* controller = panel->AddComponent<XiZachButtonController>();
    controller->gameXidach = table;

    // Passes the addresses of the table's own label fields, so the builder can store each label as
    // it makes it.
    b.AddTopBarLabels(root, {{&table->txtRoomIndex, "RoomIndex"}, {&table->txtRoomMoney, "RoomMoney"},
                             {&table->txtRoomTime, "RoomTime"}, {&table->txtRoomType, "RoomType"}});
    table->GameStarted = b.Object("GameStarted", root, {0, 100, 0}, false);
    table->objDeck = &b.AddSprite("Deck", root, {0, 60, 0}, "deck", false)->Object();

    // Buttons that share a spot are alternatives: BtnReady and BtnCancelReady at the centre,
    // BtnDan and BtnXetAll at x 130, BtnUpHost and BtnDownHost at (-200, 60). Showing both of a
    // pair would draw one over the other.
    table->btnReady = b.AddButton("BtnReady", panel, {0, 0, 0}, panel, "OnReadyBtnClick");
    table->btnCancelReady = b.AddButton("BtnCancelReady", panel, {0, 0, 0}, panel, "OnBoReadyBtnClick");
    table->btnStartGame = b.AddButton("BtnStart", panel, {0, 60, 0}, panel, "OnStartBtnClick", "Label");
    table->btnStartGame->FindChild("Label")->GetComponent<Label>()->SetText("Bắt đầu");
    table->btnGetCards = b.AddButton("BtnGetCard", panel, {-130, 0, 0}, panel, "OnClick_RutCard");
    table->btnDan = b.AddButton("BtnDan", panel, {130, 0, 0}, panel, "Onlick_DanBai");
    table->btnXettAll = b.AddButton("BtnXetAll", panel, {130, 0, 0}, nullptr, "");
    table->Up_Host = b.AddButton("BtnUpHost", panel, {-200, 60, 0}, panel, "OnClick_Lencai");
    table->Down_Host = b.AddButton("BtnDownHost", panel, {-200, 60, 0}, panel, "OnClick_Xuongcai");
    // A child of the root and not of the button panel, so hiding the panel does not hide it,
    // although its clicks still go to the controller there.
    b.AddButton("BtnBack", root, TableTopBar::kLeave, panel, "OnClickButtonBack", {}, true);

    table->clipLeaveRoom = runtime.Assets().Clip("Sounds/XiDach/LeaveRoom");
    table->clipDealCard = runtime.Assets().Clip("Sounds/XiDach/DealCard");

    // The floating messages.
    SceneObject* canvas = b.Object("Canvas", root);
    canvas->AddComponent<canvas::Canvas>();
    BuildAlertDialog(canvas);

    // The dealer's room settings (minimum and maximum bet, think time), opened by the table
    // menu's settings item and the table's settings button.
    SettingGameCard* card = b.AddRoomSettings(root, GameXiZachManager::kSeats, true);
    // The in-table services, with the dealer's room settings as their settings dialog; the
    // table menu offers them to the dealer.
    OutGamePlayManager* services = b.AddInTableServices(root, {}, std::nullopt, card, "Xidach_OpenMenu");
    table->btnSettingRoom = b.AddButton("BtnSettingRoom", root, TableTopBar::kSetting, &services->Object(), "OnClickSetting");

    SceneObject* seats = b.Object("Seats", root);
    XZMyPlayer* me = BuildSeat<XZMyPlayer>(b, runtime, *table, seats, 0);
    me->objCardInHands = b.Object("Hand", &me->Object(), {0, 120, 0});
    me->spriteResult = Badges(b, &me->Object());
    table->myPlayer = me;
    // The own seat has to be appended first, since objPlayers is indexed by screen seat. The loop
    // then adds 1 to 4 in turn, so objPlayers[p] stands at kSeatPositions[p].
    table->objPlayers.emplace_back(me);
    for (int p = 1; p < GameXiZachManager::kSeats; ++p) {
      XZOpponent* opponent = BuildSeat<XZOpponent>(b, runtime, *table, seats, p);
      // Seats 2 and 3 have y 280, so their panels open at 280 - 150 = 130; seats 1 and 4 have y
      // -100, so theirs open at -100 + 130 = 30.
      opponent->OtherPlayerCardsShowing = BuildPanel(b, runtime, &opponent->Object(), kSeatPositions[p].y > 0 ? kPanelBelow : kPanelAbove);
      table->objPlayers.emplace_back(opponent);
    }
    b.AddSeatMarkers(root, table->seatMarkers, kSeatPositions);
  });
}

void RegisterXiDachScene(Runtime& runtime) {
  // The returned table pointer is dropped here; the test fixture, for one, gets the table from
  // GameXiZachManager::Instance().
  Scenes::RegisterTableScene(runtime, Scenes::GAME_XIZACH, [](Runtime& rt) { BuildXiDachScene(rt); });
}

}  // namespace velmora
