/*
 * Builds the Xì Tố table in code and stores the objects the game works with in the fields of
 * GameXiTo, XitoButton and XiToPlayer. RegisterXiToScene records a builder for the scene, and that
 * builder calls BuildXiToScene. Templates are registered first, since the scene function looks
 * them up by key; it then adds texts, buttons, the card popup, the pot's collections, the in-table
 * services and the seats. One seat index runs through the position tables and the table's per-seat
 * lists.
 */
#include "legacy/xito/xito_scene.h"

#include <array>
#include <string>

#include "legacy/xito/game_xito.h"
#include "legacy/xito/xito_player.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "session/card.h"
#include "session/out_game_play_manager.h"
#include "session/scenes.h"
#include "session/table_scene_builder.h"

namespace velmora {

namespace {

// Seat 0 is at the bottom centre; the index then goes up the right side and down the left: right,
// top right, top left, left. The offset tables below use the same index, so a new seat order has
// to be applied to all of them.
constexpr std::array<Vec3, GameXiTo::kSeats> kSeatPositions = {
    Vec3{0, -380, 0}, Vec3{250, -20, 0}, Vec3{200, 332, 0}, Vec3{-200, 332, 0}, Vec3{-250, -20, 0}};
// Each seat's card row (centred on its holder) and its action label, from the seat: above
// it and towards the centre for the side seats, so five cards stay on screen; below it for
// the two seats at the top, clear of the top bar; the side rows end where the top rows begin.
constexpr std::array<Vec3, GameXiTo::kSeats> kCardOffsets = {Vec3{0, 130, 0}, Vec3{-100, 92, 0}, Vec3{0, -150, 0},
                                                             Vec3{0, -150, 0}, Vec3{100, 92, 0}};
// The action text sits beside the own avatar (its cards lie above it) and on the side
// seats' avatars (their cards lie above them).
constexpr std::array<Vec3, GameXiTo::kSeats> kActionOffsets = {Vec3{-120, 0, 0}, Vec3{0, 30, 0}, Vec3{0, 90, 0},
                                                               Vec3{0, 90, 0}, Vec3{0, 30, 0}};
// For seat 0 the label lies beyond the cards, 180 up against 130. For the top seats it lies
// between avatar and cards, 100 down against 150.
constexpr std::array<Vec3, GameXiTo::kSeats> kLabelOffsets = {Vec3{0, 180, 0}, Vec3{0, 180, 0}, Vec3{0, -100, 0},
                                                              Vec3{0, -100, 0}, Vec3{0, 180, 0}};

// These keys both register the templates and find them again during the build, so the two uses
// must agree.
constexpr const char* kChipTemplate = "XiTo/Chip";
constexpr const char* kBundleTemplate = "XiTo/Bundle";

// The position in this list is the category value: "doi" at 1 goes with ONE_PAIR and
// "thung_pha_sanh" at 8 with STRAIGHT_FLUSH. If kCategories grew without a new name here, the last
// entry would be null, which cannot be made into a std::string.
const char* const kCategorySprites[GameXiTo::kCategories] = {"bai_cao", "doi",     "hai_doi", "bo_ba_la",
                                                             "sanh",    "dong_chat", "cu_lu", "tu_quy",
                                                             "thung_pha_sanh"};

// The result is never empty. When the assets have no such sprite, it is a SpriteAsset built from
// the same path and name, with zeros for the last two values.
std::optional<SpriteAsset> SpriteOf(Runtime& runtime, const std::string& name) {
  if (auto sprite = runtime.Assets().Sprite("XiTo/" + name)) return sprite;
  return SpriteAsset{"XiTo/" + name, "XiTo", name, 0, 0};
}

using Builder = TableSceneBuilder;

// Each template comes with a function that fills the root object it is given. These functions
// capture nothing, so none of them holds a reference to this call's `runtime`.
void RegisterTemplates(Runtime& runtime) {
  runtime.Assets().AddTemplate({kXiToCardTemplate, "Card", true, [](SceneObject& root) {
                                  AddCardBack(root, "XiTo");
                                  root.AddComponent<Card>();
                                  root.AddComponent<FinalCardClick>();
                                }});
  runtime.Assets().AddTemplate({kXiToNotifyTemplate, "Notify", true, [](SceneObject& root) {
                                  // The runtime has to come from the root, as the lambda captures
                                  // none; it is needed to create the two children.
                                  Runtime& rt = root.GetRuntime();
                                  TextNotify* notify = root.AddComponent<TextNotify>();
                                  notify->text = rt.CreateObject("Text", &root)->AddComponent<Label>();
                                  notify->objBackGround = rt.CreateObject("BackGround", &root, false);
                                  notify->time = 1;
                                  notify->frame = 10;
                                }});
  runtime.Assets().AddTemplate({kChipTemplate, "Chip", true, [](SceneObject& root) {
                                  Sprite* chip = root.AddComponent<Sprite>();
                                  chip->SetSpriteName("chip");
                                  chip->SetSize(40, 40);  // chips pile in the pot between the rows
                                }});
  runtime.Assets().AddTemplate({kBundleTemplate, "Bundle", true, [](SceneObject& root) {
                                  root.AddComponent<Sprite>()->SetSpriteName("bundle");
                                }});
}

// Builds one seat and connects its parts to the XiToPlayer on the seat object. `seat` indexes the
// position tables unchecked, so it must lie in 0..kSeats - 1. Avatar, name and coins hang under
// Info, which hangs under UI with the host, ready, time and action parts.
XiToPlayer* BuildSeat(Builder& b, SceneObject* parent, int seat) {
  SceneObject* object = b.Object("Player" + std::to_string(seat), parent, kSeatPositions[seat]);
  XiToPlayer* view = object->AddComponent<XiToPlayer>();
  SceneObject* ui = b.Object("UI", object, {}, seat == 0);
  view->objUI = ui;
  SceneObject* info = b.Object("Info", ui);
  view->infoPanel = info;
  b.AddSprite("Frame", info, {}, "frame");
  view->imgAvatar = b.AddSprite("Avatar", info, {}, "avatar");
  view->txtUserName = b.AddLabel("Name", info, {0, -60, 0});
  view->txtUserMoney = b.AddLabel("Coins", info, {0, -80, 0});
  view->objHost = b.Object("Host", ui, {40, 40, 0}, false);
  view->objReady = b.Object("Ready", ui, {0, 60, 0}, false);
  Sprite* ring = b.AddSprite("Time", ui, {}, "time", false);
  ring->SetFillDirection(FillDirection::Radial360);
  view->imgTime = ring;
  view->actionText = b.AddLabel("Action", ui, kActionOffsets[seat]);
  // The card holder and EmotionPlace are children of the seat object, not of UI, so they are
  // outside the subtree that objUI refers to. The offset is therefore measured from the seat.
  view->cardHolder = b.Object("Cards" + std::to_string(seat), object, kCardOffsets[seat]);
  view->EmotionPlace = b.Object("EmotionPlace", object);
  return view;
}

}  // namespace

GameXiTo* BuildXiToScene(Runtime& runtime) {
  // Must run before the scene function, which dereferences the chip and bundle templates to make
  // instances of them.
  RegisterTemplates(runtime);
  return BuildTableScene<GameXiTo>(runtime, "XiTo", "GameXiTo", [&](Builder& b, SceneObject* root, GameXiTo* table) {
    // The panel carries the XitoButton component and is also the click target of the buttons
    // below. Handlers are named by string, which the compiler cannot check, so renaming one means
    // changing its string here too.
    SceneObject* panel = b.Object("Buttons", root, {0, -160, 0});
    XitoButton* buttons = panel->AddComponent<XitoButton>();
    buttons->gameXito = table;

    b.AddTopBarLabels(root, {{&table->RoomNumberText, "RoomNumber"}, {&table->PrizeText, "Prize"},
                             {&table->TimeTurnText, "TimeTurn"}, {&table->RoomTypeText, "RoomType"}});
    table->FollowMoney = b.AddLabel("FollowMoney", root, {0, 35, 0});
    table->TotalMoney = b.AddLabel("TotalMoney", root, {0, 10, 0});
    table->GamePlayingText = b.AddLabel("GamePlayingText", root, {0, 0, 0}, false);
    table->objGamePlaying = b.Object("GamePlaying", root, {}, false);
    table->BuzzObject = b.Object("Buzz", root, {}, false);

    // The ready, unready and start buttons share one position in the panel and would overlap if
    // shown together.
    table->ReadyBtn = b.AddButton("ReadyBtn", panel, {0, 0, 0}, panel, "OnClickReady", "Label");
    table->UnReadyBtn = b.AddButton("UnReadyBtn", panel, {0, 0, 0}, nullptr, "", "Label");
    table->StartGameBtn = b.AddButton("StartGameBtn", panel, {0, 0, 0}, panel, "OnClickStartGame", "Label");
    // The betting buttons: the server takes no bet from this client, so they send nothing.
    table->ToBtn = b.AddButton("ToBtn", panel, {-200, 0, 0}, panel, "OnToButtonClick", "Label");
    table->NhuongToBtn = b.AddButton("NhuongToBtn", panel, {-70, 0, 0}, nullptr, "", "Label");
    table->TheoBtn = b.AddButton("TheoBtn", panel, {60, 0, 0}, nullptr, "", "Label");
    table->UpBoBtn = b.AddButton("UpBoBtn", panel, {190, 0, 0}, nullptr, "", "Label");
    // Created without a click target because the services object it opens does not exist yet; the
    // target is set once that has been built.
    table->SettingBtn = b.AddButton("SettingBtn", root, TableTopBar::kSetting, nullptr, "", "Label");
    table->TimeOfTurnObject = b.AddSprite("TimeOfTurn", panel, {0, 60, 0}, "time", false);
    table->TimeOfTurnObject->SetFillDirection(FillDirection::Radial360);

    table->BlackBackground = b.Object("BlackBackground", root, {}, false);
    // The two first cards to choose from, below the pot's texts.
    SceneObject* popup = b.Object("TwoFristCardsPopup", root, {0, -70, 0}, false);
    table->TwoFristCardsPopup = popup;
    for (int i = 0; i < 2; ++i) {
      // The two cards stand at x = -60 and x = 60, evenly about the popup's centre. Both call the
      // same handler on the panel.
      SceneObject* card = &b.AddSprite("Card" + std::to_string(i), popup, {-60.f + 120 * i, 0, 0}, "back")->Object();
      card->AddComponent<Card>();
      card->AddComponent<Button>()->SetClickTarget(panel, "OnClickSelectHiddenCard");
    }
    b.AddSprite("CountDown", popup, {0, -85, 0}, "countdown")->SetFillDirection(FillDirection::Horizontal);

    SceneObject* chips = b.Object("ChipCollection", root);
    table->ChipCollection = chips;
    table->chipTemplate = runtime.Assets().Template(kChipTemplate);
    // The collection starts with one inactive chip, and BundleCollection below with one inactive
    // bundle. Code that counts the children of either has to allow for it.
    runtime.Instantiate(*table->chipTemplate, chips)->SetActive(false);
    SceneObject* bundles = b.Object("BundleCollection", root);
    table->BundleCollection = bundles;
    table->bundleTemplate = runtime.Assets().Template(kBundleTemplate);
    runtime.Instantiate(*table->bundleTemplate, bundles)->SetActive(false);

    table->CardSample = runtime.Assets().Template(kXiToCardTemplate);
    table->NotifyTemplate = runtime.Assets().Template(kXiToNotifyTemplate);
    table->WinSrpite = SpriteOf(runtime, "win");
    table->LoseSprite = SpriteOf(runtime, "lose");
    // Keeps the order of kCategorySprites, so a category value can index categorySprites directly.
    for (int c = 0; c < GameXiTo::kCategories; ++c) table->categorySprites[c] = SpriteOf(runtime, kCategorySprites[c]);
    const std::string sounds = "GamePlay/XiTo/Sound/";
    // Clips are stored just as the assets return them, without a substitute like the one SpriteOf
    // makes for pictures.
    table->enterSound = runtime.Assets().Clip(sounds + "enter");
    table->dealCardSound = runtime.Assets().Clip(sounds + "deal_card");
    table->selectCardSound = runtime.Assets().Clip(sounds + "select_card");
    table->toCoinSound = runtime.Assets().Clip(sounds + "to_coin");
    table->toTatCaCoinSound = runtime.Assets().Clip(sounds + "to_tat_ca_coin");
    table->winSound = runtime.Assets().Clip(sounds + "win");
    table->loseSound = runtime.Assets().Clip(sounds + "lose");

    // The in-table services: chat, turn marker, player-info panel, room-settings dialog,
    // which the settings button opens.
    OutGamePlayManager* services = b.AddInTableServices(root, {}, std::nullopt, b.AddRoomSettings(root, GameXiTo::kSeats));
    // Completes the settings button made earlier, now that the services object is there to receive
    // the click.
    table->SettingBtn->GetComponent<Button>()->SetClickTarget(&services->Object(), "OnClickSetting");

    SceneObject* seats = b.Object("Seats", root);
    for (int seat = 0; seat < GameXiTo::kSeats; ++seat) {
      // Seats are appended in rising order, which makes the place in objPlayers equal to the seat
      // index used for Labels and Results.
      table->objPlayers.emplace_back(BuildSeat(b, seats, seat));
      // Labels and results are children of Seats, not of a seat object, so their positions include
      // the seat's own: the label of seat 1 lands at (250, -20) + (0, 180) = (250, 160).
      table->Labels[seat] = b.AddSprite("Label" + std::to_string(seat), seats, kSeatPositions[seat] + kLabelOffsets[seat],
                                        "", false);
      table->Results[seat] = b.AddSprite("Result" + std::to_string(seat), seats, kSeatPositions[seat], "", false);
    }
    // Takes the same positions as the seats, so moving a seat in kSeatPositions moves its marker
    // too.
    b.AddSeatMarkers(root, table->seatMarkers, kSeatPositions);
  });
}

// Nothing is built here. The lambda works on the runtime passed to it when the scene is made and
// drops the table pointer that BuildXiToScene returns.
void RegisterXiToScene(Runtime& runtime) {
  Scenes::RegisterTableScene(runtime, Scenes::GAME_XI_TO, [](Runtime& rt) { BuildXiToScene(rt); });
}

}  // namespace velmora
