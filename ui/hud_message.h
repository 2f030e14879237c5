#pragma once
// HudMessage: the persistent UI hub. It sits on an object of the login scene (built by
// BuildLoginSceneHud, login_scene_hud.h), makes that object persistent on its first
// frame, and from then on every screen and table reaches it through `instance`. It owns
// what is shown over any screen: the alert strip, the small and the big popup, the loading
// overlay, the result popup, the panel open/close effect, the invitation popup, the table
// music rotation, the lobby Tài Xỉu countdown and the lobby panels. It also holds the
// language tables and the current language, and the MD5 digest that signs web-service
// requests.
//
// Popups are single instances: a second request for the same popup replaces its texts and
// actions; nothing is queued or counted. All of it runs on the main thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/call_targets.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/routine.h"

namespace velmora {

class GSConnection;
class Label;
class OnlineTimeCount;
class QuaysoContent;
class SceneObject;
class SoundSource;
class Sprite;
class TaiXiuMini;

class HudMessage : public Component {
 public:
  // --- Process-wide state --------------------------------------------------------------

  // The first hub; a later copy (the login scene loaded again) destroys itself.
  static inline Handle<HudMessage> instance;

  // The language ids, also the stored values of the preference "Language".
  static inline const std::string VNL = "Vietnam";
  static inline const std::string ENL = "English";
  static inline const std::string KHL = "Khmer";
  // The current UI language: read from the preference "Language" when the hub starts; the
  // login screen rewrites it when the player picks a language.
  static inline std::string Language = VNL;
  // The social-login picture as JPEG bytes (the login screen writes it, the profile reads it).
  static inline std::vector<uint8_t> Avatarbyte;
  // Music wanted: the preference "OPENMUSIC" (1 = on, default 1) when the hub is created.
  static inline bool isHasMusic = false;

  // Slots per language table; entries past the filled ones stay empty.
  static constexpr std::size_t kLanguageSlots = 100;
  using LanguageTable = std::array<std::string, kLanguageSlots>;

  // The screens copy entry i into their i-th label (the home screen entry i + 18).
  // `vietnam` is filled at 0..65, `english` and `khmer` at 0..75; `khmer` holds the Khmer
  // text of the English entry of the same index. From index 30 on the Vietnamese text of
  // English entry i stands at i - 10: the Vietnamese table has no lucky-wheel entries.
  static inline LanguageTable vietnam;
  static inline LanguageTable english;
  static inline LanguageTable khmer;

  // Screen names.
  static inline const std::string LOGIN = "LoginScene";
  static inline const std::string MAINMENU = "MainMenu_new";
  static inline const std::string LISTROOM = "ConnectRoom";
  // Table scene names.
  static inline const std::string TIENLENMIENNAM = "GameTLMN";
  static inline const std::string BAICAO = "CAO";
  static inline const std::string XIPE = "XIPE";
  static inline const std::string XITO = "XITO";
  static inline const std::string PHOM = "PHOM";
  static inline const std::string MAUBINH = "MAUBINH";
  static inline const std::string TAIXIU = "TAIXIU";
  static inline const std::string CATTE = "CATTE";
  static inline const std::string XIDACH = "XIDACH";

  // Texts of the card tables' buttons and messages (blanks at the ends are meant).
  static inline const std::string START = "Bắt đầu";
  static inline const std::string READY = "Sẵn Sàng";
  static inline const std::string CANCEL_READY = "Bỏ Sẵn Sàng";
  static inline const std::string SETTING = "Cài đặt phòng !";
  static inline const std::string SETTING_COMPLETE = " Chủ phòng cài đặt lại phòng ";
  static inline const std::string NOT_READY = "Đối thủ chưa sẵn sàng.";
  static inline const std::string NOT_ENOUGHT_MONEY = "Bạn không đủ tiền chơi bàn này";
  static inline const std::string UNLEGAL_CARD = "Bài không hợp lệ.";
  static inline const std::string THAY_DOI_SO_NGUOI_CHOI = "Chủ bàn vừa đặt lại số người chơi.";
  static inline const std::string THAY_DOI_TIEN_CUOC = "Chủ bàn vừa thay đổi tiền cược ";
  static inline const std::string LEAVE_ROOM = "Rời bàn !";
  static inline const std::string LEAVE_ROOM_QUESTION = "Bạn có muốn rời bàn không ?";

  // --- Configuration of the hub's object (the login scene's builder sets it) -------------

  Handle<SceneObject> FBMANAGER;  // the login panel, opened when the hub starts
  Handle<Label> Title;            // small popup
  Handle<Label> Content;
  Handle<Label> BTitle;  // big popup
  Handle<Label> BContent;
  // The alert strip; it carries an opacity track and a position track.
  Handle<SceneObject> Alertz;
  // The popups; each has a backdrop sprite child "BG" and a content box child "Main".
  Handle<SceneObject> SmallPOPUP;
  Handle<SceneObject> BigPopup;
  // The loading overlay; its child "Black" is the backdrop sprite.
  Handle<SceneObject> LOADING;
  Handle<SceneObject> FIRESPRITE;
  Handle<SceneObject> MainSmall;  // the popups' content boxes, centred on every call
  Handle<SceneObject> MainBig;
  Handle<SceneObject> BtnCloseBig;
  // The big popup's OK binding: the method of that name runs on every component of the
  // object that has it.
  CallTarget FunctionName;
  Handle<Label> messageAlert;
  // Mail and notice counts seen last (preferences "MailCount" and "Thongbao").
  int MailCount = 0;
  int ThongbaoCount = 0;
  // Words the web-service client appends, in this order, to the all-data request's path.
  std::string Platform;
  std::string GameVersion;
  // The screen shown: "LoginScene" when the hub starts; the screens rewrite it.
  std::string CURRENTSCENE;
  Handle<OnlineTimeCount> TimeCounting;
  int MinutesCount = 0;
  bool Created = false;  // the hub's object has been made persistent
  Handle<SceneObject> Music;  // active exactly when isHasMusic is set at creation
  std::optional<ClipAsset> swipeclip1;  // panel effect: opening
  std::optional<ClipAsset> swipeclip2;  // panel effect: closing
  // 1 = invitations are shown, 0 = ignored (preference "INVITE", default 1).
  int CAN_RECIEVE_INVITE = 1;
  bool IS_SHOW_NOTICE = false;
  // The table music players; each starts its clip when its object is activated.
  std::vector<Handle<SoundSource>> GameMusic;
  Handle<SceneObject> PanelResult;
  Handle<Sprite> BgResult;
  Handle<Label> Rs_Title;
  Handle<Label> Rs_Content;
  std::optional<ClipAsset> clipWin;
  std::optional<ClipAsset> clipLose;
  std::optional<ClipAsset> clipFirework;
  Handle<SceneObject> pfWin;
  Handle<SceneObject> pfLose;
  Handle<GSConnection> gsConnect;
  Handle<SceneObject> MiniGameButton;  // hidden until the game-server login
  Handle<TaiXiuMini> TaiXiuPanel;
  Handle<SceneObject> SlotPanel;
  Handle<QuaysoContent> wheelMain;

  // What the hub asks of its lobby panels and of the game-server session, whose classes
  // live above it (the mini-games' Tài Xỉu panel and lucky wheel, the lobby's join); the
  // hub's scene builder sets these. Each reads the hub's own handles at the call.
  struct UpperHooks {
    std::function<void(HudMessage&, int seconds)> taiXiuStart;  // the panel's round time
    std::function<void(HudMessage&, int left)> taiXiuTick;      // the panel's countdown
    std::function<SceneObject*(HudMessage&)> wheelPanel;         // the wheel's own object
    std::function<SceneObject*(HudMessage&)> wheelBuyPanel;      // its turn-purchase panel
    std::function<void(HudMessage&, int coins, const std::string& spins)> wheelReward;
    // "PlayerJoinRoom" for an accepted invitation, after writing its kind and room to the
    // play state.
    std::function<void(int gameKind, int roomId)> joinInvitedRoom;
  };
  static inline UpperHooks upper;

  // --- Popups, alert and overlay -------------------------------------------------------

  // Shows or hides the overlay; shown, its "Black" backdrop covers twice the screen. No
  // counter: the last call wins.
  void ENABLE_LOADING(bool open);
  // ENABLE_LOADING on the live hub; nothing when there is none (screens and tests without it).
  static void EnableLoadingIfAny(bool open);
  void OnCloseLoading();

  // Shows the strip with the text and restarts its tracks from their beginnings; the
  // strip hides itself when its opacity track ends, so a newer text gets its full time.
  void CALLALERT(const std::string& message);
  void CloseAlert();

  void CALLSMALLMESSAGE(const std::string& title, const std::string& content);
  void onClickOKMessage();

  // Shows the confirmation popup; OK closes it and then calls `functionName` on `target`
  // by name (nothing when the target has no such method or is gone).
  void CALLBIGMESSAGE(bool isShowClose, const std::string& title, const std::string& content,
                      SceneObject* target, const std::string& functionName);
  void onClickOKBigMessage();
  void onClickCancelBigMessage();

  // --- Panel effect and result ---------------------------------------------------------

  // The open or close effect of a panel with a child "Main", for the caller to run on one
  // of its own components. A panel without "Main" is left as it is.
  Routine EFFECTPANEL(bool isOpen, SceneObject* panel);
  // The end-of-game popup's timeline, for the caller to run on one of its own components:
  // a win sounds fireworks at 1.5, 3.0 and 4.5 s and hides the popup at 5.5 s, a loss hides
  // it at 4.0 s. A newer result takes over: the earlier timeline plays and hides nothing more.
  Routine CALL_RESULT(bool isWin, const std::string& title, const std::string& content);
  void onCloseResultPanel();

  // --- Invitations ---------------------------------------------------------------------

  // Shows the invitation unless the big popup is showing or invitations are off. The kind
  // and room stay with the popup; only an accepted invitation writes them to the play state.
  void JOINROOMREQUEST(const std::string& name, int gameKind, int roomId, int64_t money);
  // Accepts the invitation on show: writes its kind and room to PlayState::GAMEKIND and
  // ROOMID and sends "PlayerJoinRoom".
  void OnOkInvite();
  // The scene a join of this game kind loads; "" for kinds without a table.
  static std::string ConvertToSceneName(int gameKind);

  // --- Music ---------------------------------------------------------------------------

  // Starts the table music rotation from a random player (replacing a rotation that runs).
  void RANDOM_MUSIC();
  // Silences every table music player and stops the rotation.
  void CLOSE_MUSIC();

  // --- Lobby panels and decoration -----------------------------------------------------

  // Stores the round time in the Tài Xỉu panel and restarts the one countdown from `time`:
  // each second the next lower number (below zero too) goes to the panel.
  void TAIXIU_START(int time);
  void OpenWheel();
  void CloseWheel();
  void OpenMuaPanel();
  void QuaysoCompeleted();
  void OnCloseSlot();
  void ENABLE_SPRITE(bool on);

  // --- Online-time rewards -------------------------------------------------------------

  // Arms the online-time timers on the hub: "LocalCount" after 1 s and then every 60 s,
  // and one claim each after 5, 30, 60 and 120 minutes ("QUA5P" .. "QUA120P"). They run
  // on every screen. The home screen calls this on each of its starts; while the timers
  // run a further call arms nothing, so the bar keeps one step a minute and no claim is
  // sent twice.
  void StartToCountTime();
  // One minute more on the reward panel's bar (MinutesCount / 120).
  void LocalCount();
  // Each claims its reward from the web service for the signed-in player; the service
  // decides and credits it, and the player is not told either way.
  void QUA5P();
  void QUA30P();
  void QUA60P();
  void QUA120P();
  // Closes the reward panel; the timers go on.
  void onCloseOnlineReward();

  // --- Language tables and digest -------------------------------------------------------

  // Builds the three tables anew. Vietnamese entry 25 ends with the fan page's short
  // link, the setting "links.fanpage_short", read at each call.
  static void CreateLanguage();

  // The MD5 digest of the UTF-8 bytes of `text` as 32 lower-case hex digits. Throws
  // std::runtime_error when hashing fails, so a request is never signed with a bad digest.
  static std::string XuLiMd5Key(std::string_view text);
  // The hashing step behind XuLiMd5Key; each call uses a fresh hasher.
  static std::string GetMd5Hash(std::string_view input);

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  struct Invitation {
    int gameKind = 0;
    int roomId = 0;
  };

  void OpenWithEffect(SceneObject* panel);
  void CloseWithEffect(SceneObject* panel);
  void ShowPopup(SceneObject* popup, SceneObject* main);

  static Routine ResultTimeline(Handle<HudMessage> hub, bool isWin, std::string title, std::string content);
  static Routine OpenMusic(Handle<HudMessage> hub, int index);
  static Routine TaiXiuCountdown(Handle<HudMessage> hub, int time);
  void ClaimOnlineReward(const std::string& minutes);

  // The invitation whose popup is the big popup's current content.
  std::optional<Invitation> invitation_;
  // Counts result popups; a timeline acts only while its show is the latest.
  uint64_t resultShows_ = 0;
};

}  // namespace velmora
