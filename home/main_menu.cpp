/*
 * Runs the home screen from its creation to its removal. Waking publishes the instance and the
 * hooks other code calls; starting locks the buttons and sends one request whose reply is split
 * among callbacks. The player record is the pivot: it fills USER_INFO, which coins, language and
 * panels read, starts the mail list, chat and game session, and raises a flag that the next frame
 * turns into the language upload and pressable buttons. Work that can outlast the screen holds a
 * handle and looks the screen up again before touching it.
 */
#include "home/main_menu.h"

#include <cstdlib>

#include "cashier/in_game_nap.h"
#include "cashier/panel_doithe.h"
#include "cashier/panel_trans_money.h"
#include "home/fb_manager.h"
#include "home/menu_effect.h"
#include "ui/home_screen_hooks.h"
#include "ui/phone_services.h"
#include "home/player_info.h"
#include "ui/zq_ads_controller.h"
#include "minigames/quayso_content.h"
#include "platform/audio/audio_backend.h"
#include "platform/gameclient/game_client.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/runtime/method_table.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/settings.h"
#include "platform/tween/tween.h"
#include "platform/widgets/label.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/widget.h"
#include "session/game_server_connection.h"
#include "session/gs_connection.h"
#include "ui/hud_message.h"
#include "web/admin_info_mng.h"
#include "web/req_api.h"
#include "web/web_service_hooks.h"

namespace velmora {

Handle<MainMenu> MainMenu::instance;


namespace {

// Gives "0" until a player record has arrived, so the coin labels can be written at any time.
std::string CoinsText() { return MainMenu::USER_INFO ? std::to_string(MainMenu::USER_INFO->userCoins) : "0"; }

HudMessage* Hud() { return HudMessage::instance.Get(); }

// Only the exact text "1" shows the object; an empty or any other value hides it. A handle without
// an object is skipped.
void ShowIf(const Handle<SceneObject>& object, const std::string& flag) {
  if (SceneObject* o = object.Get()) o->SetActive(flag == "1");
}

}  // namespace

// The table is built once, on the first call, from the panel methods plus the names added here.
// Callers find a method by its string, so renaming one means changing the places that name it too.
const MethodTable* MainMenu::Methods() const {
  static const MethodTable table = MethodTable(PanelMethods())
                                       .Add("GETALLDATA", &MainMenu::GETALLDATA)
                                       .Add("Internet_OK_Button", &MainMenu::Internet_OK_Button)
                                       .Add("onCloseLoading", &MainMenu::onCloseLoading)
                                       .Add("onClickBackToLogin", &MainMenu::onClickBackToLogin)
                                       .Add("onBackOK", &MainMenu::onBackOK)
                                       .Add("onClickSMS", &MainMenu::onClickSMS)
                                       .Add("onClickDoiThuong", &MainMenu::onClickDoiThuong)
                                       .Add("onClickTransMoney", &MainMenu::onClickTransMoney)
                                       .Add("onBtnMusicOn", &MainMenu::onBtnMusicOn)
                                       .Add("onBtnMusicOff", &MainMenu::onBtnMusicOff)
                                       .Add("onClickPlay", &MainMenu::onClickPlay)
                                       .Add("onClickCreateRoom", &MainMenu::onClickCreateRoom)
                                       .Add("QuickGame", &MainMenu::QuickGame)
                                       .Add("CreateRoom", &MainMenu::CreateRoom)
                                       .Add("onCloseUPD", &MainMenu::onCloseUPD)
                                       .Add("ChangeLuatChoi", &MainMenu::ChangeLuatChoi)
                                       .Add("onCloseLaw", &MainMenu::onCloseLaw);
  return &table;
}

void MainMenu::OnWake() {
  instance = Handle<MainMenu>(this);
  // The hooks capture no screen but look up instance on each call. A hook that is called after the
  // screen has gone therefore does nothing instead of using a dead object.
  WebServiceHooks::showNoConnection = [] {
    if (MainMenu* home = instance.Get()) home->ShowPopInternet();
  };
  HomeScreenHooks::showCoins = [] {
    if (MainMenu* home = instance.Get()) home->ShowCoins();
  };
  // Returns whether a home screen was there to take the request, so the caller can tell when
  // nothing was opened.
  HomeScreenHooks::openTopUp = [] {
    MainMenu* home = instance.Get();
    if (home != nullptr) home->onClickSMS();
    return home != nullptr;
  };
  HomeScreenHooks::readRecord = &MainMenu::ReadRecord;
  if (PlayerAvatarName == "0") PlayerAvatarName = "1";
}

void MainMenu::OnStart() {
  HudMessage* hud = Hud();
  if (hud) hud->CURRENTSCENE = HudMessage::MAINMENU;
  CREATE_FLARE();
  if (hud) {
    hud->ENABLE_LOADING(false);
    hud->CLOSE_MUSIC();
  }
  // Cleared before the request goes out, because ShowPopInternet refuses to open while it is set.
  // OnPlayerInfo sets it again.
  hasInternet = false;
  CurrentThongBao = 0;
  PUBLICKEY = CurrentSettings().Get("web.digest_constant");
  ChangeLanguageOnMenu(HudMessage::Language);
  // The buttons act on the player's data, so they stay off until OnFrame sees that the record has
  // arrived.
  SetButtonsPressable(false);
  if (hud) hud->StartToCountTime();
  // The screen never dims on the home screen; the frame rate is fixed at 60.
  if (Device* device = PhoneServices::GetDevice()) {
    device->SetScreenSleep(ScreenSleep::Never);
    device->SetFramesPerSecond(60);
  }
  Time::SetTargetFrameRate(60);
  // Hidden before the request starts, so that a failure reported by the request can show it
  // afterwards.
  if (SceneObject* popup = internet_popup.Get()) popup->SetActive(false);
  GETALLDATA();
  if (HudMessage::isHasMusic) {
    onBtnMusicOn();
  } else {
    onBtnMusicOff();
  }
  if (SceneObject* bar = m_bot_move.Get()) {
    // The bar's placed position is the end of the slide. It starts at local height -250 with the
    // same x and z, waits 2 seconds and then moves for 2 seconds.
    Vec3 place = bar->LocalPosition();
    Tweens::SlideFrom(bar, Vec3{place.x, -250, place.z}, 2, {.delay = 2, .space = Space::Local});
  }
  onCloseChat();
  // This call switches the rules panel between its two states. isOpenLawPanel starts as true, so
  // the first call puts the panel away; an extra call during start-up would bring it back.
  onCloseLaw();
}

void MainMenu::OnFrame() {
  // OnPlayerInfo only raises this flag; the follow-up work happens here. Lowering it first makes
  // that work run once per record, not on every frame.
  if (isFinishGetdata) {
    isFinishGetdata = false;
    SendLanguageToServer();
    SetButtonsPressable(true);
  }
  // A value of -1 means that no wheel prize is waiting. The effect needs both a prize and a
  // finished spin, and both are reset so that it plays once.
  if (luckyWheelValue != -1 && wheelFinish) {
    StartRoutine(addCoinEffect(), "addCoinEffect");
    luckyWheelValue = -1;
    wheelFinish = false;
  }
}

void MainMenu::OnDestroyed() {
  UnregisterGSSceneCallbacks();
  // Cleared only while it still points here. If a newer home screen has already woken, its
  // registration must survive the removal of this one.
  if (instance.Get() == this) instance = {};
}

// Entries without an object or without a touch area are skipped, so a partly filled button list is
// accepted.
void MainMenu::SetButtonsPressable(bool on) {
  for (const Handle<SceneObject>& button : AllButton) {
    if (SceneObject* object = button.Get()) {
      if (TouchArea* area = object->GetComponent<TouchArea>()) area->SetEnabled(on);
    }
  }
}

// --- Bootstrap -------------------------------------------------------------------------

void MainMenu::GETALLDATA() {
  Handle<MainMenu> self(this);
  // Wraps a callback so that it runs only while the screen exists. The reply can arrive after the
  // player has left, and the arguments are then dropped without being handled.
  auto onScreen = [self](auto action) {
    return [self, action](auto&&... args) {
      if (MainMenu* screen = self.Get()) action(*screen, std::forward<decltype(args)>(args)...);
    };
  };
  StartRoutine(
      ReqAPI::Instance().GetAllData(
          userid, FBManager::PlName,
          onScreen([](MainMenu& screen, UserData record) { screen.OnPlayerInfo(std::move(record)); }),
          onScreen([](MainMenu& screen, std::vector<ListPromotion> list) { screen.OnPromotions(list); }),
          onScreen([](MainMenu& screen, std::vector<ListEvent> list) { screen.OnEvents(list); }),
          onScreen([](MainMenu& screen, std::vector<ListMission> list) { screen.OnMissions(list); }),
          onScreen([](MainMenu& screen, DailyBonus bonus) { screen.OnDailyBonus(bonus); }),
          [](const QuaysoPrizes& record) {
            HudMessage* hud = Hud();
            if (QuaysoContent* wheel = hud ? hud->wheelMain.Get() : nullptr) {
              wheel->SetContent(record);
              wheel->ShowContent();
            }
          },
          // The reward amounts are shown nowhere; the hub's timers claim them by minutes.
          [](const OnlineTimeRewards&) {},
          onScreen([](MainMenu& screen, const AdminInfoMNG& info) { screen.OnAdminInfo(info); }),
          onScreen([](MainMenu& screen, std::vector<infoDoiThe> packages) { screen.OnDoiThe(std::move(packages)); }),
          onScreen([](MainMenu& screen, std::vector<infoNap> rows) {
            if (InGame_Nap* nap = screen.NapTienPanel.Get()) nap->listNap = std::move(rows);
          })),
      "GETALLDATA");
}

Routine MainMenu::ReadRecord(std::function<void(UserData)> done) {
  // Only the player-record callback is filled in, so the other parts of the reply reach no handler
  // from here. The reader moves into the reply callback and so lives as long as the request needs
  // it.
  AllDataReader reader;
  reader.aPlayerInfo = std::move(done);
  return ReqAPI::Instance().GetAllData(userid, FBManager::PlName,
                                       [reader = std::move(reader)](const std::string& text) { reader.Read(text); });
}

void MainMenu::OnPlayerInfo(UserData record) {
  // Stored before anything else, since the steps below and the code they start read the player
  // from USER_INFO. The reference me points at this stored record.
  USER_INFO = record;
  const UserData& me = *USER_INFO;
  if (PlayerInfo* header = _playerInfo.Get()) {
    StartRoutine(header->ShowALL(me.userID, me.userName, std::to_string(me.userCoins), me.userCash, me.userEmail,
                                 me.userPhone, me.userEXP, me.userLevel, false),
                 "ShowALL");
  }
  HudMessage* hud = Hud();
  if (QuaysoContent* wheel = hud ? hud->wheelMain.Get() : nullptr) {
    if (Label* spins = wheel->SPINLEFT.Get()) spins->SetText(me.userSpinLeft);
    if (Label* coins = wheel->TienHienTai.Get()) coins->SetText(std::to_string(me.userCoins));
  }
  LoadListMail();
  // Set after the header and the mail list have been started; the language upload and the buttons
  // wait for the next OnFrame.
  isFinishGetdata = true;
  hasInternet = true;
  // Facebook and ordinary logins keep their names under separate keys, so signing in one way does
  // not overwrite the name remembered for the other.
  Preferences().WriteText(PlayerInfo::LoginasFacebook ? "VELMORA_USERNAMEFB" : "VELMORA_USERNAME", me.userName);
  if (MenuEffect* chat = menuEffect.Get()) chat->ConnectToChat();
  if (GSConnection* gs = hud ? hud->gsConnect.Get() : nullptr) {
    // The id is assigned before the connection is started, so the session has this player's id
    // from the beginning.
    gs->userID = me.userID;
    gs->ConnectGSSever();
  }
}

void MainMenu::OnAdminInfo(const AdminInfoMNG& info) {
  if (AdminInfoMNG* ticker = infoAdminShow.Get()) {
    ticker->Object().SetActive(true);
    if (Label* label = ticker->infoLabel.Get()) label->SetText(info._info);
  }
  TELCO = info._telco;
  InGame_Nap* nap = NapTienPanel.Get();
  // Element 10 needs a list of at least eleven buttons; a shorter list has no redemption button to
  // switch.
  if (AllButton.size() > 10) ShowIf(AllButton[10], info._showExchange);
  if (nap) {
    // The order pairs switches with buttons by position: IAP with BtnShow[0], SMS with 1, card
    // with 2 and Paypal with 3. The loop stops at the shorter list, so two buttons take just the
    // first two switches.
    const std::string* switches[] = {&info._showIAP, &info._showSMS, &info._showCard, &info._showPaypal};
    for (size_t i = 0; i < nap->BtnShow.size() && i < std::size(switches); ++i) ShowIf(nap->BtnShow[i], *switches[i]);
    // After the switches: an SMS setting without a number hides the SMS group whatever its switch says.
    nap->XuliTelco(info._telco);
  }
  if (Label* label = lbThongBao.Get()) label->SetText(info._info_important);
  HudMessage* hud = Hud();
  // The notice opens by itself once for the life of the hub's flag, and not for Facebook logins.
  // The flag lives in the hub because this screen is built anew on each return.
  if (!PlayerInfo::LoginasFacebook && hud && !hud->IS_SHOW_NOTICE) {
    hud->IS_SHOW_NOTICE = true;
    if (SceneObject* popup = PanelThongBao.Get()) StartRoutine(hud->EFFECTPANEL(true, popup), "EFFECTPANEL");
    // Comes after the text was set above, because the touch area is sized to the text the label
    // holds at this moment.
    if (Label* label = lbThongBao.Get()) label->FitTouchAreaToText();
  }
}

void MainMenu::OnDoiThe(std::vector<infoDoiThe> packages) {
  // Each reply carries the whole offer, so it replaces what an earlier reply left; the
  // top-up rows are replaced the same way.
  if (PanelDoithe* panel = _panelDoiThuong.Get()) panel->ListinfoDoithe = std::move(packages);
}

// --- Language --------------------------------------------------------------------------

void MainMenu::ChangeLanguageOnMenu(const std::string& language) {
  const HudMessage::LanguageTable* table = nullptr;
  if (language == HudMessage::VNL) table = &HudMessage::vietnam;
  if (language == HudMessage::ENL) table = &HudMessage::english;
  if (language == HudMessage::KHL) table = &HudMessage::khmer;
  // An unknown language leaves the labels with the text they already have.
  if (!table) return;
  // The second limit protects the table: with 20 entries only labels 0 and 1 are written, from
  // entries 18 and 19, and later labels keep their text.
  for (size_t i = 0; i < LanguageinMainMenu.size() && 18 + i < table->size(); ++i) {
    if (Label* label = LanguageinMainMenu[i].Get()) label->SetText((*table)[18 + i]);
  }
}

void MainMenu::SendLanguageToServer() {
  if (!USER_INFO) return;
  const std::string& language = HudMessage::Language;
  // The service knows the languages by number. A language outside the three is sent as an empty
  // code.
  std::string code = language == HudMessage::KHL   ? "2"
                     : language == HudMessage::ENL ? "1"
                     : language == HudMessage::VNL ? "0"
                                                   : "";
  StartRoutine(ReqAPI::Instance().SendLanguage(USER_INFO->userID, code,
                                               [](bool ok, std::string, std::string stored) {
                                                 if (!ok) return;
                                                 const char* names[] = {"Vietnam", "English", "Khmer"};
                                                 // The preference follows the code the service
                                                 // returns, not the one sent. The check also guards
                                                 // the array index: "2" gives index 2 and "Khmer",
                                                 // while an unexpected text stores nothing.
                                                 if (stored == "0" || stored == "1" || stored == "2") {
                                                   Preferences().WriteText("Language", names[stored[0] - '0']);
                                                 }
                                               }),
               "SendLanguageToServer");
}

// --- No connection, coins, flares ------------------------------------------------------

void MainMenu::ShowPopInternet() {
  // Once a record has arrived, a later connection failure no longer opens this popup until
  // hasInternet is cleared again.
  if (hasInternet) return;
  const size_t language = HudMessage::Language == HudMessage::VNL ? 0 : 1;
  if (Label* title = internetTitle.Get()) title->SetText(kNoConnectionTitle[language]);
  if (Label* text = internetText.Get()) text->SetText(kNoConnectionText[language]);
  if (SceneObject* popup = internet_popup.Get()) popup->SetActive(true);
}

void MainMenu::Internet_OK_Button() { GETALLDATA(); }

// Two labels show the coins: the header's is written here at once, the screen's own by the effect.
// Without a header the effect still runs.
void MainMenu::ShowCoins() {
  if (PlayerInfo* header = _playerInfo.Get()) {
    if (Label* label = header->Coin_Label.Get()) label->SetText(CoinsText());
  }
  StartRoutine(addCoinEffect(), "addCoinEffect");
}

Routine MainMenu::addCoinEffect() { return CoinEffect(Handle<MainMenu>(this)); }

// Takes a handle because the screen may disappear during the wait. The first sparkle and the sound
// come at once; at 1.5 seconds the second sparkle and the pulse follow. The sparkles are removed
// after 2.5 and 2 seconds, so the last one is gone 3.5 seconds after the start.
Routine MainMenu::CoinEffect(Handle<MainMenu> self) {
  MainMenu* screen = self.Get();
  Label* coin = screen ? screen->LabelCoin.Get() : nullptr;
  if (!coin) co_return;
  coin->SetText(CoinsText());
  if (screen->Coinreward) Audio::PlayAt(*screen->Coinreward, screen->Object().Position());
  Runtime& runtime = screen->GetRuntime();
  if (screen->effectCongTien) runtime.Destroy(runtime.Instantiate(*screen->effectCongTien, coin->Object().Position()), 2.5);
  co_await Seconds(1.5);
  // Screen and label are looked up again, since the pointers taken before the wait may no longer
  // be valid.
  screen = self.Get();
  Label* label = screen ? screen->LabelCoin.Get() : nullptr;
  if (!label) co_return;
  if (screen->effectCongTien1) {
    runtime.Destroy(runtime.Instantiate(*screen->effectCongTien1, label->Object().Position()), 2);
  }
  Tweens::Pulse(&label->Object(), Vec3{1.3f, 1.3f, 0}, 1.5);
}

void MainMenu::CREATE_FLARE() {
  StartRoutine(CreateFlareTop(), "CreateFlareTop");
  StartRoutine(CreateFlareBot(), "CreateFlareBot");
}

Routine MainMenu::CreateFlareTop() { return Flare(Handle<MainMenu>(this), true); }
Routine MainMenu::CreateFlareBot() { return Flare(Handle<MainMenu>(this), false); }

// The handle is read at the top of each round, so the loop ends by itself after the screen has
// gone. No screen pointer is carried across the wait.
Routine MainMenu::Flare(Handle<MainMenu> self, bool top) {
  // One run per wait; the loop stands for the run that starts the next one.
  while (MainMenu* screen = self.Get()) {
    Widget* area = (top ? screen->topFlarePlace : screen->botFlarePlace).Get();
    int n = Random::Range(3, 8);
    if (area && screen->pfBotFlare) {
      int half = area->width() / 2;
      int h = area->height();
      for (int i = 0; i < n; ++i) {
        int x = Random::Range(-half, half);
        // Top flares are placed downwards from their area's origin and bottom flares upwards. With
        // a width of 200 and a height of 50, x lies within -100 to 100, and y within -50 to 0 at
        // the top or 0 to 50 at the bottom.
        int y = top ? -Random::Range(0, h) : Random::Range(0, h);
        Runtime& runtime = screen->GetRuntime();
        SceneObject* flare = runtime.Instantiate(*screen->pfBotFlare, &area->Object());
        flare->SetLocalPosition(Vec3{static_cast<float>(x), static_cast<float>(y), 0});
        runtime.Destroy(flare, 2);
      }
    }
    // The wait stands outside the check for an area and a template, so a screen lacking either
    // still pauses between rounds instead of looping without a break.
    co_await Seconds(Random::Range(0.1f, 4.0f));
  }
}

// --- Connection and the way back -------------------------------------------------------

void MainMenu::onCloseLoading() {
  CreateConnectObject();
  if (HudMessage* hud = Hud()) hud->ENABLE_LOADING(false);
}

// With a connected client the screen stays and listens for the loss of the connection. A missing
// or disconnected client sends the player back to the login scene.
void MainMenu::CreateConnectObject() {
  std::shared_ptr<GameClient> client = GameServerConnection::Connection();
  if (client && client->IsConnected()) {
    Handle<MainMenu> self(this);
    client->AddHandler(GameEvent::ConnectionLost, this, "OnConnectionLost", [self](const KeyValueObject& event) {
      if (MainMenu* screen = self.Get()) screen->OnConnectionLost(event);
    });
    return;
  }
  Log::Debug("BAY");
  GetRuntime().LoadScene(HudMessage::LOGIN);
}

void MainMenu::OnConnectionLost(const KeyValueObject&) {
  Log::Info("connect lost");
  // A lost connection only removes the handlers; the player stays on the home screen.
  UnregisterGSSceneCallbacks();
}

void MainMenu::UnregisterGSSceneCallbacks() {
  if (std::shared_ptr<GameClient> client = GameServerConnection::gameServer) client->RemoveAllHandlers();
}

void MainMenu::onClickBackToLogin() {
  onBtnOption();
  ZQAdsController::ZQshowInterstitial();
  HudMessage* hud = Hud();
  if (!hud) return;
  // The confirmation calls BackToLogin by name on the game connection's object, so nothing is left
  // until the player agrees. The target is null when the hub holds no connection.
  SceneObject* gs = hud->gsConnect ? &hud->gsConnect->Object() : nullptr;
  if (HudMessage::Language == HudMessage::VNL) {
    hud->CALLBIGMESSAGE(true, "Trở lại màn hình đăng nhập !", "Bạn có chắc muốn trở lại màn hình đăng nhập ?", gs,
                        "BackToLogin");
  } else if (HudMessage::Language == HudMessage::ENL) {
    hud->CALLBIGMESSAGE(true, "Back to Login scene !!", "Are you sure ?", gs, "BackToLogin");
  }
}

void MainMenu::onBackOK() {
  // The message is closed through the hub before the login scene is loaded.
  if (HudMessage* hud = Hud()) hud->onClickCancelBigMessage();
  GetRuntime().LoadScene(HudMessage::LOGIN);
}

// --- Cashier panels and the neighbours' hooks ------------------------------------------

Routine MainMenu::OpenPanel(SceneObject* panel) {
  HudMessage* hud = Hud();
  // An empty routine tells the callers that there is nothing to run. They test Valid() before
  // starting it, so a missing hub or panel makes the button do nothing.
  if (!hud || !panel) return {};
  return hud->EFFECTPANEL(true, panel);
}

void MainMenu::onClickSMS() {
  if (Routine r = OpenPanel(NapTienPanel ? &NapTienPanel->Object() : nullptr); r.Valid()) StartRoutine(std::move(r));
}
void MainMenu::onClickDoiThuong() {
  if (Routine r = OpenPanel(_panelDoiThuong ? &_panelDoiThuong->Object() : nullptr); r.Valid()) StartRoutine(std::move(r));
}
void MainMenu::onClickTransMoney() {
  if (Routine r = OpenPanel(_panelTransMoney ? &_panelTransMoney->Object() : nullptr); r.Valid()) StartRoutine(std::move(r));
}

}  // namespace velmora
