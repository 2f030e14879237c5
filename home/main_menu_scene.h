#pragma once
// The home screen "MainMenu_new": MainMenu on the root object and the objects it is
// configured with, each named after its field.
//
//   MainMenu                  MainMenu
//     Buttons                 AllButton, in order: BtnProfile, BtnMail, BtnGiftcode,
//                             BtnEvent, BtnPromotion, BtnMission, BtnDailyBonus, BtnOption,
//                             BtnChat, BtnNap, BtnDoiThuong (10), BtnTransMoney,
//                             BtnBackToLogin; each with a touch area (BtnPlay and
//                             BtnCreateRoom of the carousel follow them in AllButton)
//                             LanguageinMainMenu: Label0.. (language entries 18 on), on
//                             BtnPlay and in the mail, daily-bonus, gift-code and notice panels
//     PlayerInfo              PlayerInfo: ID_Label, Name_Label, Coin_Label
//     LabelCoin               the coin-gain effect's label
//     (home_extras_builder.h) the mail box, gift code, notice board, daily bonus, option
//                             menu, settings, feedback, chat, leaderboard, level counter
//     InfoAdmin               AdminInfoMNG (hidden until the service's settings arrive)
//     NapTienPanel            InGame_Nap       (the cashier's panels, built by
//     PanelDoiThuong          PanelDoithe       cashier/cashier_panels_builder.h)
//     PanelTransMoney         PanelTransMoney
//     PanelThongBao           Main/lbThongBao (hidden)
//     internet_popup          BtnOK -> Internet_OK_Button (hidden)
//     Music, BotMove, TopFlarePlace, BotFlarePlace
//   BillingManager            BillingManager (keeps itself across scenes)
//
// Templates: "Effects/Flare" (pfBotFlare), "Effects/CongTien" and "Effects/CongTien1" (the
// sparkles), and the clip "Sounds/Coinreward", each used when the resources have it.

namespace velmora {

class MainMenu;
class Runtime;

inline constexpr int kMainMenuLabelCount = 12;

// Builds the scene into the runtime (call from the scene's builder) and returns the screen.
MainMenu* BuildMainMenuScene(Runtime& runtime);
// Registers "MainMenu_new" with BuildMainMenuScene.
void RegisterMainMenuScene(Runtime& runtime);

}  // namespace velmora
