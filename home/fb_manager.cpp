/*
 * Drives the login screen, where a player enters with a social account or as a guest and picks the
 * language. On the social side, signing in leads to a profile request, whose reply supplies the
 * account id that onClickStartFB needs. On the guest side, the id comes from the device and the
 * name from the preferences or the input field. Both start methods hand the id to the home screen
 * through static members, save the language and load the main menu. Social replies arrive later
 * and go through handles, so they are dropped once the screen is gone.
 */
#include "home/fb_manager.h"

#include <utility>

#include "home/main_menu.h"
#include "ui/phone_services.h"
#include "home/player_info.h"
#include "platform/codec/jpeg.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/runtime/settings.h"
#include "platform/social/social_network.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/texture_view.h"
#include "ui/hud_message.h"

namespace velmora {
namespace {

constexpr const char* kLanguageKey = "Language";
constexpr const char* kGuestNameKey = "VELMORA_USERNAME";

void SetShown(const Handle<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}

// Widgets are shown and hidden through the scene object they sit on; an expired handle is ignored.
template <class T>
void SetShown(const Handle<T>& widget, bool shown) {
  if (T* w = widget.Get()) w->Object().SetActive(shown);
}

void SetText(const Handle<Label>& label, std::string text) {
  if (Label* l = label.Get()) l->SetText(std::move(text));
}

// An unknown code gives null, and ChangeLanguageinLogin then leaves the labels as they are.
const HudMessage::LanguageTable* TableFor(const std::string& language) {
  if (language == HudMessage::VNL) return &HudMessage::vietnam;
  if (language == HudMessage::ENL) return &HudMessage::english;
  if (language == HudMessage::KHL) return &HudMessage::khmer;
  return nullptr;
}

// A social answer for a screen that may have gone by the time it arrives.
template <class Result>
std::function<void(const Result&)> ForScreen(FBManager* screen, void (FBManager::*handler)(const Result&)) {
  return [screen = Handle<FBManager>(screen), handler](const Result& result) {
    if (FBManager* live = screen.Get()) (live->*handler)(result);
  };
}

// Used for the log line only; any channel count other than 3 is reported as RGBA32.
std::string TextureFormatName(int channels) { return channels == 3 ? "RGB24" : "RGBA32"; }

}  // namespace

void FBManager::OnWake() {
  instance = Handle<FBManager>(this);
  PlName.clear();
  SetShown(MainNormalLogin, false);
  SetShown(MainFBLogin, true);
  // The list is emptied first so that entries already in it do not appear next to these three.
  if (PopupList* list = LanguagePopupList.Get()) {
    list->Clear();
    for (const std::string* name : {&kEnglishName, &kKhmerName, &kVietnameseName}) list->AddItem(*name);
  }
}

void FBManager::OnStart() {
  if (SocialNetwork* social = PhoneServices::Social()) {
    // A service that is already initialised is only told that the app is active; initialising it
    // is left to the first time.
    if (social->IsInitialised()) {
      social->ReportAppActivated();
    } else {
      InitialiseSocial();
    }
  } else {
    Log::Warning("login: no social network service; only the guest login works");
  }

  PreferenceStore& prefs = Preferences();
  // With no stored language the screen starts in the VNL one. The static is set here because both
  // start methods save it when the screen is left.
  HudMessage::Language = prefs.Contains(kLanguageKey) ? prefs.ReadText(kLanguageKey, HudMessage::VNL) : HudMessage::VNL;
  ChangeLanguageinLogin(HudMessage::Language);
  // The label has to show one of these exact names, since onChangeLanguage reads its text back to
  // find the language code.
  if (HudMessage::Language == HudMessage::VNL) SetText(onChangeLabel, kVietnameseName);
  if (HudMessage::Language == HudMessage::ENL) SetText(onChangeLabel, kEnglishName);
  if (HudMessage::Language == HudMessage::KHL) SetText(onChangeLabel, kKhmerName);

  // Before the service has finished initialising it reports nobody logged in; the end of
  // the initialisation refreshes the state again.
  onClickBtnFBGame();
}

void FBManager::InitialiseSocial() {
  SocialNetwork* social = PhoneServices::Social();
  if (social == nullptr) return;
  // The completion callback holds a handle because the screen may close before the service is
  // ready. The visibility callback is static and needs no screen.
  social->Initialise(
      [screen = Handle<FBManager>(this)] {
        if (FBManager* live = screen.Get()) live->onInitComplete();
      },
      &FBManager::OnVisibilityChanged);
}

void FBManager::ButtonInit() { InitialiseSocial(); }

void FBManager::ChangeLanguageinLogin(const std::string& language) {
  const HudMessage::LanguageTable* table = TableFor(language);
  if (table == nullptr) return;
  const bool khmer = language == HudMessage::KHL;
  // Labels and table entries are paired by position, and the shorter list sets the end: with 8
  // labels and 6 texts, the last two labels keep their text.
  for (size_t j = 0; j < LoginLanguage.size() && j < table->size(); ++j) {
    Label* label = LoginLanguage[j].Get();
    if (label == nullptr) continue;
    if (khmer) label->SetFont(KhmerFont);
    label->SetText((*table)[j]);
  }
}

// Works from the label's text, not from an index in the list. The choice takes effect on this
// screen at once but reaches the preferences only when a start method runs.
void FBManager::onChangeLanguage() {
  const std::string choice = onChangeLabel ? onChangeLabel->text() : std::string();
  std::string language;
  if (choice == kEnglishName) {
    language = HudMessage::ENL;
  } else if (choice == kVietnameseName) {
    language = HudMessage::VNL;
  } else if (choice == kKhmerName) {
    language = HudMessage::KHL;
  } else {
    Log::Warning("login: unknown language choice \"" + choice + "\"");
    return;
  }
  HudMessage::Language = language;
  ChangeLanguageinLogin(language);
}

// --- Social sub-panel -----------------------------------------------------------------------

void FBManager::onClickBtnFBGame() {
  SetShown(MainFBLogin, true);
  SetShown(MainNormalLogin, false);
  // Reused as a refresh: opening the social panel reads the sign-in state again and, when signed
  // in, requests the profile again.
  onInitComplete();
}

// Exactly one of the two is wanted at a time: log in while signed out, start while signed in.
void FBManager::ShowSocialButtons(bool loggedIn) {
  SetShown(BtnLogin, !loggedIn);
  SetShown(BtnStartGame, loggedIn);
}

void FBManager::RequestProfile() {
  SocialNetwork* social = PhoneServices::Social();
  if (social == nullptr) return;
  // The two requests are independent, so their replies may come in either order; neither handler
  // relies on the other having run.
  social->GraphGet(kSocialProfilePath, ForScreen(this, &FBManager::GetUserInfoCallBack));
  social->GraphGet(kSocialPicturePath, ForScreen(this, &FBManager::GetAvatarCallBack));
}

// Runs when initialisation ends and whenever the social panel is opened, so it must cope with a
// missing service, which counts as signed out.
void FBManager::onInitComplete() {
  SocialNetwork* social = PhoneServices::Social();
  if (social != nullptr && social->IsSignedIn()) {
    Log::Debug("fb is logged in ");
    ShowSocialButtons(true);
    RequestProfile();
  } else {
    Log::Debug("fb is not logged in ");
    ShowSocialButtons(false);
    SetText(NAME_FB, "");
    // Nobody is logged in, so no account id is known any more.
    IDFACEBOOK.clear();
  }
}

void FBManager::FBLogin() {
  SocialNetwork* social = PhoneServices::Social();
  if (social == nullptr) {
    Log::Warning("login: no social network service");
    return;
  }
  social->SignIn({kReadPermission}, ForScreen(this, &FBManager::AuthLoginCallBack));
}

void FBManager::FBLogOut() {
  if (SocialNetwork* social = PhoneServices::Social()) social->SignOut();
  // The id belonged to the account just logged out; the next profile reply brings the new one.
  IDFACEBOOK.clear();
  // Logging out leads straight into a new sign-in, so the player can change accounts in one step.
  FBLogin();
}

void FBManager::AuthLoginCallBack(const SocialSignInResult& result) {
  // A cancelled login is no login either: the "log in" button stays.
  if (result.outcome == SocialOutcome::Cancelled) {
    Log::Info("social login cancelled");
    return;
  }
  // An Ok outcome that carries an error text still counts as a failure, and the buttons stay as
  // they were.
  if (result.outcome != SocialOutcome::Ok || !result.error.empty()) {
    Log::Info("social login failed: " + result.error);
    return;
  }
  // The start button appears before the profile reply is in. Until that reply sets the id,
  // onClickStartFB refuses to go on.
  RequestProfile();
  ShowSocialButtons(true);
}

void FBManager::GetUserInfoCallBack(const SocialGraphResult& result) {
  if (result.outcome != SocialOutcome::Ok || !result.error.empty()) {
    Log::Info("social profile: " + (result.error.empty() ? std::string("cancelled") : result.error));
    return;
  }
  // A missing field reads as empty text. Without an "id" IDFACEBOOK therefore stays empty and the
  // social start remains blocked.
  auto field = [&](const char* key) {
    auto it = result.fields.find(key);
    return it == result.fields.end() ? std::string() : it->second;
  };
  PlName = field("name");
  SetText(NAME_FB, PlName);
  IDFACEBOOK = field("id");
  Log::Debug("ID FB " + IDFACEBOOK);
}

// The picture is decoded once and used twice: as pixels for the view on this screen, and encoded
// again as JPEG bytes for HudMessage::Avatarbyte. A failure at any step leaves both as they were.
void FBManager::GetAvatarCallBack(const SocialGraphResult& result) {
  if (result.outcome != SocialOutcome::Ok || !result.error.empty() || !result.picture) {
    Log::Info("social picture: " + (result.error.empty() ? std::string("no picture") : result.error));
    return;
  }
  Expected<Image> image = DecodeJpeg(result.picture->bytes, 4);
  if (!image) {
    Log::Warning("social picture does not decode (" + result.picture->format + "): " + image.ErrorMessage());
    return;
  }
  // Encoding has to come before the texture is built, because that step moves the pixels out of
  // the image.
  Expected<std::vector<std::uint8_t>> jpeg = EncodeJpeg(*image, kAvatarJpegQuality);
  if (!jpeg) {
    Log::Warning("social picture: JPEG encoding failed: " + jpeg.ErrorMessage());
    return;
  }
  Log::Debug("result callback : " + TextureFormatName(image->channels) + ":" + std::to_string(image->width) + ":" +
            std::to_string(image->height));
  if (TextureView* view = Avatar.Get()) {
    auto texture = std::make_shared<TextureAsset>();
    texture->name = "social picture";
    texture->width = image->width;
    texture->height = image->height;
    texture->channels = image->channels;
    texture->pixels = std::move(image->pixels);
    view->SetTexture(std::move(texture));
  }
  // Set even when there is no view to show the picture, as the bytes are kept outside this screen.
  HudMessage::Avatarbyte = std::move(*jpeg);
}

void FBManager::OnVisibilityChanged(bool shown) {
  // A time scale of 0 stops scaled time while the app is hidden, and 1 resumes it. The call can
  // come when no runtime exists, hence the null check.
  if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->MutableClock().time_scale = shown ? 1 : 0;
}

void FBManager::FbGameRequest() {
  SocialNetwork* social = PhoneServices::Social();
  if (social == nullptr) return;
  SocialAppRequest request;
  request.message = kAppRequestMessage;
  request.title = CurrentSettings().Get(kAppRequestTitleSetting);
  // No callback is passed, so the screen does not learn whether the request was sent or cancelled.
  social->SendAppRequest(std::move(request), nullptr);
}

void FBManager::onClickStartFB() {
  // Only a known account can be handed over: before the profile reply the id is unset and
  // the home screen would ask for an empty id.
  if (IDFACEBOOK.empty()) {
    Log::Info("social start: the account id is not known yet");
    return;
  }
  HudMessage::EnableLoadingIfAny(true);
  // The id and the login kind are set before the scene is loaded, so that they are in place when
  // the main menu starts.
  MainMenu::userid = IDFACEBOOK;
  Log::Debug("ID FACEBOOK LOGIN :" + IDFACEBOOK);
  PlayerInfo::LoginasFacebook = true;
  Preferences().WriteText(kLanguageKey, HudMessage::Language);
  GetRuntime().LoadScene(HudMessage::MAINMENU);
}

// --- Guest sub-panel ------------------------------------------------------------------------

void FBManager::onClickBtnNormalGame() {
  // Swaps the panels, then prepares the guest's id and name. Without a device service IDNORMAL
  // keeps the value it had.
  SetShown(MainFBLogin, false);
  SetShown(MainNormalLogin, true);
  if (Device* device = PhoneServices::GetDevice()) {
    IDNORMAL = device->DeviceId();
  } else {
    Log::Warning("login: no device service, so no device id");
  }
  PreferenceStore& prefs = Preferences();
  // A returning guest sees the stored name as a label and can start at once, because PlName is
  // filled here. A new guest gets the input field instead.
  if (prefs.Contains(kGuestNameKey)) {
    SetShown(InputName, false);
    SetShown(AvailableName, true);
    PlName = prefs.ReadText(kGuestNameKey, "");
    SetText(AvailableName, PlName);
  } else {
    SetShown(InputName, true);
    SetShown(AvailableName, false);
  }
}

// Typed text reaches PlName only through this call; onClickStartNormal does not read the field
// itself.
void FBManager::onSubmidChangeName() {
  if (InputField* input = InputName.Get()) PlName = input->text();
}

void FBManager::onClickStartNormal() {
  HudMessage::EnableLoadingIfAny(true);
  // An empty name keeps the player on this screen, so the loading display switched on above has to
  // go off again.
  if (PlName.empty()) {
    if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT("Vui Lòng Nhập Tên ");
    HudMessage::EnableLoadingIfAny(false);
    return;
  }
  MainMenu::userid = IDNORMAL;
  // Storing the name is what makes onClickBtnNormalGame show it as a label on the next visit.
  Preferences().WriteText(kGuestNameKey, PlName);
  PlayerInfo::LoginasFacebook = false;
  Preferences().WriteText(kLanguageKey, HudMessage::Language);
  GetRuntime().LoadScene(HudMessage::MAINMENU);
}

// --- Leaving --------------------------------------------------------------------------------

void FBManager::onClickClose() {
  // The hub is given this object and the method's name as text, so the string must match the entry
  // in Methods(). Without a hub the button does nothing.
  if (HudMessage* hub = HudMessage::instance.Get()) {
    hub->CALLBIGMESSAGE(true, "Thoát Game !", "Bạn có đồng ý thoat game không ???", &Object(), "APPLICATIONQUIT");
  }
}

void FBManager::APPLICATIONQUIT() { GetRuntime().Quit(); }

// The base class's entries are copied in first and the table is built once for all instances.
// Renaming a string here breaks whatever calls the method by that name.
const MethodTable* FBManager::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("onClickBtnFBGame", &FBManager::onClickBtnFBGame)
                                       .Add("FBLogin", &FBManager::FBLogin)
                                       .Add("FBLogOut", &FBManager::FBLogOut)
                                       .Add("FbGameRequest", &FBManager::FbGameRequest)
                                       .Add("FBShare", &FBManager::FBShare)
                                       .Add("FBInvite", &FBManager::FBInvite)
                                       .Add("onClickStartFB", &FBManager::onClickStartFB)
                                       .Add("onClickBtnNormalGame", &FBManager::onClickBtnNormalGame)
                                       .Add("onSubmidChangeName", &FBManager::onSubmidChangeName)
                                       .Add("onClickStartNormal", &FBManager::onClickStartNormal)
                                       .Add("onChangeLanguage", &FBManager::onChangeLanguage)
                                       .Add("onClickClose", &FBManager::onClickClose)
                                       .Add("APPLICATIONQUIT", &FBManager::APPLICATIONQUIT)
                                       .Add("ButtonInit", &FBManager::ButtonInit)
                                       .Add("onInitComplete", &FBManager::onInitComplete);
  return &table;
}

}  // namespace velmora
