#include "session/table_scene_builder.h"

#include <memory>

#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/texture_view.h"
#include "session/card_seat.h"
#include "session/chat_controller.h"
#include "session/out_game_play_manager.h"
#include "session/player_info_ingame.h"
#include "session/seat_markers.h"
#include "session/setting_game_card.h"
#include "session/turn_ring.h"
#include "ui/display_size.h"

namespace velmora {

SceneObject* TableSceneBuilder::Object(const std::string& name, SceneObject* parent, Vec3 position, bool active) {
  SceneObject* o = rt_.CreateObject(name, parent, active);
  o->SetLocalPosition(parent == nullptr ? position + DisplaySize::Centre() : position);
  return o;
}

Sprite* TableSceneBuilder::AddSprite(const std::string& name, SceneObject* parent, Vec3 position,
                                     const std::string& sprite, bool active) {
  Sprite* s = Object(name, parent, position, active)->AddComponent<Sprite>();
  s->SetAtlas(atlas_);
  s->SetSpriteName(sprite);
  return s;
}

Label* TableSceneBuilder::AddLabel(const std::string& name, SceneObject* parent, Vec3 position, bool active) {
  return Object(name, parent, position, active)->AddComponent<Label>();
}

SceneObject* TableSceneBuilder::AddButton(const std::string& name, SceneObject* parent, Vec3 position,
                                          SceneObject* target, const std::string& method, std::string_view caption,
                                          bool active) {
  Sprite* face = AddSprite(name, parent, position, name, active);
  face->SetSize(120, 50);
  Button* button = face->Object().AddComponent<Button>();
  if (target != nullptr) button->SetClickTarget(target, method);
  if (!caption.empty()) AddLabel(std::string(caption), &face->Object(), {});
  return &face->Object();
}

OutGamePlayManager* TableSceneBuilder::AddInTableServices(SceneObject* root, const std::string& nextRoundPath,
                                                          std::optional<ClipAsset> nextRoundSound,
                                                          SettingGameCard* roomSettings) {
  ChatController* chat = Object("Chat", root)->AddComponent<ChatController>();
  chat->EmotionTemplate = std::make_shared<TemplateAsset>(
      TemplateAsset{"Chat/Emotion", "Emotion", true, [](SceneObject& o) { o.AddComponent<TextureView>(); }});
  chat->QuickChatTemplate = std::make_shared<TemplateAsset>(
      TemplateAsset{"Chat/Quick", "QuickChat", true, [](SceneObject& o) { o.AddComponent<Label>(); }});
  OutGamePlayManager* services = Object("OutGame", root)->AddComponent<OutGamePlayManager>();
  services->EFFHASTURN = &AddSprite("TurnMarker", root, {}, "turn", false)->Object();
  if (!nextRoundPath.empty()) {
    services->NEXTROUND = std::make_shared<TemplateAsset>(
        TemplateAsset{nextRoundPath, "NextRound", true, [](SceneObject& o) { o.GetRuntime().Destroy(&o, 2); }});
  }
  services->nextround_sound = std::move(nextRoundSound);
  // The player-info panel a seat press opens, and the room-settings dialog; both hidden.
  SceneObject* info = Object("InfoPlayer", root, {}, false);
  PlayerInfoIngame* panel = info->AddComponent<PlayerInfoIngame>();
  Object("Main", info);  // the box of the open effect
  panel->lb_Name = AddLabel("Name", info, {0, 40, 0});
  panel->lb_Id = AddLabel("Id", info, {0, 20, 0});
  panel->lb_Coins = AddLabel("Coins", info, {});
  panel->mAvatar = AddSprite("Avatar", info, {-80, 20, 0}, "avatar");
  panel->BtnKick = AddButton("Kick", info, {0, -40, 0}, info, "onClickKick");
  AddButton("Close", info, {80, 60, 0}, info, "onClickClose", {}, true);
  services->Info_Player = panel;
  services->PanelSetting =
      roomSettings != nullptr ? roomSettings : Object("Settings", root, {}, false)->AddComponent<SettingGameCard>();
  return services;
}

void TableSceneBuilder::AddSeatBasics(CardSeat& seat, bool uiShown) {
  SceneObject* ui = Object("UI", &seat.Object(), {}, uiShown);
  seat.objUI = ui;
  seat.imgAvatar = AddSprite("Avatar", ui, {}, "avatar");
  seat.txtUserName = AddLabel("Name", ui, {0, -60, 0});
  seat.txtUserMoney = AddLabel("Coins", ui, {0, -80, 0});
  seat.objHost = Object("Host", ui, {40, 40, 0}, false);
  seat.objReady = Object("Ready", ui, {0, 60, 0}, false);
}

void TableSceneBuilder::AddAvatarPress(CardSeat& seat, const std::string& method) {
  if (Sprite* avatar = seat.imgAvatar.Get()) {
    avatar->Object().AddComponent<Button>()->SetClickTarget(&seat.Object(), method);
  }
}

TurnRing* TableSceneBuilder::AddTurnRing(CardSeat& seat) {
  Sprite* ring = AddSprite("Time", seat.objUI.Get(), {}, "time", false);
  ring->SetFillDirection(FillDirection::Radial360);
  seat.imgTime = ring;
  TurnRing* turn = seat.Object().AddComponent<TurnRing>();
  turn->imgTime = ring;
  seat.turnRing = turn;
  return turn;
}

void TableSceneBuilder::AddSeatMarkers(SceneObject* root, SeatMarkers& markers, std::span<const Vec3> seatPositions) {
  for (size_t p = 1; p < seatPositions.size(); ++p) {
    markers.objNonePlayers.emplace_back(Object("None" + std::to_string(p), root, seatPositions[p]));
    markers.objLockPlayers.emplace_back(Object("Lock" + std::to_string(p), root, seatPositions[p], false));
  }
}

void TableSceneBuilder::AddTopBarLabels(SceneObject* root,
                                        std::initializer_list<std::pair<Handle<Label>*, const char*>> labels) {
  size_t slot = 0;
  for (const auto& [field, name] : labels) {
    if (slot == TableTopBar::kLabels.size()) break;
    *field = AddLabel(name, root, TableTopBar::kLabels[slot++]);
  }
}

Sprite* AddCardBack(SceneObject& card, const std::string& atlas) {
  Sprite* face = card.AddComponent<Sprite>();
  face->SetAtlas(atlas);
  face->SetSpriteName("back");
  face->SetSize(80, 110);
  return face;
}

void AddMoneyTemplate(Runtime& runtime, const std::string& path) {
  runtime.Assets().AddTemplate({path, "FlyingMoney", true, [](SceneObject& root) {
                                  root.GetRuntime().CreateObject("MONEY", &root)->AddComponent<Label>();
                                }});
}

std::optional<SpriteAsset> SpriteOrName(Runtime& runtime, const std::string& atlas, const std::string& name) {
  if (auto sprite = runtime.Assets().Sprite(atlas + "/" + name)) return sprite;
  return SpriteAsset{atlas + "/" + name, atlas, name, 0, 0};
}

}  // namespace velmora
