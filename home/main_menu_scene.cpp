#include "home/main_menu_scene.h"

#include "home/home_extras_builder.h"
#include "home/home_panels_builder.h"

#include "cashier/billing_manager.h"
#include "cashier/cashier_panels_builder.h"
#include "cashier/in_game_nap.h"
#include "cashier/panel_doithe.h"
#include "cashier/panel_trans_money.h"
#include "home/main_menu.h"
#include "home/player_info.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/widget.h"
#include "home/scene_parts.h"
#include "platform/widgets/texture_view.h"
#include "platform/widgets/touch_area.h"
#include "ui/hud_message.h"
#include "web/admin_info_mng.h"
#include "ui/display_size.h"

namespace velmora {
namespace {

// The screen is 640 x 960 around the root: x from -320 to 320, y from -480 to 480.
// The header holds the profile and the option button; the game carousel with Play and Create
// fills the middle; the other buttons sit in two rows at the bottom, left of the hub's
// mini-game button.
struct ScreenButton {
  const char* name;
  // The press this screen handles itself; empty for the buttons the panels wire.
  const char* press;
  Vec3 at;
};
constexpr float kRowButtonWidth = 82;
constexpr float kRowButtonHeight = 52;
constexpr float kRowStep = 86;
constexpr float kRowLeft = -278;
constexpr float kTopRow = -380;
constexpr float kBottomRow = -440;
constexpr Vec3 InRow(int column, float row) { return {kRowLeft + kRowStep * static_cast<float>(column), row, 0}; }
constexpr ScreenButton kButtons[] = {
    {"BtnProfile", "", InRow(0, kTopRow)},
    {"BtnMail", "OnClickLoadMailList", InRow(1, kTopRow)},
    {"BtnGiftcode", "onClickOpenCode", InRow(2, kTopRow)},
    {"BtnEvent", "onClickArchieve", InRow(3, kTopRow)},
    {"BtnPromotion", "onClickArchieve", InRow(4, kTopRow)},
    {"BtnMission", "onClickArchieve", InRow(5, kTopRow)},
    {"BtnDailyBonus", "", InRow(0, kBottomRow)},
    {"BtnOption", "onBtnOption", {scene_parts::kOptionButtonX, scene_parts::kOptionButtonY, 0}},
    {"BtnChat", "onClickBtnChat", InRow(1, kBottomRow)},
    {"BtnNap", "onClickSMS", InRow(2, kBottomRow)},
    {"BtnDoiThuong", "onClickDoiThuong", InRow(3, kBottomRow)},
    {"BtnTransMoney", "onClickTransMoney", InRow(4, kBottomRow)},
    {"BtnBackToLogin", "onClickBackToLogin", InRow(5, kBottomRow)},
};

// Where each of the screen's fixed labels shows (label i carries entry 18 + i of the
// language table): the Play caption, then the titles and captions of the mail, daily-bonus,
// gift-code and notice panels.
struct LabelPlace {
  const char* parent;
  Vec3 at;
  float wrap = 0;  // the widest its lines run (0: as written)
};
constexpr LabelPlace kLabelPlaces[kMainMenuLabelCount] = {
    {"BtnPlay", {}},
    {"PanelListMail/Main", {0, 180, 0}},
    {"DailyBonusPanel/Main", {0, 160, 0}},
    {"PanelListMail/Main/BtnClose", {}},
    {"PanelGiftCode/Main", {0, 150, 0}},
    {"PanelGiftCode/Main/BtnOK", {}},
    {"PanelGiftCode/Main/BtnCancel", {}},
    {"PanelGiftCode/Main", {0, -60, 0}, 540},
    {"PanelGiftCode/Main", {0, 50, 0}},
    // Over the notice tables (their children are their rows).
    {"PanelLoadData/Main", {-200, 190, 0}},
    {"PanelLoadData/Main", {0, 190, 0}},
    {"PanelLoadData/Main", {200, 190, 0}},
};

SceneObject* Add(Runtime& rt, SceneObject* parent, const char* name, bool active = true) {
  return rt.CreateObject(name, parent, active);
}

Label* AddLabel(Runtime& rt, SceneObject* parent, const char* name) {
  return Add(rt, parent, name)->AddComponent<Label>();
}

SceneObject* AddButton(Runtime& rt, SceneObject* parent, const char* name, SceneObject* target, const char* method,
                       Vec3 at = {}) {
  SceneObject* button = Add(rt, parent, name);
  button->SetLocalPosition(at);
  button->AddComponent<TouchArea>()->SetSize(kRowButtonWidth, kRowButtonHeight);
  if (method[0] != '\0') button->AddComponent<Button>()->SetClickTarget(target, method);
  return button;
}

// A button's face: a sprite of the screen's atlas named as the button.
void AddFace(SceneObject* button, int width, int height) {
  auto* face = button->AddComponent<Sprite>();
  face->SetAtlas(scene_parts::kAtlas);
  face->SetSpriteName(button->Name());
  face->SetSize(width, height);
}

}  // namespace

MainMenu* BuildMainMenuScene(Runtime& rt) {
  MainMenu* screen = nullptr;
  rt.BuildDeferred([&] {
    SceneObject* root = rt.CreateObject("MainMenu");
    root->SetLocalPosition(DisplaySize::Centre());
    screen = root->AddComponent<MainMenu>();

    // The flare areas lie under everything else at the top and bottom edges.
    auto* top = Add(rt, root, "TopFlarePlace")->AddComponent<TextureView>();
    top->Object().SetLocalPosition({0, 420, 0});
    top->SetSize(640, 120);
    top->SetDepth(-1);
    auto* bottom = Add(rt, root, "BotFlarePlace")->AddComponent<TextureView>();
    bottom->Object().SetLocalPosition({0, -420, 0});
    bottom->SetSize(640, 120);
    bottom->SetDepth(-1);
    screen->topFlarePlace = top;
    screen->botFlarePlace = bottom;

    SceneObject* buttons = Add(rt, root, "Buttons");
    for (const ScreenButton& b : kButtons) {
      SceneObject* button = AddButton(rt, buttons, b.name, root, b.press, b.at);
      // The option button's face is its tint target, made with the option menu.
      if (std::string_view(b.name) != "BtnOption") AddFace(button, kRowButtonWidth, kRowButtonHeight);
      screen->AllButton.emplace_back(button);
    }

    // The profile (it sets `_playerInfo`), the game carousel with Play / Create and the rules
    // panel, and the avatar picker.
    PlayerInfo* profile = BuildPlayerInfo(*root);
    // The profile button opens the profile, as the avatar does.
    buttons->FindChild("BtnProfile")->AddComponent<Button>()->SetClickTarget(&profile->Object(), "onOpeninfoPanel");
    BuildGameCarousel(*root);
    BuildAvatarChange(*root);
    screen->LabelCoin = AddLabel(rt, root, "LabelCoin");
    screen->LabelCoin->Object().SetLocalPosition({150, 440, 0});
    screen->LabelCoin->SetFontSize(26);
    screen->LabelCoin->SetColor({1, 0.8f, 0.2f, 1});
    // Mail, gift code, notices, daily bonus, options, chat, leaderboard, level counter.
    BuildHomeExtras(*root);
    for (int i = 0; i < kMainMenuLabelCount; ++i) {
      const LabelPlace& place = kLabelPlaces[i];
      SceneObject* parent = root->Find(place.parent);
      Label* label = AddLabel(rt, parent != nullptr ? parent : root, ("Label" + std::to_string(i)).c_str());
      label->Object().SetLocalPosition(place.at);
      label->SetWrapWidth(place.wrap);
      screen->LanguageinMainMenu.emplace_back(label);
    }

    SceneObject* ticker = Add(rt, root, "InfoAdmin", false);
    auto* admin = ticker->AddComponent<AdminInfoMNG>();
    admin->infoLabel = AddLabel(rt, ticker, "infoLabel");
    screen->infoAdminShow = admin;

    screen->NapTienPanel = BuildInGameNap(*root);
    screen->_panelDoiThuong = BuildPanelDoithe(*root);
    screen->_panelTransMoney = BuildPanelTransMoney(*root);
    BuildBillingManager(rt);
    SceneObject* notice = scene_parts::AddPopup(root, "PanelThongBao");
    screen->PanelThongBao = notice;
    SceneObject* noticeBox = notice->FindChild("Main");
    screen->lbThongBao = AddLabel(rt, noticeBox, "lbThongBao");
    // The service's notice may be longer than a line; it wraps inside its box.
    if (Label* text = screen->lbThongBao.Get()) text->SetWrapWidth(540);
    scene_parts::AddButton(noticeBox, "BtnClose", {0, -140, 0}, root, "onCloseThongBao");

    SceneObject* popup = scene_parts::AddPopup(root, "internet_popup");
    SceneObject* popupBox = popup->FindChild("Main");
    Label* popupTitle = scene_parts::AddLabel(popupBox, "Title", {0, 140, 0});
    popupTitle->SetFontSize(30);
    Label* popupText = scene_parts::AddLabel(popupBox, "Content", {0, 20, 0});
    popupText->SetWrapWidth(540);
    scene_parts::AddButton(popupBox, "BtnOK", {0, -140, 0}, root, "Internet_OK_Button");
    screen->internet_popup = popup;
    screen->internetTitle = popupTitle;
    screen->internetText = popupText;

    screen->Music = Add(rt, root, "Music");
    screen->m_bot_move = Add(rt, root, "BotMove");
    Resources& assets = rt.Assets();
    if (auto flare = assets.Template("Effects/Flare")) screen->pfBotFlare = *flare;
    if (auto sparkle = assets.Template("Effects/CongTien")) screen->effectCongTien = *sparkle;
    if (auto sparkle = assets.Template("Effects/CongTien1")) screen->effectCongTien1 = *sparkle;
    screen->Coinreward = assets.Clip("Sounds/Coinreward");
  });
  return screen;
}

void RegisterMainMenuScene(Runtime& runtime) {
  runtime.RegisterScene(HudMessage::MAINMENU, [](Runtime& rt) { BuildMainMenuScene(rt); });
}

}  // namespace velmora
