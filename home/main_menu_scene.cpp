#include "home/main_menu_scene.h"

#include "home/home_extras_builder.h"
#include "home/home_panels_builder.h"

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
#include "platform/widgets/texture_view.h"
#include "platform/widgets/touch_area.h"
#include "ui/hud_message.h"
#include "web/admin_info_mng.h"
#include "ui/display_size.h"

namespace velmora {
namespace {

constexpr const char* kButtons[] = {"BtnProfile", "BtnMail",       "BtnGiftcode",  "BtnEvent",      "BtnPromotion",
                                    "BtnMission", "BtnDailyBonus", "BtnOption",    "BtnChat",       "BtnNap",
                                    "BtnDoiThuong", "BtnTransMoney", "BtnBackToLogin"};
// The press of each button that this screen handles itself; the others are wired by the
// panels they open.
constexpr const char* kPresses[] = {"",
                                    "OnClickLoadMailList",
                                    "onClickOpenCode",
                                    "onClickArchieve",
                                    "onClickArchieve",
                                    "onClickArchieve",
                                    "",
                                    "onBtnOption",
                                    "onClickBtnChat",
                                    "onClickSMS",
                                    "onClickDoiThuong",
                                    "onClickTransMoney",
                                    "onClickBackToLogin"};

SceneObject* Add(Runtime& rt, SceneObject* parent, const char* name, bool active = true) {
  return rt.CreateObject(name, parent, active);
}

Label* AddLabel(Runtime& rt, SceneObject* parent, const char* name) {
  return Add(rt, parent, name)->AddComponent<Label>();
}

SceneObject* AddButton(Runtime& rt, SceneObject* parent, const char* name, SceneObject* target, const char* method) {
  SceneObject* button = Add(rt, parent, name);
  button->AddComponent<TouchArea>()->SetSize(120, 60);
  if (method[0] != '\0') button->AddComponent<Button>()->SetClickTarget(target, method);
  return button;
}

SceneObject* AddPanel(Runtime& rt, SceneObject* parent, const char* name) {
  SceneObject* panel = Add(rt, parent, name, false);
  Add(rt, panel, "Main");
  return panel;
}

}  // namespace

MainMenu* BuildMainMenuScene(Runtime& rt) {
  MainMenu* screen = nullptr;
  rt.BuildDeferred([&] {
    SceneObject* root = rt.CreateObject("MainMenu");
    root->SetLocalPosition(DisplaySize::Centre());
    screen = root->AddComponent<MainMenu>();

    SceneObject* buttons = Add(rt, root, "Buttons");
    for (size_t i = 0; i < std::size(kButtons); ++i) {
      screen->AllButton.emplace_back(AddButton(rt, buttons, kButtons[i], root, kPresses[i]));
    }
    SceneObject* language = Add(rt, root, "Language");
    for (int i = 0; i < kMainMenuLabelCount; ++i) {
      std::string name = "Label" + std::to_string(i);
      screen->LanguageinMainMenu.emplace_back(AddLabel(rt, language, name.c_str()));
    }

    // The profile (it sets `_playerInfo`), the game carousel with Play / Create and the rules
    // panel, and the avatar picker.
    BuildPlayerInfo(*root);
    BuildGameCarousel(*root);
    BuildAvatarChange(*root);
    screen->LabelCoin = AddLabel(rt, root, "LabelCoin");
    // Mail, gift code, notices, daily bonus, options, chat, leaderboard, level counter.
    BuildHomeExtras(*root);

    SceneObject* ticker = Add(rt, root, "InfoAdmin", false);
    auto* admin = ticker->AddComponent<AdminInfoMNG>();
    admin->infoLabel = AddLabel(rt, ticker, "infoLabel");
    screen->infoAdminShow = admin;

    screen->NapTienPanel = BuildInGameNap(*root);
    screen->_panelDoiThuong = BuildPanelDoithe(*root);
    screen->_panelTransMoney = BuildPanelTransMoney(*root);
    BuildBillingManager(rt);
    SceneObject* notice = AddPanel(rt, root, "PanelThongBao");
    screen->PanelThongBao = notice;
    screen->lbThongBao = AddLabel(rt, notice->FindChild("Main"), "lbThongBao");

    SceneObject* popup = Add(rt, root, "internet_popup", false);
    AddButton(rt, popup, "BtnOK", root, "Internet_OK_Button");
    screen->internet_popup = popup;

    screen->Music = Add(rt, root, "Music");
    screen->m_bot_move = Add(rt, root, "BotMove");
    auto* top = Add(rt, root, "TopFlarePlace")->AddComponent<TextureView>();
    top->SetSize(640, 120);
    auto* bottom = Add(rt, root, "BotFlarePlace")->AddComponent<TextureView>();
    bottom->SetSize(640, 120);
    screen->topFlarePlace = top;
    screen->botFlarePlace = bottom;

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
