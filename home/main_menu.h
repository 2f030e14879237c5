#pragma once
// MainMenu: the home screen "MainMenu_new". It derives from PlayState, so the play state
// every screen and table reads is also MainMenu's: MainMenu::GAMEKIND, MainMenu::USER_INFO.
//
// Start-up: the screen asks the web service for all of the player's data in one request
// and hands each part to a callback. The player record fills the header and starts the
// mail list, the lobby chat and the game-server session; the frame after it arrived the
// language goes to the service and the buttons become pressable. Every return to the
// screen builds it afresh, so all of this repeats.

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/routine.h"
#include "session/play_state.h"
#include "web/user_data.h"

namespace velmora {

class AdminInfoMNG;
class DailyBonus;
class DailyManager;
class GopY;
class Grid;
class InGame_Nap;
class InputField;
class KeyValueObject;
class Label;
class LeaderboardManager;
class ListEvent;
class ListMission;
class ListPromotion;
class LoadDataManager;
class MailList;
class MailPopupControl;
class MenuEffect;
class MenuGameCenter;
class PanelDoithe;
class PanelTransMoney;
class PlayerInfo;
class SceneObject;
class Sprite;
class Toggle;
class Widget;
class infoDoiThe;

class MainMenu : public Component, public PlayState {
 public:
  // --- Play state ----------------------------------------------------------------------

  // The live home screen, set when its object is created.
  static Handle<MainMenu> instance;

  // --- The scene's objects (the builder sets them) -------------------------------------

  // The buttons; each has a touch area switched off and on as a whole. Element 10 is the
  // reward-redemption button.
  std::vector<Handle<SceneObject>> AllButton;
  // Label i shows entry 18 + i of the current language table.
  std::vector<Handle<Label>> LanguageinMainMenu;
  bool isFinishGetdata = false;
  int CurrentThongBao = 0;
  int CurrentMailCount = 0;
  // The no-connection popup (its OK asks for the start-up data again), with its title and
  // text, written in the current language when it opens.
  Handle<SceneObject> internet_popup;
  Handle<Label> internetTitle;
  Handle<Label> internetText;
  // The popup's words (ours: Vietnamese, English; Khmer reads the English).
  static inline const std::string kNoConnectionTitle[2] = {"Mất kết nối", "No connection"};
  static inline const std::string kNoConnectionText[2] = {
      "Không kết nối được với máy chủ.\nHãy kiểm tra mạng rồi bấm Đồng ý để thử lại.",
      "The server cannot be reached.\nCheck your connection, then press OK to try again."};
  Handle<SceneObject> Music;
  Handle<SceneObject> m_bot_move;
  Handle<Widget> botFlarePlace;
  Handle<Widget> topFlarePlace;
  std::optional<TemplateAsset> pfBotFlare;
  Handle<Label> LabelCoin;
  std::optional<TemplateAsset> effectCongTien;
  std::optional<TemplateAsset> effectCongTien1;
  std::optional<ClipAsset> Coinreward;
  // The profile header; its Coin_Label shows the coins.
  Handle<PlayerInfo> _playerInfo;
  Handle<MenuEffect> menuEffect;
  Handle<AdminInfoMNG> infoAdminShow;
  std::string TELCO;
  Handle<InGame_Nap> NapTienPanel;
  Handle<PanelDoithe> _panelDoiThuong;
  Handle<PanelTransMoney> _panelTransMoney;
  Handle<SceneObject> PanelThongBao;
  Handle<Label> lbThongBao;

  // --- Operations ----------------------------------------------------------------------

  // Starts the bootstrap request as a routine of this screen.
  void GETALLDATA();
  // The bootstrap request for the player record alone (the rolling key with it), for a
  // caller that must read the key again away from this screen's start.
  static Routine ReadRecord(std::function<void(UserData)> done);
  void SendLanguageToServer();
  // "Vietnam", "English" or "Khmer": label i = entry 18 + i of that table; else nothing.
  void ChangeLanguageOnMenu(const std::string& language);
  // Shows the no-connection popup unless a bootstrap reply has arrived.
  void ShowPopInternet();
  // The no-connection popup's OK: asks again.
  void Internet_OK_Button();
  // Writes USER_INFO's coins into the profile header's coin label and starts the coin-gain
  // effect on this screen.
  void ShowCoins();
  // The coin-gain effect, for the caller to run: label, sound, two sparkles, a punch.
  Routine addCoinEffect();
  // Starts the two flare routines; each restarts itself while the screen lives.
  void CREATE_FLARE();
  Routine CreateFlareTop();
  Routine CreateFlareBot();
  void onCloseLoading();
  // Watches a connected shared client for loss; without one, back to "LoginScene".
  void CreateConnectObject();
  void OnConnectionLost(const KeyValueObject& event);
  void UnregisterGSSceneCallbacks();
  void onClickBackToLogin();
  void onBackOK();

  // The cashier's panels, opened with the hub's panel effect.
  void onClickSMS();
  void onClickDoiThuong();
  void onClickTransMoney();

  // --- Mail box and gift code (main_menu_mail.cpp) -------------------------------------

  // The mail popup; its object is also the mail-list panel.
  Handle<MailPopupControl> PanelListMail;
  // Element 0 holds the mail rows.
  std::vector<Handle<Grid>> GridView;
  std::optional<TemplateAsset> Mailpref;
  int MAILID = 0;  // the mail of the open popup
  Handle<SceneObject> MailNotification;
  // The code field's label is its descendant "Main/CodeInput/Label".
  Handle<SceneObject> PanelGiftCode;
  static inline const std::string kGiftcodePlaceholder = "Nhập Giftcode";

  void OnClickLoadMailList();
  // Removes the rows and asks for the list; the reply rebuilds them and the badge.
  void LoadListMail();
  void addRowsMail(const std::vector<MailList>& mails);
  void onClickOpenMail(int mailId, std::string coins, std::string title, std::string content, bool open);
  void NhanMailClick();
  void XoaMailClick();
  void onClickCancelMail();
  void onCloseMailList();
  void onClickOpenCode();
  void onClickXacNhanCode();
  void onClickCancelCode();

  // --- Notice board and daily bonus (main_menu_notices.cpp) ----------------------------

  Handle<LoadDataManager> PanelLoadData;
  Handle<DailyManager> DailyBonusPanel;
  Handle<SceneObject> PronNotification;

  void addPromotion(const std::vector<ListPromotion>& list);
  void addEvent(const std::vector<ListEvent>& list);
  void addMission(const std::vector<ListMission>& list);
  void OnPromotions(const std::vector<ListPromotion>& list);
  void OnEvents(const std::vector<ListEvent>& list);
  // Also decides the notice badge, after the promotions and events of the same reply.
  void OnMissions(const std::vector<ListMission>& list);
  void OnDailyBonus(const DailyBonus& bonus);
  void onClickArchieve();
  void onClickCloseArchive();

  // --- Option menu, settings, links, feedback and the chat panels (main_menu_options.cpp)

  bool isOpen = false;  // the option menu is open
  Handle<Sprite> BtnOption;  // white while the menu is closed, grey while it is open
  Handle<SceneObject> OptionGroup;
  Handle<SceneObject> PanelSetting;
  Handle<Toggle> inviteToggle;
  Handle<SceneObject> BtnMusicOn;
  Handle<SceneObject> BtnMusicOff;
  Handle<GopY> GopYPanel;
  Handle<LeaderboardManager> PanelLeaderboard;
  // The older feedback form on the screen itself, and the main panel it replaces.
  Handle<SceneObject> gopYPanel;
  Handle<SceneObject> totalMainPanel;
  Handle<InputField> mailSubject;
  Handle<InputField> mailBody;
  // The older phone-card form.
  Handle<InputField> sothe;
  Handle<InputField> soserial;
  Handle<SceneObject> btnSMS;
  std::string telcostr = "viettel";
  // The chat slides in and out; the second side panel is open until the start-up closes it.
  bool isOpenChat = false;
  Handle<SceneObject> ChatPanel;
  bool isOpenChatPanel = true;
  static constexpr float kOptionDrop = 160;
  static constexpr float kChatOpenX = -450;
  static constexpr float kChatPanelClosedX = 380;

  void onBtnOption();
  void onBtnSetting();
  void onCloseSetting();
  void onToggleChange();
  void onBtnMusicOn();
  void onBtnMusicOff();
  void onClickOption();
  void onOptionDone();
  void onOpenWheel();
  void onClickOpenLeaderboard();
  void onClickOnlineReward();
  void onCloseThongBao();
  void onClickGopY();
  void onClickRateMe();
  void onClickFanpage();
  void OpenFanPage();
  void onOpenMail();
  void onCloseMail();
  void onSendMail();
  static std::string MyEscapeURL(const std::string& text);
  void onCardVT();
  void onCardMobi();
  void onCardVina();
  // Starts one GET to the top-up service with the card; the reply is not read.
  void onCardSendFinal();
  void onExitAppOpen();
  void onExitAppClose();
  void onClickExit();
  void Showall();
  void onClickBtnChat();
  void onCloseChat();
  // Slides the rules panel out, or back in.
  void onCloseLaw();

  // Play and Create act on the game the carousel has centred: they record its kind and seat
  // count in the play state and ask for a quick game or a new room.
  Handle<MenuGameCenter> _CenterObject;
  // The notice that a game is not available in this version.
  Handle<SceneObject> UPDATEPANEL;
  Handle<Label> GAMELAW;
  Handle<SceneObject> LawPanel;
  bool isOpenLawPanel = true;
  static constexpr float kLawPanelClosedX = -380;
  static constexpr double kLawPanelSeconds = 1;
  void onClickPlay();
  void onClickCreateRoom();
  // Sends "RequestQuickGame".
  void QuickGame();
  // Loading overlay on, sends "CreateRoom".
  void CreateRoom();
  void onCloseUPD();
  // The rules label shows the named game's rules; a game without a text leaves it.
  void ChangeLuatChoi(std::string name);

  // The bootstrap's callbacks.
  void OnPlayerInfo(UserData record);
  void OnAdminInfo(const AdminInfoMNG& info);
  void OnDoiThe(std::vector<infoDoiThe> packages);

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  // The methods by name of the mail box, notices, options and chat panels (main_menu_options.cpp).
  const MethodTable* PanelMethods() const;
  // The Vietnamese or the English text by the UI language; null for any other language,
  // whose screens show no such message.
  static const std::string* InLanguage(const std::string& vietnamese, const std::string& english);
  // The hub's small popup titled in the UI language; nothing without a hub or in Khmer.
  static void SmallMessage(const std::string& vietnamese, const std::string& english, const std::string& text);
  // Runs the hub's panel effect on this screen.
  void PanelEffect(bool open, SceneObject* panel);
  void Choose(bool play);
  std::string CenteredName() const;
  void SetButtonsPressable(bool on);
  Routine OpenPanel(SceneObject* panel);
  static Routine Flare(Handle<MainMenu> self, bool top);
  static Routine CoinEffect(Handle<MainMenu> self);
};

}  // namespace velmora
