// The home screen's start-up on the virtual clock, against the web-service peer and the
// game-server peer on loopback.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashier/in_game_nap.h"
#include "cashier/panel_doithe.h"
#include "cashier/panel_trans_money.h"
#include "home/gop_y.h"
#include "home/leaderboard_manager.h"
#include "home/mail_info.h"
#include "home/notice_board.h"
#include "home/fb_manager.h"
#include "home/main_menu.h"
#include "home/main_menu_scene.h"
#include "home/menu_effect.h"
#include "home/player_info.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/ui_input.h"
#include "session/session_test_support.h"
#include "testing/ui_driver.h"
#include "testing/web_service_peer.h"
#include "web/web_test_fixture.h"

namespace velmora {
namespace {


// Builds the administrator's part of the bootstrap reply. The switches are pasted in as raw text,
// so a test can send an empty or odd value as easily as "1" or "0"; they must not contain quotes.
std::string Admin(const std::string& exchange, const std::string& iap, const std::string& sms,
                  const std::string& card, const std::string& paypal) {
  return R"({"Admininfo":[{"info":"Chào mừng","telco":"8079@NAP","showexchange":")" + exchange +
         R"(","showaddcoin_iap":")" + iap + R"(","showaddcoin_sms":")" + sms + R"(","showaddcoin_card":")" + card +
         R"(","showaddcoin_paypal":")" + paypal + R"(","info_important":"Bảo trì 2h"}]})";
}

// Joins the sections into one data array of single-key objects. Both arguments must be complete
// JSON objects without a comma at either end, since the commas around them are added here. The one
// Cashratio entry is what gives the top-up list its single row.
std::string Bootstrap(const std::string& admin, const std::string& exchange) {
  return std::string(R"({"error":false,"message":"","data":[{"User":[)") + web_test::PlayerJson("u-1001", "k-boot") +
         R"(]},{"Promotion":[]},{"Event":[]},{"Mission":[]},{"Dailybonus":[]},)" +
         R"({"Luckywheel":[{"1":10,"2":20,"3":30,"4":40,"5":50,"6":60,"7":70,"8":80,"9":90,"10":100,"11":110,"12":120}]},)" +
         R"({"Onlinecontinuous":[{"5 minutes":5,"30 minutes":30,"60 minutes":60,"120 minutes":120}]},)" + admin + "," +
         exchange + R"(,{"Cashratio":[{"type":"10K","coinplus":"10000","cashplus":"1"}]}]})";
}

const std::string kExchange = R"({"Exchange":[{"type":"VT","value":"10000"},{"type":"MB","value":"20000"}]})";

// Runs the whole home scene against a loopback web service whose bootstrap answer is steered by
// the three members at the end, on top of the game-server peer of LobbyTest.
class HomeStartTest : public testing::LobbyTest {
 protected:
  HomeStartTest() {
    Settings settings = CurrentSettings();
    settings.Set("web.base_url", web.Url("/servicevelmora"));
    settings.Set("web.digest_constant", web_test::kDigestConstant);
    SetCurrentSettings(settings);
    // The handler reads the members when a request comes in, not when it is installed, so a test
    // can change them between two bootstraps and the next reply follows.
    web.SetHandler([this](const WebServiceRequest& request) {
      std::string path = request.raw_path;
      if (path.find("/getdata/") != std::string::npos) {
        // Checked before bootstrap_ok, so a held request always carries a good reply, with its
        // body already fixed when the request came in.
        if (hold_bootstrap) {
          WebServiceReply held = WebServiceReply::Json(Bootstrap(admin, kExchange));
          held.fault = WebServiceReply::Fault::Hold;
          return held;
        }
        // An HTML error page in place of JSON plays the part of a failed connection.
        if (!bootstrap_ok) return WebServiceReply::Text("<html>502</html>", 502);
        return WebServiceReply::Json(Bootstrap(admin, kExchange));
      }
      if (path.find("/changelanguage/") != std::string::npos) {
        return WebServiceReply::Json(R"({"error":false,"message":"","data":[{"language":"1"}]})");
      }
      // Every other operation gets an empty success, so calls a test does not care about cannot
      // raise errors of their own.
      return WebServiceReply::Json(R"({"error":false,"message":"","data":[]})");
    });
    // These statics are shared by all tests in the process, so each test starts from the same
    // state: a named player who is not signed in through Facebook, with no record yet. Avatar "0"
    // is there for start-up to replace with "1".
    MainMenu::userid = "device-77";
    FBManager::PlName = "Lan";
    PlayerInfo::LoginasFacebook = false;
    MainMenu::PlayerAvatarName = "0";
    MainMenu::hasInternet = false;
    MainMenu::USER_INFO.reset();
    RegisterMainMenuScene(rt.rt());
  }
  // Clears what start-up may have written to the statics. USER_INFO is left to the constructor,
  // which resets it before the next scene opens.
  ~HomeStartTest() override {
    MainMenu::userid.clear();
    FBManager::PlName.clear();
    MainMenu::PlayerAvatarName.clear();
    MainMenu::PUBLICKEY.clear();
    MainMenu::hasInternet = false;
  }

  // Loads the scene and steps twice, so that it is built and its start-up has begun. The bootstrap
  // reply need not have arrived by then, so callers pump for what they want to see.
  MainMenu* Open() {
    rt->LoadScene(HudMessage::MAINMENU);
    rt.Step(2);
    return MainMenu::instance.Get();
  }

  size_t RequestsTo(std::string_view op) const {
    // The slashes on both sides make the whole path segment match, so an operation whose name
    // merely contains this one is not counted.
    std::string needle = "/";
    needle.append(op).append("/");
    size_t n = 0;
    for (const WebServiceRequest& r : web.Requests()) n += r.raw_path.find(needle) != std::string::npos;
    return n;
  }

  // True only when every button takes touches. False therefore means that at least one is off, not
  // that all are, which is why a test about one particular button has to click it.
  static bool Pressable(MainMenu& screen) {
    for (const auto& button : screen.AllButton) {
      if (!button->GetComponent<TouchArea>()->Enabled()) return false;
    }
    return true;
  }

  WebServicePeer web;
  std::string admin = Admin("1", "1", "0", "", "1");
  bool bootstrap_ok = true;
  bool hold_bootstrap = false;
};

TEST_F(HomeStartTest, StartUpRunsTheBootstrapThenSignsInAndHandsOverTheFrameAfter) {
  // Set before the scene opens, because start-up fills the labels from the language chosen at that
  // moment.
  HudMessage::Language = HudMessage::ENL;
  MainMenu* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(MainMenu::PlayerAvatarName, "1");
  EXPECT_EQ(MainMenu::PUBLICKEY, web_test::kDigestConstant);
  EXPECT_EQ(hub->CURRENTSCENE, "MainMenu_new");
  EXPECT_EQ(screen->LanguageinMainMenu[0]->text(), HudMessage::english[18]);
  EXPECT_FALSE(Pressable(*screen));

  ASSERT_TRUE(rt.PumpUntil([&] { return MainMenu::USER_INFO.has_value(); }, testing::kWatchdog));
  // The frame the record arrives: header, wheel, name, mail, chat and the game server
  // start; the language and the buttons wait for the next frame.
  EXPECT_TRUE(screen->isFinishGetdata);
  EXPECT_FALSE(Pressable(*screen));
  EXPECT_EQ(MainMenu::USER_INFO->userID, "u-1001");
  EXPECT_TRUE(MainMenu::hasInternet);
  EXPECT_EQ(Preferences().ReadText("VELMORA_USERNAME"), "Lan");
  EXPECT_TRUE(screen->menuEffect->isConnect);
  EXPECT_EQ(gs->userID, "u-1001");
  // Checked before the next step: the language request belongs to the frame after the record, so
  // one counted here would have gone out too early.
  EXPECT_EQ(RequestsTo("changelanguage"), 0u);

  rt.Step();
  EXPECT_TRUE(Pressable(*screen));
  ASSERT_TRUE(rt.PumpUntil([&] { return RequestsTo("changelanguage") == 1 && RequestsTo("allmailbox") == 1; },
                           testing::kWatchdog));
  std::vector<WebServiceRequest> requests = web.Requests();
  // The bootstrap has to be the first request of all, and it carries the device id and the
  // player's name, as the service's own id is not known yet.
  EXPECT_NE(requests[0].raw_path.find("/getdata/device-77/Lan/"), std::string::npos) << requests[0].raw_path;
  for (const auto& r : requests) {
    if (r.raw_path.find("/changelanguage/") != std::string::npos) {
      // From here on the service's id replaces device-77, followed by the language code, 1 for
      // English.
      EXPECT_NE(r.raw_path.find("/u-1001/1"), std::string::npos) << r.raw_path;
    }
  }
  // The service's stored language becomes the preference for the next start.
  ASSERT_TRUE(rt.PumpUntil([] { return Preferences().ReadText("Language") == "English"; }, testing::kWatchdog));

  std::optional<PeerLogin> login;
  // The zero wait keeps the pump stepping the client, which has to run for the login to get
  // through.
  ASSERT_TRUE(rt.PumpUntil([&] { return (login = peer.AwaitLogin(std::chrono::milliseconds(0))).has_value(); },
                           testing::kWatchdog));
  EXPECT_EQ(login->user_name, "u-1001");
  ASSERT_TRUE(rt.PumpUntil([&] { return peer.AwaitRequest("PlayerOnline", std::chrono::milliseconds(0)).has_value(); },
                           testing::kWatchdog));
  ASSERT_TRUE(rt.PumpUntil([&] { return Shown(hub->MiniGameButton); }, testing::kWatchdog));
  HudMessage::Language = HudMessage::VNL;
}

// The screen as a person sees it once the side panels have slid shut: every button on the
// screen, inside it, clear of the others, the topmost target under its middle; the panels
// that open on demand hidden (the guest's important notice opens at start); the option menu's row reachable only while the menu is open.
TEST_F(HomeStartTest, TheButtonsLieApartOnTheScreenAndThePanelsWaitUntilOpened) {
  MainMenu* screen = Open();
  ASSERT_NE(screen, nullptr);
  // The hub's mini-game button shows once the game-server login is through, which takes
  // its own time on the network.
  ASSERT_TRUE(rt.PumpUntil([&] { return Pressable(*screen) && Shown(hub->MiniGameButton); }, testing::kWatchdog));
  // Runs the clock past the slides, so the rectangles below are measured with the panels at rest.
  rt.RunFor(1.1);
  // The notice is modal: the screen beneath takes presses once it is closed.
  ASSERT_TRUE(Shown(screen->PanelThongBao));
  ASSERT_TRUE(testing::UiDriver(rt.rt()).Click("MainMenu/PanelThongBao/Main/BtnClose"));
  rt.RunFor(1.1);

  SceneObject& root = screen->Object();
  std::vector<SceneObject*> buttons;
  for (const auto& button : screen->AllButton) {
    if (button->ActiveInHierarchy()) buttons.push_back(button.Get());
  }
  for (const char* path : {"PlayerInfo/Header/BtnInfo", "AvatarButton", "LawPanel/BtnLaw", "ChatPanel/BtnClose"}) {
    buttons.push_back(root.Find(path));
    ASSERT_NE(buttons.back(), nullptr) << path;
  }
  buttons.push_back(hub->MiniGameButton.Get());
  // With nothing hidden there are 20: 13 screen buttons, Play, Create, the four paths above and
  // the mini-game button. The lower bound keeps the loops below from passing on a nearly empty
  // list while allowing for two hidden buttons.
  ASSERT_GE(buttons.size(), 18u);

  // The root sits at the centre of the display, so x from -320 to 320 around it becomes 0 to 640
  // here. BtnProfile, 82 wide around -278, runs from -319 to -237 and so from 1 to 83, just inside
  // the left edge.
  const Rect shown{0, 0, 640, 960};
  auto inside = [](Rect a, Rect b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
  };
  // The comparisons are strict, so buttons that only share an edge do not count as overlapping.
  // The bottom rows pass with little to spare: columns 86 apart and 82 wide leave a gap of 4.
  auto overlap = [](Rect a, Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  std::vector<const TouchArea*> areas;
  for (SceneObject* button : buttons) {
    ASSERT_NE(button, nullptr);
    areas.push_back(button->GetComponent<TouchArea>());
    ASSERT_NE(areas.back(), nullptr) << button->Name();
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Rect r = areas[i]->WorldRect();
    EXPECT_TRUE(inside(r, shown)) << buttons[i]->Name();
    const auto centre = areas[i]->HitCenter();
    ASSERT_TRUE(centre.has_value()) << buttons[i]->Name() << " takes no touch";
    // The hit test has to return this very area; another one lying in front would take the press
    // even where the rectangles look right.
    EXPECT_EQ(UiInput::Current().TargetAt(*centre), areas[i]) << buttons[i]->Name() << " is covered";
    // Starting at i + 1 compares each pair once and never a button with itself.
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      EXPECT_FALSE(overlap(r, areas[j]->WorldRect())) << buttons[i]->Name() << " and " << buttons[j]->Name();
    }
  }

  for (SceneObject* panel :
       {&screen->PanelListMail->Object(), screen->PanelGiftCode.Get(), &screen->PanelLoadData->Object(), screen->PanelSetting.Get(),
        &screen->GopYPanel->Object(), &screen->PanelLeaderboard->Object(), &screen->NapTienPanel->Object(),
        &screen->_panelDoiThuong->Object(), &screen->_panelTransMoney->Object(),
        screen->internet_popup.Get(), screen->UPDATEPANEL.Get(), screen->btnSMS.Get(),
        screen->_playerInfo->PlayerinfoPanel.Get()}) {
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveInHierarchy()) << panel->Name();
  }

  testing::UiDriver ui(rt.rt());
  constexpr const char* kSetting = "MainMenu/OptionMenu/OptionGroup/BtnSetting";
  EXPECT_FALSE(ui.Click(kSetting)) << "the shut menu's row lies outside its clip";
  screen->onBtnOption();
  // The option menu needs its slide to finish before its row is inside the clip and can be
  // clicked.
  rt.RunFor(1.1);
  ASSERT_TRUE(ui.Click(kSetting));
  EXPECT_TRUE(screen->PanelSetting->ActiveSelf());
}

// A press before the record would send a request without a player and leave the overlay
// up, since no reply comes to turn it off.
TEST_F(HomeStartTest, PlayAndCreateTakeNoPressBeforeThePlayerRecord) {
  hold_bootstrap = true;
  MainMenu* screen = Open();
  ASSERT_NE(screen, nullptr);
  // One request in flight shows that start-up has asked for the record and is now waiting, which
  // is the state the clicks are meant to meet.
  ASSERT_TRUE(rt.PumpUntil([&] { return web.InFlight() == 1; }, testing::kWatchdog));
  testing::UiDriver ui(rt.rt());
  EXPECT_FALSE(ui.Click("MainMenu/BtnPlay"));
  EXPECT_FALSE(ui.Click("MainMenu/BtnCreateRoom"));
  rt.Step();
  EXPECT_FALSE(Shown(hub->LOADING));
  // A press that got through would have stored the centred game's kind before sending, so 0 shows
  // that neither did.
  EXPECT_EQ(MainMenu::GAMEKIND, 0);

  web.ReleaseHeld();
  ASSERT_TRUE(rt.PumpUntil([&] { return MainMenu::USER_INFO.has_value(); }, testing::kWatchdog));
  // The buttons are switched on in the frame after the record, so the click needs this step.
  rt.Step();
  EXPECT_FALSE(ui.Click("MainMenu/BtnPlay")) << "the guest's notice, open, takes the press";
  ASSERT_TRUE(ui.Click("MainMenu/PanelThongBao/Main/BtnClose"));
  rt.RunFor(1.1);
  EXPECT_TRUE(ui.Click("MainMenu/BtnPlay"));
  // 3 is the kind of TLMN, the game centred when the screen opens.
  EXPECT_EQ(MainMenu::GAMEKIND, 3);
}

TEST_F(HomeStartTest, AdministratorSwitchesShowExactlyTheButtonsSetToOne) {
  // Only an exact "1" shows a button: here that holds for exchange and iap, while "0", the empty
  // card value and "yes" for paypal all count as off.
  admin = Admin("1", "1", "0", "", "yes");
  MainMenu* screen = Open();
  ASSERT_TRUE(rt.PumpUntil([&] { return screen->TELCO == "8079@NAP"; }, testing::kWatchdog));
  InGame_Nap* nap = screen->NapTienPanel.Get();
  // Entry 10 is BtnDoiThuong, which follows the exchange switch.
  EXPECT_TRUE(screen->AllButton[10]->ActiveSelf());
  std::vector<bool> shown;
  for (const auto& button : nap->BtnShow) shown.push_back(button->ActiveSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false}));
  // The telco text "8079@NAP" is split at the @: the number is 8079, and the message is the
  // keyword NAP followed by the player's id.
  EXPECT_EQ(nap->mobileNum, "8079");
  EXPECT_EQ(nap->_Message, "NAP u-1001");
  EXPECT_TRUE(nap->TelcoAvailable);
  EXPECT_EQ(screen->lbThongBao->text(), "Bảo trì 2h");
  EXPECT_TRUE(screen->infoAdminShow->Object().ActiveSelf());
  EXPECT_EQ(screen->infoAdminShow->infoLabel->text(), "Chào mừng");
  // A guest sees the important notice once per run.
  EXPECT_TRUE(hub->IS_SHOW_NOTICE);

  // Each of the five switches now has the opposite effect, so the second bootstrap must both hide
  // buttons that were shown and bring back hidden ones.
  admin = Admin("0", "0", "1", "1", "1");
  screen->GETALLDATA();
  // The exchange button going away marks the second reply as applied, after which the top-up
  // buttons can be read.
  ASSERT_TRUE(rt.PumpUntil([&] { return !screen->AllButton[10]->ActiveSelf(); }, testing::kWatchdog));
  shown.clear();
  for (const auto& button : nap->BtnShow) shown.push_back(button->ActiveSelf());
  EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true}));
}

TEST_F(HomeStartTest, EveryBootstrapReplacesTheRedemptionAndTopUpLists) {
  MainMenu* screen = Open();
  ASSERT_TRUE(rt.PumpUntil([&] { return screen->NapTienPanel->listNap.size() == 1; }, testing::kWatchdog));
  screen->GETALLDATA();
  ASSERT_TRUE(rt.PumpUntil([&] { return RequestsTo("getdata") == 2; },
                           testing::kWatchdog));
  // The count rises when the request reaches the service, before the client has dealt with the
  // reply, so the clock runs on before the lists are read.
  rt.RunFor(1);
  // Adding to the old lists instead of replacing them would give 4 redemption rows and 2 top-up
  // rows.
  ASSERT_EQ(screen->_panelDoiThuong->ListinfoDoithe.size(), 2u);
  EXPECT_EQ(screen->_panelDoiThuong->ListinfoDoithe[1]._type, "MB");
  EXPECT_EQ(screen->NapTienPanel->listNap.size(), 1u);
}

TEST_F(HomeStartTest, NoConnectionShowsThePopupWhoseOkAsksAgain) {
  bootstrap_ok = false;
  MainMenu* screen = Open();
  ASSERT_TRUE(rt.PumpUntil([&] { return screen->internet_popup->ActiveSelf(); }, testing::kWatchdog));
  EXPECT_FALSE(Pressable(*screen));
  EXPECT_FALSE(MainMenu::USER_INFO);
  // Changed before the OK press, since the new request is answered by the flag's value when it
  // arrives.
  bootstrap_ok = true;
  screen->Internet_OK_Button();
  ASSERT_TRUE(rt.PumpUntil([&] { return MainMenu::USER_INFO.has_value(); }, testing::kWatchdog));
  rt.Step();
  EXPECT_TRUE(Pressable(*screen));
}

TEST_F(HomeStartTest, BackToLoginAsksInTheUiLanguageAndLeavesOnOk) {
  struct Case {
    std::string language;
    bool popup;
    std::string title;
  };
  // The third language has no popup at all, so its title is empty and is not compared.
  for (const Case& c : {Case{HudMessage::VNL, true, "Trở lại màn hình đăng nhập !"},
                        Case{HudMessage::ENL, true, "Back to Login scene !!"}, Case{HudMessage::KHL, false, ""}}) {
    SCOPED_TRACE(c.language);
    HudMessage::Language = c.language;
    MainMenu* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Hides what an earlier round opened, so that the popup state read below comes from this press
    // alone.
    hub->BigPopup->SetActive(false);
    screen->onClickBackToLogin();
    EXPECT_EQ(hub->BigPopup->ActiveSelf(), c.popup);
    if (c.popup) {
      EXPECT_EQ(hub->BTitle->text(), c.title);
    }
  }
  HudMessage::Language = HudMessage::VNL;
  MainMenu* screen = Open();
  screen->onClickBackToLogin();
  PressBigPopupOk();
  // The scene change needs a few frames to take effect after the press.
  rt.Step(2);
  EXPECT_EQ(rt->CurrentSceneName(), HudMessage::LOGIN);
}

TEST_F(HomeStartTest, WithoutAConnectedClientTheScreenGoesBackToLogin) {
  MainMenu* screen = Open();
  ASSERT_NE(screen, nullptr);
  // Dropped after the scene has opened, so that closing the loading overlay is what finds no
  // client.
  GameServerConnection::ReleaseClients();
  screen->onCloseLoading();
  rt.Step(2);
  EXPECT_EQ(rt->CurrentSceneName(), HudMessage::LOGIN);
  // The log text ties the return to the login scene to this path, which the scene name alone would
  // not show.
  EXPECT_TRUE(rt.log().Contains("BAY"));
}

}  // namespace
}  // namespace velmora
