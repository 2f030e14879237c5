// The hub's start, its popups, alert strip and overlay, the panel effect and the result
// popup, on the virtual clock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "platform/runtime/clock.h"
#include "platform/runtime/log.h"
#include "platform/tween/tween_track.h"
#include "platform/widgets/button.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/touch_area.h"
#include "platform/widgets/ui_input.h"
#include "platform/widgets/widget.h"
#include "ui/display_size.h"
#include "ui/hud_test_support.h"

namespace velmora::hud_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Gives -1 for a null object or one without a Panel. That is outside the 0 to 1 opacity range, so
// a comparison fails instead of crashing.
float OpacityOf(SceneObject* object) {
  Panel* panel = object != nullptr ? object->GetComponent<Panel>() : nullptr;
  return panel != nullptr ? panel->opacity() : -1;
}

std::pair<int, int> SizeOf(SceneObject* object) {
  // The object must exist and carry a Sprite, since neither pointer is checked.
  const Sprite* sprite = object->GetComponent<Sprite>();
  return {sprite->width(), sprite->height()};
}

// --- Start --------------------------------------------------------------------------------

TEST_F(HubTest, StartsWithPopupsHiddenAndBecomesPersistentOnce) {
  StartHub();
  EXPECT_FALSE(Shown("SmallPopup"));
  EXPECT_FALSE(Shown("BigPopup"));
  EXPECT_FALSE(Shown("Alert"));
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_FALSE(Shown("MiniGameButton"));
  EXPECT_TRUE(ui_.IsActive("FBMANAGER"));
  EXPECT_THAT(OneShotClips(), ElementsAre("swipe_open"));  // the login panel opening

  // Defaults when nothing is stored.
  EXPECT_TRUE(HudMessage::isHasMusic);
  EXPECT_TRUE(Shown("Music"));
  EXPECT_THAT(audio_->PlayingClips(), Contains("lobby_music"));
  EXPECT_EQ(hub().CAN_RECIEVE_INVITE, 1);
  EXPECT_EQ(HudMessage::Language, "Vietnam");
  EXPECT_EQ(hub().CURRENTSCENE, "LoginScene");
  EXPECT_EQ(hub().MailCount, 0);
  EXPECT_EQ(hub().MinutesCount, 1);
  EXPECT_FALSE(HudMessage::vietnam[0].empty());

  EXPECT_TRUE(hub().Created);
  EXPECT_TRUE(hub().Object().IsPersistent());
  // The log line is counted so that a second pass through the persistence step would show up.
  EXPECT_EQ(rt_.log().Count("DDOL"), 1u);
}

TEST_F(HubTest, LogsTheLocalTimeWhenCreated) {
  using namespace std::chrono;
  // 15:04:09 UTC on 5 March 2024, seven hours ahead locally: 22:04:09, on a twelve-hour clock.
  auto utc = sys_days{2024y / March / 5} + 15h + 4min + 9s;
  // The clock has to be fixed before the hub starts, because the time is logged during the start.
  // Its offset is given in minutes, 7 * 60 = 420.
  Time::SetWallClock(std::make_shared<FixedWallClock>(utc, 7 * 60));
  StartHub();
  // The fixed clock is dropped before the check, so it is released whether or not the expectation
  // holds.
  Time::SetWallClock(nullptr);
  EXPECT_TRUE(rt_.log().Contains("05-03-2024 10:04:09")) << rt_.log().Text();
}

TEST_F(HubTest, ReadsItsPreferencesWhenItStarts) {
  // The values must be stored before StartHub, which reads them. The music, invite, language and
  // mail values differ from the defaults, so a setting that was not read would show.
  Preferences().WriteInt("OPENMUSIC", 0);
  Preferences().WriteInt("INVITE", 0);
  Preferences().WriteText("Language", "Khmer");
  Preferences().WriteInt("MailCount", 3);
  Preferences().WriteInt("Thongbao", 4);
  StartHub();
  EXPECT_FALSE(HudMessage::isHasMusic);
  EXPECT_FALSE(Shown("Music"));
  EXPECT_THAT(audio_->PlayingClips(), Not(Contains("lobby_music")));
  EXPECT_EQ(hub().CAN_RECIEVE_INVITE, 0);
  EXPECT_EQ(HudMessage::Language, "Khmer");
  EXPECT_EQ(hub().MailCount, 3);
  EXPECT_EQ(hub().ThongbaoCount, 4);
}

TEST_F(HubTest, LoginSceneLoadedAgainKeepsTheFirstHubAndItsPopups) {
  StartHub();
  HudMessage* first = &hub();
  hub().CALLSMALLMESSAGE("Tiêu đề", "Nội dung");
  // This value is a marker. The hub's first frame sets CURRENTSCENE to the login scene, so finding
  // the main menu here at the end proves that the first frame did not run again.
  hub().CURRENTSCENE = HudMessage::MAINMENU;

  rt_->LoadScene(HudMessage::MAINMENU);
  rt_.Step(2);
  EXPECT_TRUE(Shown("SmallPopup")) << "a popup stays open over the next screen";

  rt_->LoadScene(HudMessage::LOGIN);
  rt_.Step(3);
  EXPECT_EQ(HudMessage::instance.Get(), first);
  int hubs = 0;
  // Each matching root adds 1. The reloaded login scene must not leave a second hub beside the
  // persistent one.
  for (SceneObject* root : rt_->Roots()) hubs += root->Name() == "HudMessage";
  EXPECT_EQ(hubs, 1);
  EXPECT_TRUE(Shown("SmallPopup"));
  EXPECT_EQ(Text("SmallPopup/Main/Content"), "Nội dung");
  EXPECT_EQ(hub().CURRENTSCENE, HudMessage::MAINMENU) << "the first frame runs once per hub";
  EXPECT_TRUE(ui_.IsActive("FBMANAGER")) << "the new login panel is shown";
  EXPECT_EQ(rt_.log().Count("DDOL"), 1u);
}

// --- Overlay, alert, small popup ----------------------------------------------------------

TEST_F(HubTest, LoadingOverlayLastCallWinsAndCoversTwiceTheScreen) {
  StartHub();
  // A known screen gives checkable numbers: 720 x 1280 doubled is 1440 x 2560.
  DisplaySize::Set({720, 1280, true});
  hub().ENABLE_LOADING(true);
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_EQ(SizeOf(At("Loading/Black")), std::make_pair(1440, 2560));
  // Two enables are undone by one disable, so the overlay is a plain switch and keeps no count of
  // its callers.
  hub().ENABLE_LOADING(true);
  hub().ENABLE_LOADING(false);
  EXPECT_FALSE(Shown("Loading"));

  hub().ENABLE_LOADING(true);
  EXPECT_TRUE(Click("Loading/BtnClose"));
  EXPECT_FALSE(Shown("Loading"));
}

TEST_F(HubTest, AlertTextReplacedAndShownItsFullTimeAfterEachCall) {
  StartHub();
  const double shown = kAlertHoldSeconds + kAlertFadeSeconds;
  hub().CALLALERT("Một");
  EXPECT_TRUE(Shown("Alert"));
  EXPECT_EQ(Text("Alert/Message"), "Một");
  // Stops one second before the first alert is due to hide, so that its hide is still pending when
  // the second call arrives.
  rt_.RunFor(shown - 1);

  hub().CALLALERT("Hai");
  const double second = rt_->Clock().game_time;
  EXPECT_EQ(Text("Alert/Message"), "Hai");
  // One frame lets the restarted tracks write their values to the strip before they are read.
  rt_.Step();
  // Both tracks start over: the strip is back at the top of its slide and fully opaque.
  auto* slide = At("Alert")->GetComponent<PositionTrack>();
  EXPECT_LT(slide->factor(), 0.1);
  EXPECT_FLOAT_EQ(OpacityOf(At("Alert")), 1);

  // If the first call's hide were still live, the strip would vanish about one second after the
  // second call instead of after the full hold and fade.
  double hidden = TimeWhen([&] { return !Shown("Alert"); }, shown + 1);
  EXPECT_GE(hidden - second, shown - 1e-6) << "the first call's hide must not cut the second short";
  EXPECT_LT(hidden - second, shown + 3 * kFrame);
}

TEST_F(HubTest, SmallPopupOpensCentredReplacesItsTextsAndClosesOnOk) {
  StartHub();
  // Drops the sound of the login panel opening, so the list at the end holds just this popup's
  // sounds.
  audio_->Clear();
  // The box is moved off centre first, otherwise the centring check would pass without the popup
  // doing anything.
  At("SmallPopup/Main")->SetLocalPosition({40, -30, 0});
  hub().CALLSMALLMESSAGE("Lỗi Kết nối!", "Không thể đăng nhập đến sever");
  EXPECT_TRUE(Shown("SmallPopup"));
  EXPECT_EQ(At("SmallPopup/Main")->LocalPosition(), Vec3{});
  ScreenSize screen = DisplaySize::Current();
  EXPECT_EQ(SizeOf(At("SmallPopup/BG")), std::make_pair(screen.width * 2, screen.height * 2));
  EXPECT_EQ(Text("SmallPopup/Main/Title"), "Lỗi Kết nối!");

  hub().CALLSMALLMESSAGE("Sửa tên !! ", "Tên bạn vừa đặt không hợp lệ !!!");
  EXPECT_EQ(Text("SmallPopup/Main/Title"), "Sửa tên !! ");
  EXPECT_EQ(Text("SmallPopup/Main/Content"), "Tên bạn vừa đặt không hợp lệ !!!");

  EXPECT_TRUE(Click("SmallPopup/Main/BtnOK"));
  EXPECT_FALSE(Shown("SmallPopup"));
  // The second call plays the opening sound again although the popup was already open.
  EXPECT_THAT(OneShotClips(), ElementsAre("swipe_open", "swipe_open", "swipe_close"));
}

// --- Big popup and its OK binding ---------------------------------------------------------

TEST_F(HubTest, BigPopupSecondCallReplacesTextsCloseButtonAndBinding) {
  StartHub();
  auto* first = MakeComponent<OkRecorder>("First");
  auto* second = MakeComponent<OkRecorder>("Second");
  // The first argument decides whether the close button is shown. The last two name the object and
  // the method that OK will run.
  hub().CALLBIGMESSAGE(true, "A", "a", &first->Object(), "OnOk");
  EXPECT_TRUE(Shown("BigPopup/Main/BtnClose"));
  hub().CALLBIGMESSAGE(false, "B", "b", &second->Object(), "OnOk");
  EXPECT_FALSE(Shown("BigPopup/Main/BtnClose"));
  EXPECT_EQ(Text("BigPopup/Main/Title"), "B");
  EXPECT_EQ(Text("BigPopup/Main/Content"), "b");

  EXPECT_TRUE(Click("BigPopup/Main/BtnOK"));
  EXPECT_FALSE(Shown("BigPopup"));
  // Replacing the binding must drop the old one. If bindings were added up, the first recorder
  // would be called too.
  EXPECT_EQ(first->calls, 0);
  EXPECT_EQ(second->calls, 1);
}

TEST_F(HubTest, BigPopupOkRunsTheMethodOnEveryComponentThatHasIt) {
  StartHub();
  auto* one = MakeComponent<OkRecorder>("Target");
  // The second recorder sits on the same object, so one OK click has to reach both components.
  auto* two = one->Object().AddComponent<OkRecorder>();
  hub().CALLBIGMESSAGE(true, "T", "t", &one->Object(), "OnOk");
  EXPECT_TRUE(Click("BigPopup/Main/BtnOK"));
  EXPECT_EQ(one->calls, 1);
  EXPECT_EQ(two->calls, 1);
}

TEST_F(HubTest, BigPopupOkClosesAndCallsNothingWhenTheTargetCannotTakeIt) {
  struct Case {
    const char* what;
    // Runs between opening the popup and clicking OK, so the binding is already made when the
    // target becomes unusable.
    std::function<void(SceneObject* target)> spoil;
    const char* method;
  };
  const Case cases[] = {
      {"no method of that name", [](SceneObject*) {}, "OnNoSuchMethod"},
      {"target destroyed since", [this](SceneObject* t) { rt_->Destroy(t); rt_.Step(); }, "OnOk"},
      {"target being destroyed in this frame", [this](SceneObject* t) { rt_->Destroy(t); }, "OnOk"},
  };
  StartHub();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* target = MakeComponent<OkRecorder>("Target");
    // The handle goes empty once the target is destroyed, so the call count below is read only
    // while the recorder still exists.
    Handle<OkRecorder> watch(target);
    hub().CALLBIGMESSAGE(true, "T", "t", &target->Object(), c.method);
    rt_.Step();
    c.spoil(&target->Object());
    // Clearing here limits the error check to what the OK click itself logs.
    rt_.log().Clear();
    EXPECT_TRUE(Click("BigPopup/Main/BtnOK"));
    EXPECT_FALSE(Shown("BigPopup"));
    if (OkRecorder* alive = watch.Get()) {
      EXPECT_EQ(alive->calls, 0);
    }
    EXPECT_FALSE(rt_.log().Contains(LogLevel::Error, "")) << rt_.log().Text();
    // Lets a destruction still pending from this case finish before the next one creates its
    // target.
    rt_.Step();
  }
}

TEST_F(HubTest, BigPopupOkMethodMayOpenItAgainAndCloseButtonCallsNothing) {
  StartHub();
  auto* target = MakeComponent<OkRecorder>("Target");
  // The OK method opens the same popup again. If the hub closed the popup after calling the
  // method, the new message would be hidden at once.
  target->on_call = [this, target] { hub().CALLBIGMESSAGE(false, "Again", "again", &target->Object(), "OnOk"); };
  hub().CALLBIGMESSAGE(true, "T", "t", &target->Object(), "OnOk");
  EXPECT_TRUE(Click("BigPopup/Main/BtnOK"));
  EXPECT_TRUE(Shown("BigPopup")) << "the popup closes before the OK method runs";
  EXPECT_EQ(Text("BigPopup/Main/Title"), "Again");

  target->on_call = nullptr;
  hub().CALLBIGMESSAGE(true, "T", "t", &target->Object(), "OnOk");
  EXPECT_TRUE(Click("BigPopup/Main/BtnClose"));
  EXPECT_FALSE(Shown("BigPopup"));
  // The one call comes from the earlier OK click. The close button hides the popup without running
  // the binding.
  EXPECT_EQ(target->calls, 1);
}

// --- Panel effect ---------------------------------------------------------------------------

class PanelEffectTest : public HubTest {
 protected:
  void SetUp() override {
    StartHub();
    host_ = MakeComponent<Host>("Screen");
    // The panel starts hidden, and its Main child gets a Sprite but no Panel, so the effect has to
    // add the one whose opacity the tests read.
    panel_ = rt_->CreateObject("Panel", nullptr, false);
    main_ = rt_->CreateObject("Main", panel_);
    main_->AddComponent<Sprite>();
    audio_->Clear();
  }
  // EFFECTPANEL returns a routine that a host must run. The host is a separate object, so the
  // routine can go on after the panel is hidden. Its first part runs inside StartRoutine, which is
  // why tests can check results before any frame.
  void Run(bool open, SceneObject* panel) { host_->StartRoutine(hub().EFFECTPANEL(open, panel)); }
  Vec3 Scale() const { return main_->LocalScale(); }

  Host* host_ = nullptr;
  SceneObject* panel_ = nullptr;
  SceneObject* main_ = nullptr;
};

TEST_F(PanelEffectTest, OpeningShowsAtOnceThenFadesInTenStepsWhileScalingUp) {
  Preferences().WriteInt("EnableSound", 0);  // the effect's sounds ignore the sound switch
  Run(true, panel_);
  EXPECT_TRUE(panel_->ActiveSelf());
  // These are the values before the first frame: already visible, fully transparent and at half
  // size.
  EXPECT_FLOAT_EQ(OpacityOf(main_), 0);
  EXPECT_EQ(Scale(), (Vec3{0.5f, 0.5f, 0.5f}));
  ASSERT_EQ(audio_->OneShots().size(), 1u);
  EXPECT_EQ(audio_->OneShots()[0].clip, "swipe_open");
  EXPECT_EQ(audio_->OneShots()[0].position, Vec3{});

  std::vector<float> steps;
  // Ten frames cover the fade and two more show that it stops. Index 0 holds 0.1, index 4 holds
  // 0.5 and index 9 holds 1.
  for (int frame = 0; frame < 12; ++frame) {
    rt_.Step();
    steps.push_back(OpacityOf(main_));
  }
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(steps[i], 0.1f * (i + 1), 1e-5) << "step " << i;
  // Compared exactly, unlike the steps above, so the fade must end on full opacity and not on a
  // rounded sum just below it.
  EXPECT_EQ(steps[9], 1.f);
  EXPECT_EQ(steps[11], 1.f);

  rt_.RunFor(0.3);
  EXPECT_EQ(Scale(), Vec3::One());
  // No routine may remain once the fade and the scaling are over.
  EXPECT_EQ(rt_->RoutineCount(), 0u);
}

TEST_F(PanelEffectTest, ClosingHidesAtOnceAndReopeningStartsOver) {
  Run(true, panel_);
  rt_.RunFor(0.5);
  audio_->Clear();

  Run(false, panel_);
  // Closing hides the object first, while its opacity is still 1. The fade to 0 then runs unseen.
  EXPECT_FALSE(panel_->ActiveSelf());
  EXPECT_FLOAT_EQ(OpacityOf(main_), 1);
  EXPECT_THAT(OneShotClips(), ElementsAre("swipe_close"));
  rt_.RunFor(0.3);
  EXPECT_EQ(OpacityOf(main_), 0.f);

  Run(true, panel_);
  rt_.RunFor(0.5);
  Run(true, panel_);  // already open: shown again from the start
  EXPECT_FLOAT_EQ(OpacityOf(main_), 0);
  EXPECT_EQ(Scale(), (Vec3{0.5f, 0.5f, 0.5f}));
}

TEST_F(PanelEffectTest, PanelWithoutMainIsLeftAsItIs) {
  SceneObject* bare = rt_->CreateObject("Bare", nullptr, true);
  rt_->CreateObject("NotMain", bare);
  // Without a child named Main the effect does nothing: the object stays active even on a close,
  // and no sound plays. A null panel is accepted in the same way.
  Run(false, bare);
  EXPECT_TRUE(bare->ActiveSelf());
  Run(true, nullptr);
  EXPECT_THAT(OneShotClips(), IsEmpty());
}

TEST_F(PanelEffectTest, AddedOpacityPanelKeepsTheButtonsAboveTheBackdrop) {
  // A popup built without an opacity panel on its box, by a screen.
  SceneObject* popup = rt_->CreateObject("Popup", nullptr, false);
  popup->AddComponent<Panel>()->SetDepth(30);
  auto* bg = rt_->CreateObject("BG", popup)->AddComponent<Sprite>();
  bg->SetSize(1280, 1920);
  // The backdrop covers the area and blocks input. If the opacity panel added to Main ranked below
  // the popup's own depth of 30, the backdrop would take the click meant for the button.
  bg->Object().AddComponent<TouchArea>()->SetBlocksInput(true);
  SceneObject* box = rt_->CreateObject("Main", popup);
  auto* ok = MakeComponent<OkRecorder>("Ok");
  SceneObject* button = rt_->CreateObject("Button", box);
  button->AddComponent<Sprite>()->SetDepth(2);
  button->AddComponent<Button>()->SetClickTarget(&ok->Object(), "OnOk");

  Run(true, popup);
  EXPECT_TRUE(UiInput::Current().ClickObject(button));
  EXPECT_EQ(ok->calls, 1);
}

// --- Result popup -------------------------------------------------------------------------

struct Played {
  std::string clip;
  // In seconds from the start of the result being checked. It is negative for a sound that played
  // before that.
  double at;
};

class ResultTest : public HubTest {
 protected:
  void SetUp() override {
    StartHub();
    table_ = MakeComponent<Host>("Table");
    audio_->Clear();
  }
  // Starts a result and returns when it was started.
  double Show(bool win, const std::string& title, const std::string& content) {
    // The table's own routine runs the timeline, so the result lives only as long as that object
    // does. Starting it takes no frame, so the time returned is the true start.
    table_->StartRoutine(hub().CALL_RESULT(win, title, content));
    return rt_->Clock().game_time;
  }
  // One-shots other than the panel effect's, with their time from `since`.
  std::vector<Played> ResultSounds(double since) const {
    std::vector<Played> out;
    for (const AudioRecord& r : audio_->OneShots()) {
      // The popup opens and closes with the panel effect, whose two sounds would otherwise mix
      // into the timeline.
      if (r.clip != "swipe_open" && r.clip != "swipe_close") out.push_back({r.clip, r.game_time - since});
    }
    return out;
  }

  Host* table_ = nullptr;
};

TEST_F(ResultTest, TimelinesOfAWinAndALoss) {
  struct Case {
    bool win;
    std::vector<Played> sounds;
    // A win stays open one second past its last firework, 4.5 + 1 = 5.5. A loss has a single sound
    // and closes at 4.
    double hidden_at;
  };
  const Case cases[] = {
      {true, {{"win", 0}, {"firework", 1.5}, {"firework", 3.0}, {"firework", 4.5}}, 5.5},
      {false, {{"lose", 0}}, 4.0},
  };
  ScreenSize screen = DisplaySize::Current();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.win ? "win" : "loss");
    // Both cases share one hub and one popup, so the sounds of the win must be dropped before the
    // loss is measured.
    audio_->Clear();
    const double start = Show(c.win, c.win ? "Thắng !!" : "Thua !!", "+1.000.000");
    EXPECT_TRUE(Shown("PanelResult"));
    EXPECT_EQ(Text("PanelResult/Main/Title"), c.win ? "Thắng !!" : "Thua !!");
    EXPECT_EQ(Text("PanelResult/Main/Content"), "+1.000.000");
    EXPECT_EQ(Shown("PanelResult/Main/Win"), c.win);
    EXPECT_EQ(Shown("PanelResult/Main/Lose"), !c.win);
    // This backdrop matches the screen size exactly, unlike the small popup and the loading
    // overlay, which cover twice the screen.
    EXPECT_EQ(SizeOf(At("PanelResult/BG")), std::make_pair(screen.width, screen.height));

    const double hidden = TimeWhen([&] { return !Shown("PanelResult"); }, 10) - start;
    EXPECT_GE(hidden, c.hidden_at - 1e-6);
    EXPECT_LT(hidden, c.hidden_at + 2 * kFrame);
    std::vector<Played> sounds = ResultSounds(start);
    ASSERT_EQ(sounds.size(), c.sounds.size());
    for (size_t i = 0; i < sounds.size(); ++i) {
      EXPECT_EQ(sounds[i].clip, c.sounds[i].clip);
      EXPECT_GE(sounds[i].at, c.sounds[i].at - 1e-6);
      EXPECT_LT(sounds[i].at, c.sounds[i].at + 2 * kFrame);
    }
    // The extra two seconds would catch another firework, which at the same spacing would come at
    // 6 s.
    rt_.RunFor(2);
    EXPECT_EQ(ResultSounds(start).size(), c.sounds.size()) << "nothing plays after the popup";
  }
}

TEST_F(ResultTest, NewerResultGetsItsFullTime) {
  Show(true, "Thắng !!", "+500");
  // Two seconds is after the win's first firework at 1.5 s and before the second at 3 s, so the
  // replaced timeline still has sounds and a hide to come.
  rt_.RunFor(2);
  const double second = Show(false, "Thua !!", "-200");
  EXPECT_EQ(Text("PanelResult/Main/Title"), "Thua !!");
  EXPECT_FALSE(Shown("PanelResult/Main/Win"));

  const double hidden = TimeWhen([&] { return !Shown("PanelResult"); }, 10) - second;
  // The win would have hidden the popup at 5.5 s, only 3.5 s into the loss, so reaching 4 s shows
  // that its timeline was stopped.
  EXPECT_GE(hidden, 4.0 - 1e-6) << "the win's hide at 5.5 s must not cut the loss short";
  EXPECT_LT(hidden, 4.0 + 2 * kFrame);
  for (const Played& p : ResultSounds(second)) {
    // The win's first firework played about half a second before the loss began and has a time
    // near -0.5, so it is allowed. One at zero or later would come from the old timeline.
    if (p.at >= 0) {
      EXPECT_NE(p.clip, "firework") << "at " << p.at;
    }
  }
}

TEST_F(ResultTest, CloseControlHidesAtOnceAndALeftTableLeavesItOpen) {
  Show(true, "Thắng !!", "+500");
  rt_.Step();
  EXPECT_TRUE(Click("PanelResult/Main/BtnClose"));
  // The close control acts on the click itself, without waiting for the timeline or another frame.
  EXPECT_FALSE(Shown("PanelResult"));

  Show(false, "Thua !!", "-200");
  rt_.RunFor(1);
  // The table goes one second into the loss. The next five seconds pass the normal hide at 4 s,
  // and the popup stays because the routine that would hide it ended with the table.
  rt_->Destroy(&table_->Object());
  rt_.RunFor(5);
  EXPECT_TRUE(Shown("PanelResult")) << "the timeline ends with its table";
}

}  // namespace
}  // namespace velmora::hud_test
