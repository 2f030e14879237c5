/*
 * Builds the whole XiPe table in code: templates first, then the labels, pot, buttons, sounds,
 * card chooser, services and seats. Each object is stored in a field of GameXiPe, its button
 * panel, its effects or a seat, and those classes work through these references once the scene
 * runs. Buttons are tied to their handlers by method name. The order matters in places: templates
 * must exist before they are fetched, and the settings button gets its click target only after the
 * services are made.
 */
#include "tables/xipe/xipe_scene.h"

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
#include "session/table_scene_builder.h"
#include "session/turn_ring.h"
#include "tables/xipe/game_xipe.h"
#include "tables/xipe/xipe_button.h"
#include "tables/xipe/xipe_player.h"
#include "tables/xipe/xipe_two_first_cards.h"

namespace velmora {

namespace {

// These names are used twice, for registering a template and for fetching it, so both sides must
// go through the constants.
constexpr const char* kCardTemplate = "XiPe/Card";
constexpr const char* kChipTemplate = "XiPe/Chip";
constexpr const char* kMoneyTemplate = "XiPe/FlyingMoney";
constexpr const char* kBetTemplate = "XiPe/MoneyTo";

// Indexed by seat position, starting with the own seat at the bottom and going counter-clockwise:
// right, top right, top left, left. The offset arrays below use the same indexes, so reordering
// one means reordering all three.
constexpr std::array<Vec3, GameXiPe::kSeats> kSeatPositions = {Vec3{0, -380, 0}, Vec3{260, -40, 0},
                                                               Vec3{180, 300, 0}, Vec3{-180, 300, 0},
                                                               Vec3{-260, -40, 0}};
// Where each seat's cards and bet chips lie, from the seat: above it, beside it towards the
// centre, or below it for the two seats at the top, clear of the top bar.
constexpr std::array<Vec3, GameXiPe::kSeats> kHandOffsets = {Vec3{0, 120, 0}, Vec3{0, 110, 0}, Vec3{0, -150, 0},
                                                             Vec3{0, -150, 0}, Vec3{0, 110, 0}};
// Added to the seat's position: seat 1 at x 260 puts its chips at 130 and seat 4 at -260 puts them
// at -130, both nearer the centre. Seat 0's chips land at y -95, above its hand at -260.
constexpr std::array<Vec3, GameXiPe::kSeats> kChipOffsets = {Vec3{0, 285, 0}, Vec3{-130, 0, 0}, Vec3{0, -235, 0},
                                                             Vec3{0, -235, 0}, Vec3{130, 0, 0}};

using Builder = TableSceneBuilder;

void RegisterTemplates(Runtime& runtime) {
  runtime.Assets().AddTemplate({kCardTemplate, "Card", true, [](SceneObject& root) {
                                  AddCardBack(root);
                                  // The touch area is present but switched off, so a new card
                                  // takes no touches until code enables it.
                                  root.AddComponent<TouchArea>()->SetEnabled(false);
                                  root.AddComponent<XiPeCard>();
                                }});
  runtime.Assets().AddTemplate({kChipTemplate, "Chip", true, [](SceneObject& root) {
                                  Sprite* chip = root.AddComponent<Sprite>();
                                  chip->SetAtlas("Chip");
                                  chip->SetSize(40, 40);  // a pile by the seat, not over its cards
                                  root.SetTag("Chip");
                                }});
  AddMoneyTemplate(runtime, kMoneyTemplate);
  runtime.Assets().AddTemplate({kBetTemplate, "MoneyTo", true, [](SceneObject& root) { root.AddComponent<Label>(); }});
}

// Shared by the own seat and the opponents, whose types must both offer the fields filled in here.
// The position indexes the arrays unchecked, so it must lie between 0 and kSeats - 1.
template <class Seat>
Seat* BuildSeat(Builder& b, GameXiPe& table, SceneObject* parent, int position) {
  Seat* seat = b.AddCardSeat<Seat>(parent, position, kSeatPositions[position], false);
  SceneObject* object = &seat->Object();
  // Gives the seat its way back to the table, as the button panel and the card chooser also get
  // theirs.
  seat->gameXiPe = &table;
  b.AddAvatarPress(*seat, "onPressSeat");
  // Hangs under objUI, which must therefore be set on the seat before this line, whereas the hand,
  // money and chip places hang directly under the seat.
  seat->objUpBo = b.Object("UpBo", seat->objUI.Get(), {}, false);
  b.AddTurnRing(*seat);
  seat->objCardInHands = b.Object("Hand", object, kHandOffsets[position]);
  seat->flyingMoney = b.Object("FlyingMoney", object, {0, 40, 0});
  seat->ToPlace = b.Object("ToPlace", object, kChipOffsets[position], false);
  seat->EmotionPlace = b.Object("EmotionPlace", object);
  return seat;
}

}  // namespace

GameXiPe* BuildXiPeScene(Runtime& runtime) {
  // Must come before the build callback, which looks the four templates up by name.
  RegisterTemplates(runtime);
  return BuildTableScene<GameXiPe>(runtime, "XiPe", "GameXiPe", [&](Builder& b, SceneObject* root, GameXiPe* table) {
    table->objCard = runtime.Assets().Template(kCardTemplate);
    table->chipTo = runtime.Assets().Template(kChipTemplate);
    table->prefPlyingMoney = runtime.Assets().Template(kMoneyTemplate);
    table->MoneyTo_pf = runtime.Assets().Template(kBetTemplate);
    // The index in this list is the chip kind, so chip0 to chip4 match the kinds 0 to 4 that
    // ChipsToMake returns. A further kind would need a sprite here as well as a larger kChipKinds.
    for (int kind = 0; kind < 5; ++kind) table->chipSprite.push_back(SpriteAsset{"", "Chip", "chip" + std::to_string(kind), 0, 0});

    b.AddTopBarLabels(root, {{&table->txtIndexRoom, "RoomIndex"}, {&table->txtMoneyRoom, "RoomMoney"},
                             {&table->txtTimeRoom, "RoomTime"}, {&table->txtTypeRoom, "RoomType"}});
    table->objGamePlaying = b.Object("GamePlaying", root, {}, false);
    table->objDeck = &b.AddSprite("Deck", root, {0, 60, 0}, "deck", false)->Object();
    // Both amount labels are children of this object, so showing, hiding or moving it affects them
    // together.
    SceneObject* pot = b.Object("TongTien", root, {0, 0, 0}, false);
    table->TongTien = pot;
    table->txtMoneyTotal = b.AddLabel("Total", pot, {});
    table->txtMoneyFollow = b.AddLabel("Follow", pot, {0, -30, 0});

    SceneObject* panel = b.Object("Buttons", root, {0, -165, 0});
    // The component sits on the panel because the panel is the click target of the buttons below.
    // Their handlers are named by string, so renaming a XiPeButton method needs the same change
    // here.
    XiPeButton* buttons = panel->AddComponent<XiPeButton>();
    buttons->gameXiPe = table;
    table->XP_Button = buttons;
    buttons->BtnReady = b.AddButton("BtnReady", panel, {0, 0, 0}, panel, "ClickBtnReady");
    b.AddLabel("Label", buttons->BtnReady.Get(), {});
    // Left without a handler because the services that open the settings dialog do not exist yet;
    // the click target is set once they do.
    buttons->BtnSetting = b.AddButton("BtnSetting", root, TableTopBar::kSetting, panel, "");
    buttons->BtnUpBo = b.AddButton("BtnUpBo", panel, {-200, 0, 0}, panel, "ClickBtnUpBo");
    // Shares its place with BtnTheo on the next line, so the two must not be shown together.
    // ButtonsOfTurn keeps to this: pass needs a first turn and call a later one.
    buttons->BtnNhuongTo = b.AddButton("BtnNhuongTo", panel, {-70, 0, 0}, panel, "ClickBtnNhuongTo");
    buttons->BtnTheo = b.AddButton("BtnTheo", panel, {-70, 0, 0}, panel, "ClickBtnTheo");
    buttons->BtnTo = b.AddButton("BtnTo", panel, {60, 0, 0}, panel, "ClickBtnTo");
    buttons->BtnShow = b.AddButton("BtnShow", panel, {190, 0, 0}, panel, "onSelectCardShow");
    buttons->ToBlackBG = b.Object("ToBlackBG", panel, {}, false);
    // The raise menu opens as a column over the pot, on screen above the buttons.
    // Closed it waits off the screen's right edge; it slides in by XiPeButton::kMenuSlide.
    SceneObject* menu = b.Object("MainMenuTo", panel, {XiPeButton::kMenuSlide + 40, 60, 0});
    buttons->MainMenuTo = menu;
    int y = 0;
    // Each string is both the object's name and its handler. The entries are 60 apart from y 0 to
    // 240, so the first one is the lowest in the column.
    for (const char* method : {"ClickBtnToBinhThuong", "ClickBtnToX2", "ClickBtnTo1_4", "ClickBtnTo1_2", "ClickBtnToTatCa"}) {
      b.AddButton(method, menu, {0, static_cast<float>(y), 0}, panel, method, {}, true);
      y += 60;
    }
    // Placed in the top bar under the root, yet its clicks still go to the panel, where XiPeButton
    // lives.
    b.AddButton("BtnLeave", root, TableTopBar::kLeave, panel, "ClickBtnLeaveRoom", {}, true);
    b.AddButton("BtnKick", panel, {-200, -60, 0}, panel, "ClickBtn_Kick", {}, true);

    XiPeEffect* effect = root->AddComponent<XiPeEffect>();
    table->xpEffect = effect;
    effect->audioJoinRoom = runtime.Assets().Clip("Sounds/XiPe/JoinRoom");
    effect->audioLeaveRoom = runtime.Assets().Clip("Sounds/XiPe/LeaveRoom");
    effect->audioDealCard = runtime.Assets().Clip("Sounds/XiPe/DealCard");
    effect->auidoNewGame = runtime.Assets().Clip("Sounds/XiPe/NewGame");
    effect->audioWin = runtime.Assets().Clip("Sounds/XiPe/Win");
    effect->audioLose = runtime.Assets().Clip("Sounds/XiPe/Lose");
    effect->audioCreatecoin = runtime.Assets().Clip("Sounds/XiPe/Coin");

    // The chooser hangs under the root rather than the button panel, so hiding the panel does not
    // hide it.
    SceneObject* chooser = b.Object("TwoFirstCards", root, {}, false);
    XiPeTwoFristCards* two = chooser->AddComponent<XiPeTwoFristCards>();
    two->gameXiPe = table;
    two->imgTime = b.AddSprite("Bar", chooser, {0, -150, 0}, "bar");
    for (int k = 0; k < 2; ++k) {
      SceneObject* cardObject = b.Object("Card" + std::to_string(k), chooser, {k == 0 ? -80.f : 80.f, 0, 0});
      XiPeCardSellect* card = cardObject->AddComponent<XiPeCardSellect>();
      // The card keeps its own index, 0 for the left one at x -80 and 1 for the right one at 80.
      // These are the two indexes the first-card choice can have.
      card->indexCard = k;
      card->twoFirstCard = two;
      card->imgCard = cardObject->AddComponent<Sprite>();
      card->objCardSellect = b.Object("Mark", cardObject, {}, false);
      // Each card is its own click target, so the handler runs on the card that was pressed and
      // can read its indexCard.
      cardObject->AddComponent<Button>()->SetClickTarget(cardObject, "ClickSelleckCard");
      (k == 0 ? two->mCard0 : two->mCard1) = card;
    }
    table->objTwoFirstCards = two;

    // The in-table services: chat, turn marker, player-info panel, room-settings dialog,
    // which the settings button opens.
    OutGamePlayManager* services = b.AddInTableServices(root, {}, std::nullopt, b.AddRoomSettings(root, GameXiPe::kSeats));
    // Completes the settings button made earlier, sending its clicks to the services object
    // instead of the panel.
    buttons->BtnSetting->GetComponent<Button>()->SetClickTarget(&services->Object(), "OnClickSetting");

    SceneObject* seats = b.Object("Seats", root);
    // The own seat has a type of its own and must take position 0, the bottom of the screen.
    XiPeMyPlayer* me = BuildSeat<XiPeMyPlayer>(b, *table, seats, 0);
    table->myPlayer = me;
    // The same seat is reachable as myPlayer and as objPlayers[0]. It must be added before the
    // loop, so that the index in objPlayers equals the seat position.
    table->objPlayers.emplace_back(me);
    for (int p = 1; p < GameXiPe::kSeats; ++p) {
      table->objPlayers.emplace_back(BuildSeat<XiPeOpponent>(b, *table, seats, p));
    }
    // Uses the seat positions themselves, so the markers follow when a seat is moved in
    // kSeatPositions.
    b.AddSeatMarkers(root, table->seatMarkers, kSeatPositions);
  });
}

// Hands the builder over as a callback under the scene's name. The wrapping lambda drops the table
// pointer that BuildXiPeScene returns.
void RegisterXiPeScene(Runtime& runtime) {
  Scenes::RegisterTableScene(runtime, Scenes::GAME_XI_PE, [](Runtime& rt) { BuildXiPeScene(rt); });
}

}  // namespace velmora
