// The profile against the web-service peer over loopback: level from experience, the
// pictures, renaming, contact data and the avatar picker.

#include "home/player_info.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "home/avatar_change.h"
#include "home/home_panels_builder.h"
#include "home/main_menu.h"
#include "platform/codec/jpeg.h"
#include "platform/codec/utf8_text.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/scene_object.h"
#include "platform/widgets/ui_input.h"
#include "ui/hud_message.h"
#include "minigames/login_scene_hud.h"
#include "web/web_test_fixture.h"

namespace velmora {
namespace {

// The texture gets a name and nothing else: tests tell pictures apart by that name or by comparing
// the shared pointer.
std::shared_ptr<const TextureAsset> Picture(std::string name) {
  auto t = std::make_shared<TextureAsset>();
  t->name = std::move(name);
  return t;
}

// Each test gets its own profile under a main menu object; the web-service peer comes from
// `WebTest`. Login kind, language, coins and picture bytes are statics shared with the profile's
// code, so `SetUp` gives them known values, and the memory store starts without a chosen avatar.
class ProfileTest : public web_test::WebTest {
 protected:
  void SetUp() override {
    WebTest::SetUp();
    SetPreferences(std::make_shared<MemoryPreferenceStore>());
    HudMessage::Language = HudMessage::VNL;
    HudMessage::Avatarbyte.clear();
    PlayerInfo::LoginasFacebook = false;
    MainMenu::tempCoin = 0;
    MainMenu::PlayerAvatarName.clear();
    MainMenu::USER_INFO->userAvatarId = "5";
    MainMenu::USER_INFO->userEXP = "40";
    Resources& assets = rt_->Assets();
    // Each id is registered twice: as an atlas sprite for the picker's list and as a texture under
    // `AvatarPicture/` for the profile. 7 and 9 are left out and serve as numbers without a
    // picture.
    for (const char* id : {"1", "2", "3", "5"}) {
      assets.AddSprite({std::string("AvatarAtlas/") + id, "AvatarAtlas", id, 100, 100});
      pictures_[id] = Picture(id);
      assets.AddTexture(std::string("AvatarPicture/") + id, pictures_[id]);
    }
    BuildLoginSceneHud(rt_.rt());
    home_ = rt_->CreateObject("MainMenu");
    home_->AddComponent<MainMenu>()->SetEnabled(false);  // the screen object only, without its start-up
    profile_ = BuildPlayerInfo(*home_);
    rt_.Step(2);
  }
  void TearDown() override {
    HudMessage::Avatarbyte.clear();
    PlayerInfo::LoginasFacebook = false;
    MainMenu::instance = Handle<MainMenu>();
    WebTest::TearDown();
  }

  void Show(std::string exp, std::string coin = "1500") {
    // The false flag keeps the coin effect from starting, whatever amount is passed. The bar's
    // tween is not over when the routine ends, so a test that reads the bar lets time pass first.
    RunToEnd(profile_->ShowALL("42", "Lan", std::move(coin), "20", "lan@example.com", "0901", std::move(exp), "", false));
  }
  std::string Text(const Handle<Label>& label) const { return label->text(); }
  bool Shown(const Handle<SceneObject>& o) const { return o && o->ActiveInHierarchy(); }
  // Looks at the widget's own switch, not at its parents', so a picture inside the closed
  // information panel can still count as shown. `Handle<SceneObject>` takes the overload above,
  // since a non-template wins on an equal match.
  template <class T>
  bool Shown(const Handle<T>& w) const {
    return w && w->Object().ActiveSelf();
  }
  std::string Alert() const { return HudMessage::instance->messageAlert->text(); }

  SceneObject* home_ = nullptr;
  PlayerInfo* profile_ = nullptr;
  std::map<std::string, std::shared_ptr<const TextureAsset>> pictures_;
};

// The rows sit around the level bounds T(1) = 5, T(2) = 30, T(3) = 90 and T(99) = 2450250. An
// experience equal to a bound belongs to the next level: 29 is still level 2, 30 is level 3. From
// T(99) on the level is 100, which the label writes as MAX.
TEST_F(ProfileTest, TheLevelComesFromTheExperienceAndTheBarFillsToItsShare) {
  struct Case {
    const char* exp;
    const char* label;
    float bar;
    int min, max;
  };
  // The bar is `exp` divided by the level's upper bound, not the share within the level: 5 gives
  // 5/30 although level 2 has just begun. A negative `exp` gives level 0, both bounds 0 and an
  // empty bar. In the MAX rows -1 means that the bounds are not checked.
  const Case cases[] = {
      {"-1", "0", 0, 0, 0},
      {"0", "1", 0, 0, 5},
      {"4", "1", 4.f / 5, 0, 5},
      {"5", "2", 5.f / 30, 5, 30},
      {"29", "2", 29.f / 30, 5, 30},
      {"30", "3", 30.f / 90, 30, 90},
      {"2450249", "99", 2450249.f / 2450250, 2376990, 2450250},
      {"2450250", "MAX", 1, -1, -1},
      {"2147483647", "MAX", 1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exp);
    Show(c.exp);
    rt_.RunFor(1.3);
    EXPECT_EQ(Text(profile_->EXP_Label), c.label);
    EXPECT_NEAR(profile_->Levelbar->value(), c.bar, 1e-5);
    if (c.min >= 0) {
      EXPECT_EQ(profile_->MinEXP, c.min);
      EXPECT_EQ(profile_->MaxEXP, c.max);
    }
    EXPECT_EQ(Text(profile_->LbExp), c.exp);
  }
  EXPECT_EQ(PlayerInfo::EXPTuyenTinh(4), 200);
  EXPECT_EQ(PlayerInfo::EXPTuyenTinh(10), 2750);
  EXPECT_EQ(PlayerInfo::EXPTuyenTinh(100), 2525000);
  EXPECT_EQ(PlayerInfo::LevelTuyenTinh(89), 3);
  EXPECT_EQ(PlayerInfo::LevelTuyenTinh(90), 4);
}

TEST_F(ProfileTest, ExperienceThatIsNoNumberStopsAfterTheHeader) {
  // The first refresh leaves values to compare with: 12 lies between 5 and 30, hence level 2. The
  // second writes name, coins and id to the header and stops at `lots`, so the level label and the
  // panel's name stay as they were.
  Show("12", "900");
  rt_.RunFor(1.3);
  RunToEnd(profile_->ShowALL("43", "Mai", "700", "1", "m@x", "0902", "lots", "", false));
  EXPECT_EQ(Text(profile_->Name_Label), "Mai");
  EXPECT_EQ(Text(profile_->Coin_Label), "700");
  EXPECT_EQ(Text(profile_->ID_Label), "43");
  EXPECT_EQ(Text(profile_->EXP_Label), "2");
  EXPECT_EQ(Text(profile_->LbName), "Lan");
}

TEST_F(ProfileTest, AGuestSeesThePresetPictureOfAPlainNumberOnly) {
  struct Case {
    const char* id;
    const char* shows;  // the picture's name; "" none; "keep" the one before
  };
  // 7 is a plain number without a picture, so the views are emptied. The row with 2 then fills
  // them again, which gives the refused ids something to keep. `../3` is refused because the id is
  // joined to a folder name and must not lead to another path.
  const Case cases[] = {{"3", "3"}, {"7", ""}, {"2", "2"}, {"../3", "keep"}, {"3x", "keep"}, {" 1", "keep"}, {"", "keep"}};
  auto name = [](const Handle<TextureView>& view) { return view->texture() ? view->texture()->name : std::string(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string before = name(profile_->_defaultAvatar);
    MainMenu::USER_INFO->userAvatarId = c.id;
    Show("1");
    const std::string expected = std::string(c.shows) == "keep" ? before : c.shows;
    EXPECT_EQ(name(profile_->_defaultAvatar), expected);
    EXPECT_EQ(name(profile_->AvatarDFinPanel), expected);
    EXPECT_TRUE(Shown(profile_->_defaultAvatar));
    EXPECT_FALSE(Shown(profile_->ShowAvatar));
  }
}

TEST_F(ProfileTest, ASocialLoginShowsTheReceivedPictureOrKeepsThePreviousOne) {
  // `SetUp` cleared the picture bytes, so the first refresh has nothing to decode: it switches
  // from the preset views to the social ones, and these keep the marker.
  PlayerInfo::LoginasFacebook = true;
  auto marker = Picture("earlier");
  profile_->ShowAvatar->SetTexture(marker);
  profile_->AvatarFBinPanel->SetTexture(marker);
  Show("1");
  EXPECT_TRUE(Shown(profile_->ShowAvatar));
  EXPECT_TRUE(Shown(profile_->AvatarFBinPanel));
  EXPECT_FALSE(Shown(profile_->_defaultAvatar));
  EXPECT_FALSE(Shown(profile_->AvatarDFinPanel));
  EXPECT_EQ(profile_->ShowAvatar->texture(), marker);
  EXPECT_EQ(profile_->AvatarFBinPanel->texture(), marker);

  // 8 by 6 pixels of 3 bytes each make 144 bytes. JPEG is lossy, so the decoded size is compared
  // and not the pixels.
  Image image{.width = 8, .height = 6, .channels = 3, .pixels = std::vector<std::uint8_t>(8 * 6 * 3, 200)};
  HudMessage::Avatarbyte = *EncodeJpeg(image, 90);
  Show("1");
  ASSERT_NE(profile_->recievedTexture, nullptr);
  EXPECT_EQ(profile_->recievedTexture->width, 8);
  EXPECT_EQ(profile_->recievedTexture->height, 6);
  EXPECT_EQ(profile_->ShowAvatar->texture(), profile_->recievedTexture);
  EXPECT_EQ(profile_->AvatarFBinPanel->texture(), profile_->recievedTexture);

  // Bytes that are no picture leave what is shown.
  HudMessage::Avatarbyte = {1, 2, 3};
  auto shown = profile_->ShowAvatar->texture();
  Show("1");
  EXPECT_EQ(profile_->ShowAvatar->texture(), shown);
}

TEST_F(ProfileTest, RefusedNamesShowTheMessageAndSendNothing) {
  const std::string sixteen_units = "ĐĐĐĐĐĐĐĐĐĐĐĐĐĐĐĐ";  // 32 bytes, 16 UTF-16 units
  EXPECT_EQ(Utf16Length(sixteen_units), 16u);
  struct Case {
    std::string name;
    bool accepted;
  };
  // The limit is 16 UTF-16 units, not bytes or characters: sixteen Đ take 32 bytes and pass, while
  // nine emoji take two units each, 18, and fail. `Name` is refused just as it stands but passes
  // with spaces around it, so it is compared before spaces are removed.
  const Case cases[] = {{"", false},
                        {"   ", false},
                        {"Name", false},
                        {std::string(17, 'a'), false},
                        {"😀😀😀😀😀😀😀😀😀", false},  // 18 units
                        {std::string(16, 'a'), true},
                        {sixteen_units, true},
                        {" Name ", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile_->NewName->SetText(c.name);
    EXPECT_EQ(profile_->CheckKitu(), c.accepted);
  }
  profile_->onClickChangeName();
  profile_->NewName->SetText("   ");
  profile_->onClickXacNhanNewName();
  EXPECT_FALSE(profile_->CheckPass);
  EXPECT_TRUE(Shown(HudMessage::instance->SmallPOPUP));
  EXPECT_EQ(HudMessage::instance->Title->text(), "Sửa tên !! ");
  EXPECT_EQ(HudMessage::instance->Content->text(), "Tên bạn vừa đặt không hợp lệ !!!");
  // A name refused on the spot leaves the panel open; an answer from the service closes it,
  // whether it accepts or refuses.
  EXPECT_TRUE(Shown(profile_->ChangeNamePanel));
  // Time passes before the count is read; read at once, it could be zero with a request still on
  // its way.
  rt_.RunFor(0.5);
  ASSERT_TRUE(AwaitArrived());
  EXPECT_EQ(peer_.RequestCount(), 0u);
}

TEST_F(ProfileTest, ARenameSendsTheNameWithoutSpacesAndTakesItOnlyWhenAccepted) {
  peer_.QueueReply(WebServiceReply::Json(R"({"error":true,"message":"Tên đã có người dùng","data":[]})"));
  peer_.QueueReply(WebServiceReply::Json(R"({"error":false,"message":"Đổi tên thành công","data":[]})"));

  profile_->onClickChangeName();
  profile_->NewName->SetText("Lan Anh");
  profile_->onClickXacNhanNewName();
  AwaitReplies(1);
  EXPECT_NE(LastRequest().raw_path.find("/42/LanAnh"), std::string::npos) << LastRequest().raw_path;
  EXPECT_EQ(MainMenu::USER_INFO->userName, "Lan");
  EXPECT_EQ(Alert(), "Tên đã có người dùng");
  EXPECT_FALSE(Shown(profile_->ChangeNamePanel));

  profile_->onClickChangeName();
  // The name is not typed again: this attempt sends what is still in `NewName`. Once accepted, the
  // name without its space goes to the record, the header and the panel.
  profile_->onClickXacNhanNewName();
  AwaitReplies(2);
  EXPECT_EQ(MainMenu::USER_INFO->userName, "LanAnh");
  EXPECT_EQ(Text(profile_->Name_Label), "LanAnh");
  EXPECT_EQ(Text(profile_->LbName), "LanAnh");
  EXPECT_EQ(Alert(), "Đổi tên thành công");
  EXPECT_FALSE(Shown(profile_->ChangeNamePanel));
}

TEST_F(ProfileTest, ContactDataIsTypedInTheLanguageAndSentOnlyWhenBothAreThere) {
  HudMessage::Language = HudMessage::ENL;
  profile_->onChangePhone();
  EXPECT_EQ(Text(profile_->Title), "Change Phone Number");
  EXPECT_EQ(Text(profile_->Content), "Input your phone numbers ");
  profile_->Inputfield->SetText("0987");
  // The click goes through the button and its method name, so it also proves that `onChangePhone`
  // bound `OKPhone`.
  ASSERT_TRUE(UiInput::Current().ClickObject(&profile_->onAcceptInput->Object()));
  EXPECT_EQ(Text(profile_->LbPhone), "0987");
  EXPECT_FALSE(Shown(profile_->PanelInput));

  HudMessage::Language = HudMessage::VNL;
  profile_->onChangeEmail();
  EXPECT_EQ(Text(profile_->Title), "Thay Email");
  EXPECT_EQ(Text(profile_->Content), "Nhập Email của bạn");
  // Phone and e-mail share this field, so opening it for one has to clear what was typed for the
  // other, here `0987`.
  EXPECT_EQ(profile_->Inputfield->text(), "");
  profile_->Inputfield->SetText("lan@mail.vn");
  ASSERT_TRUE(UiInput::Current().ClickObject(&profile_->onAcceptInput->Object()));
  EXPECT_EQ(Text(profile_->LbEmail), "lan@mail.vn");
  EXPECT_EQ(Text(profile_->LbPhone), "0987") << "the accept button now calls OKmail";
  EXPECT_EQ(MainMenu::USER_INFO->userEmail, "") << "nothing changes the record before it is sent";

  profile_->onOpeninfoPanel();
  // Set after the opening, so the test does not depend on what that writes to the labels. With no
  // phone nothing is sent, yet the panel closes.
  profile_->LbEmail->SetText("lan@mail.vn");
  profile_->LbPhone->SetText("");
  profile_->onUpdateinfo();
  EXPECT_FALSE(Shown(profile_->PlayerinfoPanel));
  rt_.RunFor(0.5);
  ASSERT_TRUE(AwaitArrived());
  EXPECT_EQ(peer_.RequestCount(), 0u);

  peer_.QueueReply(WebServiceReply::Json(R"({"error":false,"message":"Cập nhật thành công","data":[]})"));
  profile_->onOpeninfoPanel();
  profile_->LbEmail->SetText("lan@mail.vn");
  profile_->LbPhone->SetText("0987");
  profile_->onUpdateinfo();
  AwaitReplies(1);
  // `@` is escaped as %40 because the address is one segment of the URL path.
  EXPECT_NE(LastRequest().raw_path.find("/42/lan%40mail.vn/0987"), std::string::npos) << LastRequest().raw_path;
  EXPECT_EQ(Alert(), "Cập nhật thành công");
  EXPECT_FALSE(Shown(profile_->PlayerinfoPanel));
}

class AvatarPickerTest : public ProfileTest {
 protected:
  // The picker takes the stored avatar as it starts, so a test that needs one writes it to the
  // preferences before this call.
  AvatarChange* StartPicker() {
    AvatarChange* picker = BuildAvatarChange(*home_);
    rt_.Step(2);
    return picker;
  }
  // Returns every ringed name in list order, so a missing ring and a second ring both fail the
  // comparison.
  std::vector<std::string> Ringed(const AvatarChange& picker) const {
    std::vector<std::string> out;
    for (const Handle<AvatarInfo>& item : picker.ListInfo) {
      if (item->ShowCircle->Object().ActiveSelf()) out.push_back(item->AvatarSprite->sprite_name());
    }
    return out;
  }
  bool Loading() const { return Shown(HudMessage::instance->LOADING); }
};

TEST_F(AvatarPickerTest, FirstStartMarksTheFirstAndAnAcceptedChangeShowsAtOnce) {
  AvatarChange* picker = StartPicker();
  ASSERT_EQ(picker->NameList, (std::vector<std::string>{"1", "2", "3", "5"}));
  EXPECT_EQ(Ringed(*picker), std::vector<std::string>{"1"});
  EXPECT_EQ(picker->CHOSENID, 1);
  EXPECT_FALSE(Shown(picker->AvatarChangePanel));

  peer_.QueueReply(WebServiceReply::Json(R"({"error":false,"message":"Đổi avatar thành công","data":[]})"));
  picker->OpenPanel();
  EXPECT_TRUE(Shown(picker->AvatarChangePanel));
  picker->onOKButton();
  EXPECT_TRUE(Loading());
  AwaitReplies(1);
  // `CHOSENID` counts from zero in `NameList`, so 1 stands for the id 2 in the path. The accepted
  // id then reaches the preferences, the record and both preset views without the test calling
  // `ShowALL`.
  EXPECT_NE(LastRequest().raw_path.find("/changeavatar/42/2"), std::string::npos) << LastRequest().raw_path;
  EXPECT_EQ(Preferences().ReadText("Avatar"), "2");
  EXPECT_EQ(MainMenu::USER_INFO->userAvatarId, "2");
  EXPECT_EQ(MainMenu::PlayerAvatarName, "2");
  EXPECT_EQ(profile_->_defaultAvatar->texture(), pictures_["2"]);
  EXPECT_EQ(profile_->AvatarDFinPanel->texture(), pictures_["2"]);
  EXPECT_EQ(Alert(), "Đổi avatar thành công");
  EXPECT_FALSE(Loading());
  EXPECT_FALSE(Shown(picker->AvatarChangePanel));
}

TEST_F(AvatarPickerTest, ARefusedOrUnreadableAnswerKeepsThePreviousAvatar) {
  Show("1");
  AvatarChange* picker = StartPicker();
  peer_.QueueReply(WebServiceReply::Json(R"({"error":true,"message":"Lỗi","data":[]})"));
  peer_.QueueReply(WebServiceReply::Text("Service Unavailable", 503));
  for (size_t attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    picker->OpenPanel();
    picker->onOKButton();
    // The request count rises before the answer is dealt with, so the loading sign must be gone
    // too. The count runs on over both attempts, hence the comparison with `attempt`.
    ASSERT_TRUE(rt_.PumpUntil([&] { return peer_.RequestCount() >= attempt && !Loading(); }));
    EXPECT_FALSE(Preferences().Contains("Avatar"));
    EXPECT_EQ(MainMenu::USER_INFO->userAvatarId, "5");
    EXPECT_EQ(MainMenu::PlayerAvatarName, "");
    EXPECT_EQ(profile_->_defaultAvatar->texture(), pictures_["5"]);
    EXPECT_FALSE(Loading());
    EXPECT_FALSE(Shown(picker->AvatarChangePanel));
  }
}

TEST_F(AvatarPickerTest, AStoredAvatarIsMarkedShownAndReplacesTheRecordsId) {
  struct Case {
    const char* stored;
    std::vector<std::string> ringed;
    const char* header;  // the picture name; "keep": as it was
  };
  // 9 is a number without entry or picture: no ring, and the header is emptied. `../1` is no plain
  // number, so the header keeps what the row before left, which is no picture. The record takes
  // the stored id in all three rows.
  const Case cases[] = {{"3", {"3"}, "3"}, {"9", {}, ""}, {"../1", {}, "keep"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Preferences().WriteText("Avatar", c.stored);
    auto before = profile_->_defaultAvatar->texture();
    AvatarChange* picker = StartPicker();
    EXPECT_EQ(Ringed(*picker), c.ringed);
    EXPECT_EQ(picker->CHOSENID, 0);
    EXPECT_EQ(MainMenu::USER_INFO->userAvatarId, c.stored);
    auto shown = profile_->_defaultAvatar->texture();
    if (std::string(c.header) == "keep") {
      EXPECT_EQ(shown, before);
    } else {
      EXPECT_EQ(shown ? shown->name : "", c.header);
    }
    // The next row needs a picker that starts afresh with its own stored id, so this one is
    // removed first.
    picker->Object().GetRuntime().Destroy(&picker->Object());
    rt_.Step();
  }
}

TEST_F(AvatarPickerTest, ChoosingAnItemMovesTheRingAndOkSendsIt) {
  AvatarChange* picker = StartPicker();
  picker->OpenPanel();
  rt_.RunFor(1);
  AvatarInfo* third = picker->ListInfo[2].Get();
  ASSERT_TRUE(UiInput::Current().ClickObject(&third->Object()));
  EXPECT_EQ(picker->CHOSENID, 2);
  EXPECT_EQ(Ringed(*picker), std::vector<std::string>{"3"});

  picker->onOKButton();
  AwaitReplies(1);
  EXPECT_NE(LastRequest().raw_path.find("/changeavatar/42/3"), std::string::npos);

  // A choice outside the list sends nothing.
  picker->CHOSENID = 9;
  // The list has four entries, so 9 lies past its end: no loading sign appears and the count stays
  // at the one request sent before.
  picker->onOKButton();
  EXPECT_FALSE(Loading());
  rt_.RunFor(0.5);
  ASSERT_TRUE(AwaitArrived());
  EXPECT_EQ(peer_.RequestCount(), 1u);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST_F(ProfileTest, MoreCoinsThanBeforeTheWheelStartTheCoinEffectOneFrameLater) {
  auto* coinLabel = rt_->CreateObject("LabelCoin", home_)->AddComponent<Label>();
  MainMenu::instance->LabelCoin = coinLabel;
  MainMenu::USER_INFO->userCoins = 1500;
  struct Case {
    int before;
    bool changed;
    bool effect;
  };
  // The effect needs both the flag and more coins than `tempCoin`: 1500 against 1500 gives none,
  // and 1500 against 1499 gives one only with the flag.
  for (const Case& c : {Case{1500, true, false}, Case{1499, false, false}, Case{1499, true, true}}) {
    SCOPED_TRACE(c.before);
    coinLabel->SetText("");
    MainMenu::tempCoin = c.before;
    // Started on a component instead of run to its end, since the checks look at the labels
    // between two frames.
    screen_->StartRoutine(profile_->ShowALL("42", "Lan", "1500", "20", "", "", "40", "", c.changed));
    EXPECT_EQ(coinLabel->text(), "") << "the header is written at once, the effect waits a frame";
    EXPECT_EQ(profile_->Coin_Label->text(), "1500");
    rt_.Step();
    EXPECT_EQ(coinLabel->text(), c.effect ? "1500" : "");
    rt_.RunFor(3);
  }
}

}  // namespace
}  // namespace velmora
