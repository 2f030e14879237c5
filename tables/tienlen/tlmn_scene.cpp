#include "tables/tienlen/tlmn_scene.h"

#include <array>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/touch_area.h"
#include "session/out_game_play_manager.h"
#include "session/phom_constants.h"
#include "session/player_info_ingame.h"
#include "session/setting_game_card.h"
#include "session/scenes.h"
#include "session/table_scene_builder.h"
#include "session/turn_ring.h"
#include "tables/tienlen/game_tlmn.h"
#include "tables/tienlen/tlmn_btn_controller.h"
#include "tables/tienlen/tlmn_card.h"
#include "tables/tienlen/tlmn_player.h"

namespace velmora {

namespace {

// Seat anchors round the table, the own seat at the bottom, clear of the top bar and of
// the hub's mini-game button in the bottom-right corner.
constexpr std::array<Vec3, 4> kSeatPositions = {Vec3{0, -340, 0}, Vec3{250, 40, 0}, Vec3{0, 330, 0},
                                                Vec3{-250, 40, 0}};
// The own hand sits above the own seat, scaled so that 13 cards at their fixed spacing fit
// the screen's width.
constexpr Vec3 kOwnHandOffset{0, 170, 0};
// Where each seat's revealed cards lie (from the screen's centre): a row of 13 at the
// reveal's fixed spacing and scale is 512 wide, so every row keeps near the middle to stay
// on the screen, the top row under the top seat's texts, the right one above the side
// seats and the left one below them, above the own hand.
constexpr std::array<Vec3, 4> kRevealSpots = {Vec3{0, -100, 0}, Vec3{64, 118, 0}, Vec3{0, 195, 0},
                                              Vec3{-64, -95, 0}};
constexpr float kOwnHandScale = 0.65f;
constexpr std::array<const char*, 8> kResultPictures = {"first", "second", "third", "fourth",
                                                        "lock",  "die",    "win",   "last"};

using Builder = TableSceneBuilder;

void RegisterTemplates(Runtime& runtime) {
  runtime.Assets().AddTemplate({kTLMNCardTemplate, "Card", true, [](SceneObject& root) {
                                  AddCardBack(root);
                                  root.SetLocalScale(PhomConstants::SCALE_CARD);
                                  root.AddComponent<TouchArea>();
                                  TLMNCard* card = root.AddComponent<TLMNCard>();
                                  card->id = -1;
                                  root.AddComponent<TLMNCardEventHandler>()->card = card;
                                }});
  AddMoneyTemplate(runtime, kTLMNMoneyTemplate);
}

template <class Seat>
Seat* BuildSeat(Builder& b, GameTLMN& table, SceneObject* parent, int position) {
  SceneObject* object = b.Object("Player" + std::to_string(position), parent, kSeatPositions[position]);
  Seat* seat = object->AddComponent<Seat>();
  seat->gameTLMN = &table;
  seat->rect = object;
  SceneObject* ui = b.Object("UI", object, {}, position == 0);
  seat->ui = ui;
  Sprite* avatar = b.AddSprite("Avatar", ui, {}, "avatar");
  avatar->SetSize(80, 80);
  avatar->Object().AddComponent<TouchArea>();
  avatar->Object().AddComponent<Button>()->SetClickTarget(object, "onOpenUserInfo");
  seat->imgAvatar = avatar;
  seat->txtUserName = b.AddLabel("Name", ui, {0, -60, 0});
  seat->txtUserMoney = b.AddLabel("Coins", ui, {0, -80, 0});
  seat->imgHost = b.Object("Host", ui, {40, 40, 0}, false);
  seat->imgReady = b.Object("Ready", ui, {0, 60, 0}, false);
  seat->imgPass = b.Object("Pass", ui, {0, 30, 0}, false);
  seat->imgResult = b.AddSprite("Result", ui, {}, "", false);
  seat->imgResult1 = b.AddSprite("Result1", ui, {0, -30, 0}, "", false);
  seat->HasTurnImage = b.Object("HasTurn", ui, {}, false);
  // A thin bar just under the avatar, above the name and the coins.
  Sprite* bar = b.AddSprite("TimeBar", ui, {0, -46, 0}, "time", false);
  bar->SetSize(80, 8);
  bar->SetFillDirection(FillDirection::Horizontal);
  seat->imgTimeBar = bar;
  TurnRing* ring = object->AddComponent<TurnRing>();
  ring->imgTime = bar;
  seat->turnRing = ring;
  // The badge sits on the avatar's inner side, so the right-hand seat's stays on screen.
  SceneObject* badge = b.Object("CardsLeft", ui, {position == 1 ? -60.f : 60.f, 0, 0}, false);
  b.AddLabel("CardsNumber", badge, {});
  seat->CardsLeft = badge;
  seat->objCardInHands = b.Object("Hand", object, position == 0 ? kOwnHandOffset : Vec3{});
  if (position == 0) seat->objCardInHands->SetLocalScale({kOwnHandScale, kOwnHandScale, 1});
  // Revealed cards move to the area's own offset again inside it, so the area sits halfway
  // to its spot.
  seat->CARDLOSESHOW = b.Object("LoseCards", object, (kRevealSpots[position] - kSeatPositions[position]) * 0.5f);
  seat->flyingMoney = b.Object("FlyingMoney", object, {0, 40, 0});
  seat->EmotionPlace = b.Object("EmotionPlace", object);
  table.players.emplace_back(seat);
  return seat;
}

}  // namespace

GameTLMN* BuildTLMNScene(Runtime& runtime) {
  RegisterTemplates(runtime);
  return BuildTableScene<GameTLMN>(runtime, "TLMN", "GameTLMN", [&](Builder& b, SceneObject* root, GameTLMN* table) {
    SceneObject* panel = b.Object("Buttons", root, {0, -250, 0});
    TLMNBtnController* controller = panel->AddComponent<TLMNBtnController>();
    controller->gameTLMN = table;

    b.AddTopBarLabels(root, {{&table->txtRoomId, "RoomId"}, {&table->txtRoomMoney, "RoomMoney"},
                             {&table->txtRoomTime, "RoomTime"}, {&table->txtRoomType, "RoomType"}});
    table->objGamePlaying = b.Object("GamePlaying", root, {}, false);
    table->objDeck = &b.AddSprite("Deck", root, {0, 110, 0}, "deck", false)->Object();
    // Played cards move to this object's own offset again inside it: they land at (0, 12),
    // between the right seat's revealed row and the left one's (their edges at y 79.5 and
    // -56.5), with room for the 0.8-scaled card's 88 height and its 20 of jitter each way.
    table->onTableCardPosition = b.Object("OnTable", root, {0, 6, 0});
    SettingGameCard* dialog = b.AddRoomSettings(root, GameTLMN::kSeats);
    table->PanelSetting = dialog;

    table->btnReady = b.AddButton("BtnReady", panel, {0, 0, 0}, panel, "OnReadyBtnClick", "Content");
    table->btnBoReady = b.AddButton("BtnBoReady", panel, {0, 0, 0}, panel, "OnBoReadyBtnClick");
    table->btnStart = b.AddButton("BtnStart", panel, {0, 0, 0}, panel, "OnStartBtnClick", "Content");
    table->btnPut = b.AddButton("BtnPut", panel, {80, 0, 0}, panel, "OnPutBtnClick");
    table->btnPass = b.AddButton("BtnPass", panel, {-80, 0, 0}, panel, "OnPassBtnClick");
    table->btnSetting = b.AddButton("BtnSetting", root, TableTopBar::kSetting, panel, "OnSettingBtnClick");
    b.AddButton("BtnBoChon", panel, {220, 0, 0}, panel, "OnClickBoChon")->SetActive(true);
    b.AddButton("BtnBack", root, TableTopBar::kLeave, panel, "OnClickButtonBack")->SetActive(true);

    const std::array<const char*, 4> banners = {"PairTwo", "Cut", "SuperCut", "FourOfAKind"};
    for (size_t k = 0; k < banners.size(); ++k) {
      SceneObject* banner = b.Object(banners[k], root, {}, false);
      b.AddSprite("1", banner, {}, std::string(banners[k]) + "1");
      b.AddSprite("2", banner, {}, std::string(banners[k]) + "2");
      table->GO_CardsEfftct[k] = banner;
    }
    for (const char* name : kResultPictures) {
      auto sprite = runtime.Assets().Sprite(std::string("TLMNResult/") + name);
      table->listSpriteResult.push_back(sprite ? sprite : SpriteAsset{std::string("TLMNResult/") + name, "TLMNResult",
                                                                      name, 0, 0});
    }
    auto clip = [&](const char* name) { return runtime.Assets().Clip(std::string("Sounds/TLMN/") + name); };
    table->clipJoinRoom = clip("JoinRoom");
    table->clipLeaveRoom = clip("LeaveRoom");
    table->clipDealCard = clip("DealCard");
    table->clipNewGame = clip("NewGame");
    table->clipWin = clip("Win");
    table->clipLose = clip("Lose");
    table->clipResult = clip("Result");
    table->clipAddCoin = clip("AddCoin");
    table->clipCounting = clip("Counting");
    table->clipPairTwo = clip("PairTwo");
    table->clipTwo = clip("Two");
    table->clipFourOfAKind = clip("FourOfAKind");
    table->clipCut = clip("Cut");
    table->clipSuperCut = clip("SuperCut");
    table->clipChoseCard = clip("ChoseCard");
    table->clipRefuseCard = clip("RefuseCard");
    for (const char* name : {"Normal1", "Normal2", "Normal3"}) {
      if (auto normal = clip(name)) table->clipNormalHands.push_back(*normal);
    }
    table->prefPlyingMoney = runtime.Assets().Template(kTLMNMoneyTemplate);
    table->objCard = runtime.Assets().Template(kTLMNCardTemplate);

    // The in-table services, with the table's own room-settings dialog; the player-info
    // popup is the shared one.
    table->PlInfo = b.AddInTableServices(root, {}, std::nullopt, dialog)->Info_Player;

    SceneObject* seats = b.Object("Seats", root);
    TLMNMyPlayer* me = BuildSeat<TLMNMyPlayer>(b, *table, seats, 0);
    table->myPlayer = me;
    controller->player = me;
    for (int p = 1; p < GameTLMN::kSeats; ++p) {
      BuildSeat<TLMN_Opponent>(b, *table, seats, p);
    }
    b.AddSeatMarkers(root, table->seatMarkers, kSeatPositions);
  });
}

void RegisterTLMNScene(Runtime& runtime) {
  Scenes::RegisterTableScene(runtime, Scenes::GAME_TLMN, [](Runtime& rt) { BuildTLMNScene(rt); });
}

}  // namespace velmora
