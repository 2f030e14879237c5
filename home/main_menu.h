#pragma once
// MainMenu: the home screen "MainMenu_new" and, in its statics, the play state every
// screen and table reads. The statics live for the whole run and keep the last table's
// values after it closes, until the next choice, join or table start replaces them.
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
#include "session/game_state.h"
#include "web/user_data.h"

namespace velmora {

class AdminInfoMNG;
class InGame_Nap;
class KeyValueObject;
class Label;
class MenuEffect;
class MenuGameCenter;
class PanelDoithe;
class PanelTransMoney;
class PlayerInfo;
class SceneObject;
class Widget;
class infoDoiThe;

class MainMenu : public Component {
 public:
  // --- Play state ----------------------------------------------------------------------

  // The live home screen, set when its object is created.
  static Handle<MainMenu> instance;
  // The signed-in player's record; none until the first bootstrap reply.
  static std::optional<UserData> USER_INFO;
  // The login id chosen on the login screen: the device id for a guest, the social
  // account id otherwise. The bootstrap request sends it.
  static inline std::string userid;
  // Avatar sprite name chosen last (empty: none); "0" reads "1" once a home screen object is created.
  static inline std::string PlayerAvatarName;
  // Game kind (TypeGame number) of the game chosen or joined.
  static int GAMEKIND;
  // Seat count of the chosen game; rewritten by most tables when they start.
  static int MAXPLAYER;
  // Room type of the room joined (the create or join answer, the table base).
  static int ROOMTYPE;
  // Room id of the invitation being answered.
  static int ROOMID;
  // Own seat order at the current table, written by each table when it starts.
  static int MY_CURRENT_ORDER;
  // The own player hosts the current table.
  static bool IS_HOST;
  // Mirror of the current table's state, written by the table base.
  static GameState GAMESTATE;
  // Whether the last bootstrap reply arrived; gates the no-connection popup.
  static bool hasInternet;
  // The constant the web service's digests end with (the setting web.digest_constant),
  // set when the home screen starts; the two credit requests sign with it.
  static std::string PUBLICKEY;
  // Coin balance saved when the lucky wheel opens; the profile compares the new balance
  // with it to decide on the coin-gain effect.
  static int tempCoin;
  // The wheel's picked segment (-1: none) and its finish flag, checked every frame.
  static int luckyWheelValue;
  static bool wheelFinish;

  // --- The scene's objects (the builder sets them) -------------------------------------

  // The buttons; each has a touch area switched off and on as a whole. Element 10 is the
  // reward-redemption button.
  std::vector<Handle<SceneObject>> AllButton;
  // Label i shows entry 18 + i of the current language table.
  std::vector<Handle<Label>> LanguageinMainMenu;
  bool isFinishGetdata = false;
  int CurrentThongBao = 0;
  int CurrentMailCount = 0;
  // The no-connection popup (its OK asks for the start-up data again).
  Handle<SceneObject> internet_popup;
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

  // Wired with the mail box, lobby chat, carousel and option menu: so far the mail list
  // request, the music switch and no-op panel toggles.
  void LoadListMail();
  void onBtnMusicOn();
  void onBtnMusicOff();
  void onBtnOption();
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
  void Choose(bool play);
  std::string CenteredName() const;
  void SetButtonsPressable(bool on);
  Routine OpenPanel(SceneObject* panel);
  static Routine Flare(Handle<MainMenu> self, bool top);
  static Routine CoinEffect(Handle<MainMenu> self);
};

}  // namespace velmora
