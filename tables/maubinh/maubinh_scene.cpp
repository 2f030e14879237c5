/*
 * Builds the whole object tree of a Mậu Binh table in code and stores the parts in the table's
 * fields. RegisterMauBinhScene only hands over a callback; when that runs, BuildMauBinhScene
 * registers the card and money templates first, because the table looks both up by key straight
 * afterwards. It then fills in the labels, clock, marks, buttons, settings dialog, sounds and
 * services, and calls BuildSeat once for each position. Buttons name their target object and their
 * handler as text, so a renamed handler has to be renamed here as well.
 */
#include "tables/maubinh/maubinh_scene.h"

#include <array>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/draggable.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/out_game_play_manager.h"
#include "session/scenes.h"
#include "session/table_scene_builder.h"
#include "tables/maubinh/game_maubinh.h"
#include "tables/maubinh/maubinh_card.h"
#include "tables/maubinh/maubinh_player.h"
#include "tables/maubinh/maubinh_setting.h"
#include "ui/modal_backdrop.h"

namespace velmora {

namespace {

// Seat anchors round the table: the own seat at the bottom below its three rows of cards,
// the others above the rows and clear of the row marks at the left edge.
constexpr std::array<Vec3, 4> kSeatPositions = {Vec3{0, -380, 0}, Vec3{260, 250, 0}, Vec3{0, 330, 0},
                                                Vec3{-260, 250, 0}};
// Relative to the own seat: from its anchor at y -380 the hand lands at y -220, close to the
// lowest own row mark at y -200.
constexpr Vec3 kOwnHandOffset{0, 160, 0};
constexpr const char* kAtlas = "MauBinh";

using Builder = TableSceneBuilder;

void RegisterTemplates(Runtime& runtime) {
  runtime.Assets().AddTemplate({kMauBinhCardTemplate, "Card", true, [](SceneObject& root) {
                                  Sprite* face = AddCardBack(root);
                                  // Momentum is off so that a card does not glide on after the
                                  // player lets go of it.
                                  root.AddComponent<Draggable>()->SetMomentumEnabled(false);
                                  // The component gets the very sprite AddCardBack made, so the
                                  // card works on that widget and needs no second one.
                                  root.AddComponent<CardMauBinh>()->ImgCard = face;
                                }});
  AddMoneyTemplate(runtime, kMauBinhMoneyTemplate);
}

// Builds one seat under the given parent and returns its component. The position indexes
// kSeatPositions without a check, so it must be 0 to 3. The seat has two kinds of children: the
// ones under UI, which hide together with the panel, and the hand, row marks, money and emotion
// places beside it, which do not.
MauBinhPlayer* BuildSeat(Builder& b, GameMauBinh& table, SceneObject* parent, int position) {
  SceneObject* object = b.Object("Player" + std::to_string(position), parent, kSeatPositions[position]);
  MauBinhPlayer* seat = object->AddComponent<MauBinhPlayer>();
  seat->gameMauBinh = &table;
  // Only the own seat starts with its panel visible; positions 1 to 3 stay hidden until somebody
  // sits there.
  SceneObject* ui = b.Object("UI", object, {}, position == 0);
  seat->objUI = ui;
  seat->imgAvatar = b.AddSprite("Avatar", ui, {}, "Avatar");
  seat->txtUserName = b.AddLabel("Name", ui, {0, -60, 0});
  seat->txtUserMoney = b.AddLabel("Coins", ui, {0, -80, 0});
  seat->imgHost = b.Object("Host", ui, {40, 40, 0}, false);
  seat->objCheck = b.Object("Check", ui, {0, 60, 0}, false);
  seat->txtState = b.AddLabel("State", ui, {0, 90, 0});
  seat->resultBG = b.Object("ResultBG", ui, {}, false);
  seat->objSap3Chi = b.Object("Sap3Chi", ui, {0, 120, 0}, false);
  seat->objMauBinh = b.Object("MauBinh", ui, {0, 150, 0}, false);
  // Hidden at two levels: a row mark shows only when both this parent and the mark itself are
  // active.
  SceneObject* limbs = b.Object("ShowLimbsCard", object, {0, 120, 0}, false);
  seat->ShowLimbsCard = limbs;
  seat->objLimbs1 = b.AddSprite("Limbs1", limbs, {0, 0, 0}, "Limbs1", false);
  seat->objLimbs2 = b.AddSprite("Limbs2", limbs, {0, 30, 0}, "Limbs2", false);
  seat->objLimbs3 = b.AddSprite("Limbs3", limbs, {0, 60, 0}, "Limbs3", false);
  // The own hand is laid out above the seat, while the cards of the other seats start from the
  // seat's anchor itself.
  seat->objCardInHands = b.Object("CardInHands", object, position == 0 ? kOwnHandOffset : Vec3{});
  seat->flyingMoney = b.Object("FlyingMoney", object, {0, 40, 0});
  seat->EmotionPlace = b.Object("EmotionPlace", object);
  return seat;
}

}  // namespace

GameMauBinh* BuildMauBinhScene(Runtime& runtime) {
  RegisterTemplates(runtime);
  return BuildTableScene<GameMauBinh>(
      runtime, kAtlas, "GameMauBinh", [&](Builder& b, SceneObject* root, GameMauBinh* table) {
    table->objCard = runtime.Assets().Template(kMauBinhCardTemplate);
    table->prefPlyingMoney = runtime.Assets().Template(kMauBinhMoneyTemplate);

    // Each pair carries the address of a table field, so the helper can store the label it makes
    // there.
    b.AddTopBarLabels(root, {{&table->txtIndexRoom, "RoomIndex"}, {&table->txtMoneyRoom, "RoomMoney"},
                             {&table->txtTimeRoom, "RoomTime"}});
    // Takes the fourth top bar slot, index 3, next to the three labels above; the text is set once
    // and the label starts hidden.
    table->txtChiAt = b.AddLabel("ChiAt", root, TableTopBar::kLabels[3], false);
    table->txtChiAt->SetText("Chi Át");
    table->objGamePlaying = b.Object("GamePlaying", root, {}, false);
    table->objDeck = &b.AddSprite("Deck", root, {0, 60, 0}, "Deck", false)->Object();
    // The dial and the seconds are children of this object, so switching objClock shows or hides
    // both at once.
    SceneObject* clock = b.Object("Clock", root, {0, 190, 0}, false);
    table->objClock = clock;
    Sprite* fill = b.AddSprite("TimeDown", clock, {}, "TimeDown");
    // A radial fill empties round the dial like a clock hand instead of shrinking towards one
    // edge.
    fill->SetFillDirection(FillDirection::Radial360);
    table->imgTimeDown = fill;
    table->LbTimeDown = b.AddLabel("Seconds", clock, {});

    // The marks are placed relative to this parent, 150 apart, which puts them at y -200, -50 and
    // 100 on the table, with Limbs1 as the lowest row.
    SceneObject* marks = b.Object("OwnLimbs", root, {-270, -200, 0});
    table->imgLimbs1 = b.AddSprite("Limbs1", marks, {0, 0, 0}, "Limbs1", false);
    table->imgLimbs2 = b.AddSprite("Limbs2", marks, {0, 150, 0}, "Limbs2", false);
    table->imgLimbs3 = b.AddSprite("Limbs3", marks, {0, 300, 0}, "Limbs3", false);
    // The place in this list becomes the index in imgTypeLimbs: STRAIGHT_FLUSH is 0, HIGH_CARD 8
    // and BINH_LUNG 9. Moving or inserting a name changes the picture behind every later index.
    static constexpr const char* kTypes[] = {"STRAIGHT_FLUSH", "FOUR_KIND", "FULL_HOUSE", "FLUSH",   "STRAIGHT",
                                             "THREE_KIND",     "TWO_PAIRS", "ONE_PAIR",   "HIGH_CARD", "BINH_LUNG"};
    for (const char* type : kTypes) table->imgTypeLimbs.emplace_back(*SpriteOrName(runtime, kAtlas, type));
    // The same rule holds for imgTypeMauBinh: THIRTEEN_SUITE is 0, SIX_PAIRS 5 and NO_MAU_BINH 9.
    static constexpr const char* kSpecials[] = {"THIRTEEN_SUITE",
                                                "FOUR_THREE_KIND",
                                                "THIRTEEN_STRAIGHT",
                                                "SAME_COLOR",
                                                "FIVE_PAIRS_ONE_THREE_KIND",
                                                "SIX_PAIRS",
                                                "THREE_STRAIGHT",
                                                "THREE_FLUSH",
                                                "TWELVE_SAME_COLOR",
                                                "NO_MAU_BINH"};
    for (const char* special : kSpecials) table->imgTypeMauBinh.emplace_back(*SpriteOrName(runtime, kAtlas, special));

    table->BtnReady = b.AddButton("BtnReady", root, {0, -200, 0}, root, "ClickReady", "Content");
    table->BtnSettled = b.AddButton("BtnSettled", root, {170, -305, 0}, root, "ClickSettled", "Content");
    table->BtnSettled->FindChild("Content")->GetComponent<Label>()->SetText("Xếp Xong");  // until the first reset
    b.AddButton("BtnExit", root, TableTopBar::kLeave, root, "onBtnExit", "Content", true);

    // The settings dialog, opened by the host's settings button.
    SceneObject* settings = b.Object("Setting", root);
    // The controller sits on the parent, which stays active, and not on the panel it opens, so it
    // is there to take the press while the panel is hidden.
    SettingControler* dialog = settings->AddComponent<SettingControler>();
    // The target is the settings object, not root, because the handler belongs to
    // SettingControler.
    table->BtnSetting = b.AddButton("BtnSetting", root, TableTopBar::kSetting, settings, "ClictBtnSetting", "Content");
    // Above every widget of the table, over a backdrop that takes the presses beside it.
    constexpr int kDialogDepth = 10, kControlDepth = 1;
    SceneObject* panel = b.Object("Panel", settings, {}, false);
    panel->AddComponent<Panel>()->SetDepth(kDialogDepth);
    AddModalBackdrop(*panel, kAtlas);
    dialog->objStetting = panel;
    dialog->inputTextMoney = b.AddInputRow(panel, "CaptionStake", "Money", 60, kControlDepth);
    dialog->inputTextPass = b.AddInputRow(panel, "CaptionPassword", "Password", 0, kControlDepth);
    // Adds a dialog button whose press goes to the controller on settings. The face is returned so
    // that the three number buttons can be kept for highlighting; OK and Cancel ignore it.
    auto button = [&](const char* name, Vec3 at, const char* method) {
      Sprite* face = b.AddButton(name, panel, at, settings, method, "Content", true)->GetComponent<Sprite>();
      face->SetDepth(kControlDepth);
      // The caption goes one step above its face, otherwise the face could cover the text.
      face->Object().FindChild("Content")->GetComponent<Label>()->SetDepth(kControlDepth + 1);
      return face;
    };
    dialog->btnNum2 = button("BtnNum2", {-130, -60, 0}, "ClickBtnNum2");
    dialog->btnNum3 = button("BtnNum3", {0, -60, 0}, "ClickBtnNum3");
    dialog->bntNum4 = button("BtnNum4", {130, -60, 0}, "ClickBtnNum4");
    // The two looks of the number buttons: Choose gives one button the first and the other two the
    // second.
    dialog->imgSellect = *SpriteOrName(runtime, kAtlas, "selected");
    dialog->imgNonSellect = *SpriteOrName(runtime, kAtlas, "unselected");
    button("BtnOk", {-75, -120, 0}, "ClickBtnOk");
    button("BtnCancel", {75, -120, 0}, "ClickBtnCancel");

    table->clipJoinRoom = runtime.Assets().Clip("Sounds/MauBinh/JoinRoom");
    table->clipLeaveRoom = runtime.Assets().Clip("Sounds/MauBinh/LeaveRoom");
    table->AudioDealCard = runtime.Assets().Clip("Sounds/MauBinh/DealCard");
    table->audioCountDown = runtime.Assets().Clip("Sounds/MauBinh/CountDown");
    table->audioSoChi = runtime.Assets().Clip("Sounds/MauBinh/SoChi");

    // The in-table services, with the slash effect of a lost comparison.
    OutGamePlayManager* services = b.AddInTableServices(root);
    // Each slash effect schedules its own removal as it is built, so whoever spawns one has
    // nothing to clean up.
    services->Slash = std::make_shared<TemplateAsset>(
        TemplateAsset{"MauBinh/Slash", "Slash", true, [](SceneObject& o) { o.GetRuntime().Destroy(&o, 1); }});
    services->slashSound = runtime.Assets().Clip("Sounds/MauBinh/Slash");

    SceneObject* seats = b.Object("Seats", root);
    // The index in objPlayers is the position at the table, so the seats have to be added in this
    // order, and kSeats must not exceed the four anchors.
    for (int p = 0; p < GameMauBinh::kSeats; ++p) {
      table->objPlayers.emplace_back(BuildSeat(b, *table, seats, p));
    }
    // The markers use the seats' own anchors, so a marker and its seat stay together when an
    // anchor is moved.
    b.AddSeatMarkers(root, table->seatMarkers, kSeatPositions);
  });
}

void RegisterMauBinhScene(Runtime& runtime) {
  Scenes::RegisterTableScene(runtime, Scenes::GAME_MAU_BINH, [](Runtime& rt) { BuildMauBinhScene(rt); });
}

}  // namespace velmora
