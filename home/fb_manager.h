#pragma once
// FBManager: the login screen of "LoginScene". Two ways in: a social login (the social
// sub-panel: log in, then "play" once the profile has arrived) and a guest login with the
// device's id and a typed or remembered name (the guest sub-panel). It also switches the UI
// language among Vietnamese, English and Khmer. Either start writes the play state
// (MainMenu::userid, PlayerInfo::LoginasFacebook, the preference "Language") and loads the
// home screen; neither connects to the game server.
//
// `PlName` is static: the home screen reads it after the login scene has gone. Each new
// login screen starts it empty again.
//
// The social service answers later on the main thread; answers that arrive after the
// screen has gone are dropped. Its visibility report outlives the screen, since the service
// keeps the handler of the screen that initialised it.

#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class InputField;
class Label;
class PopupList;
class SceneObject;
class TextureView;
struct SocialGraphResult;
struct SocialSignInResult;

class FBManager : public Component {
 public:
  // The chooser's display names, also the texts `onChangeLanguage` reads.
  static inline const std::string kVietnameseName = "Tiếng Việt";
  static inline const std::string kEnglishName = "English";
  static inline const std::string kKhmerName = "Khmer";
  static inline const std::string kReadPermission = "public_profile";
  static inline const std::string kAppRequestMessage = "Hey Come and Play this game !";
  // The title of the app request (the social service shows it to the invited friends).
  static inline const std::string kAppRequestTitleSetting = "social.app_request_title";
  // JPEG quality of the profile picture kept for the home screen.
  static constexpr int kAvatarJpegQuality = 75;

  // --- Scene references (the builder sets them) ------------------------------------------
  Handle<SceneObject> MainNormalLogin;  // guest sub-panel
  Handle<SceneObject> MainFBLogin;      // social sub-panel
  Handle<SceneObject> BtnLogin;         // social "log in"
  Handle<SceneObject> BtnStartGame;     // social "play"
  Handle<Label> AvailableName;          // a remembered guest name
  Handle<Label> InputLabel;             // the name input's own text; the logic leaves it alone
  Handle<Label> NAME_FB;                // the social profile name
  Handle<TextureView> Avatar;           // the social profile picture
  std::string IDFACEBOOK;               // the social account id from the profile reply
  std::string IDNORMAL;                 // the device's unique id
  // The display name handed to the home screen; shared by both ways in.
  static inline std::string PlName;
  Handle<InputField> InputName;
  Handle<PopupList> LanguagePopupList;
  Handle<Label> onChangeLabel;  // shows the chooser's current choice
  std::string KhmerFont;        // the font put on the translated labels for Khmer
  // The last login screen created.
  static inline Handle<FBManager> instance;
  // The translatable labels; label j shows entry j of the current language table.
  std::vector<Handle<Label>> LoginLanguage;

  // --- Bound to the screen's buttons and widgets ----------------------------------------
  void onClickBtnFBGame();
  void FBLogin();
  void FBLogOut();
  void FbGameRequest();
  void FBShare() {}
  void FBInvite() {}
  void onClickStartFB();
  void onClickBtnNormalGame();
  void onSubmidChangeName();
  void onClickStartNormal();
  void onChangeLanguage();
  void onClickClose();
  void APPLICATIONQUIT();
  void ButtonInit();

  // --- Social service answers -------------------------------------------------------------
  void onInitComplete();
  // The service's own UI covers (false) or uncovers (true) the app: game time stops while
  // it is covered.
  static void OnVisibilityChanged(bool shown);
  void AuthLoginCallBack(const SocialSignInResult& result);
  void GetUserInfoCallBack(const SocialGraphResult& result);
  void GetAvatarCallBack(const SocialGraphResult& result);

  // Copies the language's table into LoginLanguage; Khmer also sets KhmerFont on each label.
  void ChangeLanguageinLogin(const std::string& language);

  const MethodTable* Methods() const override;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void InitialiseSocial();
  void RequestProfile();
  void ShowSocialButtons(bool loggedIn);
};

}  // namespace velmora
