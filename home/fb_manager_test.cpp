// The login screen over the scripted social service and device: the social way in (ok,
// cancelled, failed, profile replies), the guest way in, the language choice and what each
// start leaves behind for the home screen.

#include "home/fb_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "home/login_test_support.h"
#include "platform/codec/jpeg.h"
#include "platform/runtime/settings.h"
#include "platform/widgets/label.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/texture_view.h"

namespace velmora::login_test {
namespace {

using velmora::testing::kFrame;

constexpr const char* kSocialPanel = "FBMANAGER/Main/MainFBLogin";
constexpr const char* kGuestPanel = "FBMANAGER/Main/MainNormalLogin";
constexpr const char* kLoginButton = "FBMANAGER/Main/MainFBLogin/BtnLogin";
constexpr const char* kPlayButton = "FBMANAGER/Main/MainFBLogin/BtnStartGame";
constexpr const char* kDeviceId = "d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0";

// Every channel byte holds the same value, so 16 by 12 gives 16 * 12 * 3 = 576 raw bytes before
// encoding at quality 90. Both sizes must be ones the encoder accepts, as its result is
// dereferenced at once.
std::vector<std::uint8_t> SmallJpeg(int width, int height) {
  Image image{width, height, 3, std::vector<std::uint8_t>(static_cast<size_t>(width * height * 3), 200)};
  return *EncodeJpeg(image, 90);
}

SocialGraphResult Profile(std::string id, std::string name) {
  return SocialGraphResult::Fields({{"id", std::move(id)}, {"name", std::move(name)}});
}

// The format is a label that travels beside the bytes and is not checked against them here, so a
// case can pass bytes that do not decode.
SocialGraphResult Picture(std::vector<std::uint8_t> bytes, std::string format = "jpeg") {
  SocialPicture picture;
  picture.format = std::move(format);
  picture.bytes = std::move(bytes);
  return SocialGraphResult::Picture(std::move(picture));
}

// One runtime at a time: a table of cases builds a fresh world for each case.
struct LoginWorld {
  // The device id is set before any scene loads. The home scene is registered with an empty
  // builder, so a start can load it without the real home screen.
  LoginWorld() : ui(rt.rt()), phone(rt.rt()) {
    phone.device->set_device_id(kDeviceId);
    RegisterLoginScene(rt.rt());
    rt->RegisterScene(HudMessage::MAINMENU, [](Runtime&) {});
  }
  // Has to stay the first member: construction follows this order and destruction reverses it, so
  // the runtime exists before ui and phone receive it and outlives both.
  velmora::testing::TestRuntime rt;
  velmora::testing::UiDriver ui;
  ScriptedPhone phone;
};

class LoginScreenTest : public ::testing::Test {
 protected:
  LoginScreenTest() {
    Settings settings = DefaultSettings();
    settings.Set("social.app_request_title", "Velmora friends");
    SetCurrentSettings(settings);
    NewWorld();
  }
  ~LoginScreenTest() override {
    world_.reset();
    SetCurrentSettings(DefaultSettings());
  }

  // Drops the current runtime and builds a new one, with empty preferences and the play
  // state as at load.
  void NewWorld() {
    // Without this reset the assignment below would construct the new world while the old one
    // still lives, because make_unique runs before the pointer lets go of its previous object.
    world_.reset();
    SetPreferences(std::make_shared<MemoryPreferenceStore>());
    ResetPlayState();
    world_ = std::make_unique<LoginWorld>();
  }

  // Loads the login scene and lets the hub's opening effect finish, so every control
  // can be clicked.
  void Start() {
    // LoadScene only requests the load; it happens within the frames that RunFor runs. Preferences
    // and service flags that the new screen should find must be set before this call.
    rt()->LoadScene(HudMessage::LOGIN);
    rt().RunFor(1.0);
    // A fatal assertion in a helper returns from the helper alone, so the calling test still runs
    // on after it fails.
    ASSERT_NE(FBManager::instance.Get(), nullptr);
  }
  // Start, with the social service finishing its initialisation on the first frame.
  void StartInitialised() {
    Start();
    ASSERT_TRUE(social().CompleteInitialise());
  }
  // Logs in through the "log in" button with the given answer.
  void LogIn(const SocialSignInResult& answer) {
    // The log in button must be showing. The answer reaches the screen inside AnswerSignIn, so
    // callers can check the buttons and the requests straight after, with no frame between.
    ASSERT_TRUE(ui().Click(kLoginButton));
    ASSERT_TRUE(social().AnswerSignIn(answer));
  }

  // Looked up through world_ on each call, because a reference kept across NewWorld() would point
  // into the destroyed world.
  velmora::testing::TestRuntime& rt() { return world_->rt; }
  velmora::testing::UiDriver& ui() { return world_->ui; }
  ScriptedSocialNetwork& social() { return *world_->phone.social; }
  FBManager& screen() { return *FBManager::instance; }
  bool Shown(std::string_view path) { return ui().IsActive(path); }
  std::string Text(std::string_view path) { return ui().LabelText(path); }
  bool LoadingShown() { return Shown("HudMessage/Loading"); }
  // Runs the frame in which a requested scene load happens.
  std::string SceneAfterAFrame() {
    // One frame is enough for a load requested by a click. If nothing was requested, the name
    // stays that of the login scene, which is how cases prove that a start was refused.
    rt().Step();
    return rt()->CurrentSceneName();
  }

  std::unique_ptr<LoginWorld> world_;
};

// --- Start and language -------------------------------------------------------------------

TEST_F(LoginScreenTest, FirstRunShowsTheSocialPanelInVietnameseAndInitialisesTheService) {
  // With no stored language the screen falls back to Vietnamese, but only in memory: the
  // preference stays absent until a start.
  Start();
  EXPECT_TRUE(Shown(kSocialPanel));
  EXPECT_FALSE(Shown(kGuestPanel));
  EXPECT_EQ(HudMessage::Language, HudMessage::VNL);
  EXPECT_EQ(Text("FBMANAGER/Main/Title"), HudMessage::vietnam[0]);
  EXPECT_EQ(Text("FBMANAGER/Main/MainFBLogin/BtnLogin/Label"), HudMessage::vietnam[7]);
  EXPECT_EQ(Text("FBMANAGER/Main/Language/Label"), "Tiếng Việt");
  // The order matters to the language case further down: counting from 0, "Khmer" is item 1, the
  // row it clicks.
  EXPECT_EQ(screen().LanguagePopupList->items(), (std::vector<std::string>{"English", "Khmer", "Tiếng Việt"}));
  EXPECT_EQ(social().initialise_calls(), 1);
  EXPECT_EQ(social().activations(), 0);
  // Before the initialisation ends the service reports nobody logged in.
  EXPECT_TRUE(rt().log().Contains("fb is not logged in "));
  EXPECT_TRUE(Shown(kLoginButton));
  EXPECT_FALSE(Shown(kPlayButton));
  EXPECT_FALSE(Preferences().Contains("Language"));
}

// The stored value is not the chooser's text: "Vietnam" shows as "Tiếng Việt". The unknown
// "Klingon" is still taken over as HudMessage::Language, yet it matches no table, so the labels,
// the chooser and the font stay empty.
TEST_F(LoginScreenTest, TheStoredLanguagePicksTheTableAndTheChooserText) {
  struct Case {
    std::string stored;
    const HudMessage::LanguageTable* table;  // null: the labels stay as built
    std::string chooser;
    std::string font;
  };
  const Case cases[] = {
      {"English", &HudMessage::english, "English", ""},
      {"Khmer", &HudMessage::khmer, "Khmer", std::string(kKhmerFontName)},
      {"Vietnam", &HudMessage::vietnam, "Tiếng Việt", ""},
      {"Klingon", nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // NewWorld() replaces the preference store and the screen reads the language as it starts, so
    // the order has to be new world, write, start.
    NewWorld();
    Preferences().WriteText("Language", c.stored);
    Start();

    EXPECT_EQ(HudMessage::Language, c.stored);
    EXPECT_EQ(ui().LabelText("FBMANAGER/Main/Title"), c.table ? (*c.table)[0] : "");
    EXPECT_EQ(ui().LabelText("FBMANAGER/Main/MainNormalLogin/BtnStart/Label"), c.table ? (*c.table)[4] : "");
    EXPECT_EQ(ui().LabelText("FBMANAGER/Main/Language/Label"), c.chooser);
    EXPECT_EQ(ui().Find("FBMANAGER/Main/Title")->GetComponent<Label>()->font(), c.font);
    EXPECT_TRUE(ui().IsActive(kSocialPanel));
  }
}

TEST_F(LoginScreenTest, ChoosingALanguageTranslatesTheLabelsAndKhmerLeavesItsFont) {
  Start();
  PopupList& chooser = *screen().LanguagePopupList;
  Label& title = *ui().Find("FBMANAGER/Main/Title")->GetComponent<Label>();
  Label& guest = *ui().Find("FBMANAGER/Main/MainFBLogin/BtnGuest/Label")->GetComponent<Label>();

  ASSERT_TRUE(ui().Click("FBMANAGER/Main/Language"));
  ASSERT_TRUE(chooser.IsOpen());
  ASSERT_TRUE(ui().Click("Language List/Item 1"));  // "Khmer"
  EXPECT_EQ(HudMessage::Language, HudMessage::KHL);
  EXPECT_EQ(title.text(), HudMessage::khmer[0]);
  EXPECT_EQ(guest.text(), HudMessage::khmer[1]);
  EXPECT_EQ(title.font(), kKhmerFontName);

  // Sets the value without opening the list. The language change is complete when SetValue
  // returns, as the checks below run no frame first.
  chooser.SetValue("English");
  EXPECT_EQ(HudMessage::Language, HudMessage::ENL);
  EXPECT_EQ(title.text(), HudMessage::english[0]);
  EXPECT_EQ(guest.font(), kKhmerFontName);  // Vietnamese and English keep the font they have

  // The choice is stored only by a start.
  EXPECT_FALSE(Preferences().Contains("Language"));
  // A text that names no language is ignored.
  screen().onChangeLabel->SetText("Deutsch");
  // The handler reads the label's text, not the list's selection, so writing the label is enough
  // to feed it an unknown name.
  screen().onChangeLanguage();
  EXPECT_EQ(HudMessage::Language, HudMessage::ENL);
  EXPECT_TRUE(rt().log().Contains("Deutsch"));
}

// --- Social way in --------------------------------------------------------------------------

TEST_F(LoginScreenTest, ASocialLoginFetchesTheProfileAndPlayHandsItOver) {
  StartInitialised();
  LogIn(SocialSignInResult::Ok("token-secret-1", "fb-77"));
  EXPECT_EQ(social().sign_in_requests(), (std::vector<std::vector<std::string>>{{"public_profile"}}));
  // One sign-in raises two separate requests, the profile and the picture. Each stays pending
  // until a case answers it by its path.
  EXPECT_EQ(social().PendingGraphPaths(),
            (std::vector<std::string>{"/me", "/me/picture?type=square&height=128&width=128"}));
  EXPECT_FALSE(Shown(kLoginButton));
  EXPECT_TRUE(Shown(kPlayButton));

  ASSERT_TRUE(social().AnswerGraph("/me", Profile("fb-77", "Lan Anh")));
  EXPECT_EQ(Text("FBMANAGER/Main/MainFBLogin/NameFB"), "Lan Anh");
  EXPECT_EQ(FBManager::PlName, "Lan Anh");
  EXPECT_EQ(screen().IDFACEBOOK, "fb-77");
  EXPECT_TRUE(rt().log().Contains("ID FB fb-77"));

  ASSERT_TRUE(social().AnswerGraph(kSocialPicturePath, Picture(SmallJpeg(16, 12))));
  ASSERT_NE(screen().Avatar->texture(), nullptr);
  EXPECT_EQ(screen().Avatar->texture()->width, 16);
  EXPECT_TRUE(rt().log().Contains("result callback : RGBA32:16:12"));
  // JPEG is lossy, so the size is compared and the pixels are not.
  Expected<Image> kept = DecodeJpeg(HudMessage::Avatarbyte, 3);
  ASSERT_TRUE(kept) << "the kept picture is no JPEG";
  EXPECT_EQ(kept->width, 16);
  EXPECT_EQ(kept->height, 12);

  // A guest name stored earlier must survive a social start, which passes the profile name on
  // through PlName instead.
  Preferences().WriteText("VELMORA_USERNAME", "kept");
  ASSERT_TRUE(ui().Click(kPlayButton));
  EXPECT_TRUE(LoadingShown());
  EXPECT_EQ(MainMenu::userid, "fb-77");
  EXPECT_TRUE(PlayerInfo::LoginasFacebook);
  EXPECT_EQ(Preferences().ReadText("Language", ""), "Vietnam");
  EXPECT_EQ(Preferences().ReadText("VELMORA_USERNAME", ""), "kept");
  EXPECT_TRUE(rt().log().Contains("ID FACEBOOK LOGIN :fb-77"));
  EXPECT_EQ(SceneAfterAFrame(), HudMessage::MAINMENU);
  // The home screen reads the name after the login scene has gone.
  EXPECT_EQ(FBManager::instance.Get(), nullptr);
  EXPECT_EQ(FBManager::PlName, "Lan Anh");
  EXPECT_FALSE(rt().log().Contains("token-secret-1"));
}

// The play button appears at sign-in, while IDFACEBOOK is filled by the later profile reply. In
// between, a click must leave the play state, the preference and the scene untouched.
TEST_F(LoginScreenTest, PlayDoesNothingUntilTheAccountIdIsKnown) {
  StartInitialised();
  LogIn(SocialSignInResult::Ok("token", "fb-77"));
  ASSERT_TRUE(Shown(kPlayButton));

  struct Step {
    const char* what;
    std::function<void()> before;
  };
  // The steps share one world and run in order: the first leaves "/me" pending, and the second
  // answers that same request with a failure.
  const Step steps[] = {
      {"before the profile reply", [] {}},
      {"after a failed profile reply",
       [&] { ASSERT_TRUE(social().AnswerGraph("/me", SocialGraphResult::Failed("graph down"))); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.before();
    ASSERT_TRUE(ui().Click(kPlayButton));
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(MainMenu::userid, "");
    EXPECT_FALSE(PlayerInfo::LoginasFacebook);
    EXPECT_FALSE(Preferences().Contains("Language"));
    EXPECT_EQ(SceneAfterAFrame(), HudMessage::LOGIN);
  }
  EXPECT_TRUE(rt().log().Contains("graph down"));

  // Logging out forgets the account; the next profile reply names the new one.
  social().AnswerGraph("/me", Profile("fb-77", "Lan"));
  social().AnswerGraph(kSocialPicturePath, SocialGraphResult::Failed("no picture"));
  // FBLogOut signs out and also asks for a new sign-in: the answer below is accepted without a
  // click on the log in button.
  screen().FBLogOut();
  EXPECT_EQ(social().sign_outs(), 1);
  ASSERT_TRUE(social().AnswerSignIn(SocialSignInResult::Ok("token-2", "fb-88")));
  ASSERT_TRUE(ui().Click(kPlayButton));
  // Signed in again but still without the new profile, play is refused, so the id of the account
  // that logged out is not handed over.
  EXPECT_EQ(SceneAfterAFrame(), HudMessage::LOGIN);
  ASSERT_TRUE(social().AnswerGraph("/me", Profile("fb-88", "Minh")));
  ASSERT_TRUE(ui().Click(kPlayButton));
  EXPECT_EQ(MainMenu::userid, "fb-88");
}

TEST_F(LoginScreenTest, ACancelledOrFailedLoginLeavesTheLogInButton) {
  for (const SocialSignInResult& answer :
       {SocialSignInResult::Cancelled(), SocialSignInResult::Failed("network unreachable")}) {
    SCOPED_TRACE(answer.outcome == SocialOutcome::Cancelled ? "cancelled" : "failed");
    NewWorld();
    StartInitialised();
    LogIn(answer);
    EXPECT_TRUE(social().graph_requests().empty());
    EXPECT_TRUE(ui().IsActive(kLoginButton));
    EXPECT_FALSE(ui().IsActive(kPlayButton));
  }
}

TEST_F(LoginScreenTest, APictureThatFailsOrDoesNotDecodeKeepsTheOldBytes) {
  // Three bytes that are no picture serve as a marker: a write by either failing path would show
  // up as a difference.
  HudMessage::Avatarbyte = {1, 2, 3};
  StartInitialised();
  LogIn(SocialSignInResult::Ok("token", "fb-1"));
  ASSERT_TRUE(social().AnswerGraph(kSocialPicturePath, SocialGraphResult::Failed("timeout")));
  EXPECT_EQ(HudMessage::Avatarbyte, (std::vector<std::uint8_t>{1, 2, 3}));

  screen().onClickBtnFBGame();  // asks for the profile again while logged in
  // This reply succeeds as a request but carries just six bytes, opening like a PNG and holding no
  // image, so it fails later, at decoding.
  ASSERT_TRUE(social().AnswerGraph(kSocialPicturePath, Picture({0x89, 'P', 'N', 'G', 0, 0}, "png")));
  EXPECT_EQ(HudMessage::Avatarbyte, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(screen().Avatar->texture(), nullptr);
}

TEST_F(LoginScreenTest, AServiceLoggedInOnAnEarlierVisitIsReportedAndAskedForTheProfile) {
  // Both flags are set before Start(), because the new screen asks the service for its state as it
  // comes up and then activates it instead of initialising it.
  social().set_initialised(true);
  social().set_signed_in(true);
  Start();
  EXPECT_EQ(social().initialise_calls(), 0);
  EXPECT_EQ(social().activations(), 1);
  EXPECT_TRUE(rt().log().Contains("fb is logged in "));
  EXPECT_TRUE(Shown(kPlayButton));
  EXPECT_EQ(social().PendingGraphPaths().size(), 2u);
}

TEST_F(LoginScreenTest, TheServicesOwnUiStopsGameTimeEvenAfterTheScreenHasGone) {
  Start();
  ASSERT_TRUE(social().ChangeVisibility(false));
  EXPECT_EQ(rt()->Clock().time_scale, 0);
  ASSERT_TRUE(social().ChangeVisibility(true));
  EXPECT_EQ(rt()->Clock().time_scale, 1);

  // OnVisibilityChanged is static and needs no screen object, so the handler registered by the
  // login screen keeps working once that screen is destroyed.
  rt()->LoadScene(HudMessage::MAINMENU);
  rt().Step();
  ASSERT_TRUE(social().ChangeVisibility(false));
  EXPECT_EQ(rt()->Clock().time_scale, 0);
  // An initialisation that ends after the screen has gone changes nothing.
  EXPECT_TRUE(social().CompleteInitialise());
}

TEST_F(LoginScreenTest, TheInviteSendsTheAppRequestWithTheConfiguredTitle) {
  StartInitialised();
  ASSERT_TRUE(ui().Click("FBMANAGER/Main/MainFBLogin/BtnInvite"));
  ASSERT_EQ(social().app_requests().size(), 1u);
  const SocialAppRequest& request = social().app_requests()[0];
  EXPECT_EQ(request.message, "Hey Come and Play this game !");
  EXPECT_EQ(request.title, "Velmora friends");
  EXPECT_TRUE(request.to.empty());
  EXPECT_TRUE(social().AnswerAppRequest(SocialAppRequestResult::Cancelled()));
}

// --- Guest way in ---------------------------------------------------------------------------

TEST_F(LoginScreenTest, AGuestStartsWithTheStoredOrTypedNameAndTheDeviceId) {
  struct Case {
    const char* what;
    const char* stored;  // null: no stored name
    const char* typed;
    std::string name;
  };
  const Case cases[] = {
      {"stored name", "Hùng", "", "Hùng"},
      {"typed name", nullptr, "Thu Trang", "Thu Trang"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewWorld();
    if (c.stored != nullptr) Preferences().WriteText("VELMORA_USERNAME", c.stored);
    Start();

    ASSERT_TRUE(ui().Click("FBMANAGER/Main/MainFBLogin/BtnGuest"));
    EXPECT_TRUE(ui().IsActive(kGuestPanel));
    EXPECT_FALSE(ui().IsActive(kSocialPanel));
    EXPECT_EQ(FBManager::instance->IDNORMAL, kDeviceId);
    // The remembered name and the input exclude each other: with a stored name the label shows it
    // and the input is hidden, without one it is the other way round.
    EXPECT_EQ(ui().IsActive("FBMANAGER/Main/MainNormalLogin/AvailableName"), c.stored != nullptr);
    EXPECT_EQ(ui().IsActive("FBMANAGER/Main/MainNormalLogin/InputName"), c.stored == nullptr);
    if (c.stored != nullptr) {
      EXPECT_EQ(ui().LabelText("FBMANAGER/Main/MainNormalLogin/AvailableName"), c.stored);
    } else {
      ASSERT_TRUE(ui().Type("FBMANAGER/Main/MainNormalLogin/InputName", c.typed));
    }

    ASSERT_TRUE(ui().Click("FBMANAGER/Main/MainNormalLogin/BtnStart"));
    EXPECT_EQ(MainMenu::userid, kDeviceId);
    EXPECT_EQ(FBManager::PlName, c.name);
    EXPECT_EQ(Preferences().ReadText("VELMORA_USERNAME", ""), c.name);
    EXPECT_FALSE(PlayerInfo::LoginasFacebook);
    EXPECT_EQ(Preferences().ReadText("Language", ""), "Vietnam");
    EXPECT_EQ(SceneAfterAFrame(), HudMessage::MAINMENU);
  }
}

TEST_F(LoginScreenTest, AGuestWithoutANameIsAskedForOne) {
  Start();
  ASSERT_TRUE(ui().Click("FBMANAGER/Main/MainFBLogin/BtnGuest"));
  ASSERT_TRUE(ui().Click("FBMANAGER/Main/MainNormalLogin/BtnStart"));
  EXPECT_EQ(Text("HudMessage/Alert/Message"), "Vui Lòng Nhập Tên ");
  EXPECT_FALSE(LoadingShown());
  // A refused start must leave nothing behind: no id, no stored name and no language.
  EXPECT_EQ(MainMenu::userid, "");
  EXPECT_FALSE(Preferences().Contains("VELMORA_USERNAME"));
  EXPECT_FALSE(Preferences().Contains("Language"));
  EXPECT_EQ(SceneAfterAFrame(), HudMessage::LOGIN);
}

TEST_F(LoginScreenTest, TheSocialProfileNameServesAsTheGuestName) {
  StartInitialised();
  LogIn(SocialSignInResult::Ok("token", "fb-5"));
  ASSERT_TRUE(social().AnswerGraph("/me", Profile("fb-5", "Bảo")));
  // The profile reply has already filled PlName, which both ways in share, so the guest start
  // finds a name with nothing typed. The account id does not carry over: the device id is used and
  // LoginasFacebook stays false.
  ASSERT_TRUE(ui().Click("FBMANAGER/Main/MainFBLogin/BtnGuest"));
  ASSERT_TRUE(ui().Click("FBMANAGER/Main/MainNormalLogin/BtnStart"));
  EXPECT_EQ(MainMenu::userid, kDeviceId);
  EXPECT_EQ(Preferences().ReadText("VELMORA_USERNAME", ""), "Bảo");
  EXPECT_FALSE(PlayerInfo::LoginasFacebook);
}

TEST_F(LoginScreenTest, CloseAsksFirstAndOkQuits) {
  Start();
  ASSERT_TRUE(ui().Click("FBMANAGER/Main/BtnClose"));
  EXPECT_TRUE(Shown("HudMessage/BigPopup"));
  EXPECT_EQ(Text("HudMessage/BigPopup/Main/Title"), "Thoát Game !");
  EXPECT_EQ(Text("HudMessage/BigPopup/Main/Content"), "Bạn có đồng ý thoat game không ???");
  EXPECT_FALSE(rt()->QuitRequested());
  rt().RunFor(1.0);
  ASSERT_TRUE(ui().Click("HudMessage/BigPopup/Main/BtnOK"));
  EXPECT_TRUE(rt()->QuitRequested());
}

TEST_F(LoginScreenTest, ALoginSceneLoadedAgainStartsAFreshScreen) {
  StartInitialised();
  LogIn(SocialSignInResult::Ok("token", "fb-5"));
  ASSERT_TRUE(social().AnswerGraph("/me", Profile("fb-5", "Bảo")));
  // A handle rather than a pointer: it reads as null once the screen is destroyed, so the old
  // screen can still be asked after below.
  Handle<FBManager> first = FBManager::instance;

  rt()->LoadScene(HudMessage::LOGIN);
  rt().RunFor(1.0);
  EXPECT_EQ(first.Get(), nullptr);
  ASSERT_NE(FBManager::instance.Get(), nullptr);
  EXPECT_EQ(FBManager::PlName, "");
  // The login outlived the screen: the new one finds it and asks for the profile again.
  EXPECT_EQ(social().activations(), 1);
  EXPECT_TRUE(Shown(kPlayButton));
  EXPECT_TRUE(Shown(kSocialPanel));
  // The account id belongs to the screen object, so the new one has to wait for its own profile
  // reply although the sign-in persists.
  EXPECT_EQ(screen().IDFACEBOOK, "");
  ASSERT_TRUE(social().AnswerGraph("/me", Profile("fb-5", "Bảo")));
  EXPECT_EQ(screen().IDFACEBOOK, "fb-5");
}

}  // namespace
}  // namespace velmora::login_test
