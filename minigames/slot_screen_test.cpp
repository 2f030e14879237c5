// The slot screen on the hub's slot panel, against the web-service peer: the reels stop
// one after another and land on the drawn deck, wins are shown line by line, free spins
// run themselves without stake, and every spin is settled with the signed "slotresult"
// report (a refusal puts the service's balance back; no answer takes the overlay down).

#include "minigames/scene_slot_game.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "home/player_info.h"
#include "minigames/rv_object_pool.h"
#include "minigames/rv_setting.h"
#include "minigames/slot_panel.h"
#include "minigames/slot_game.h"
#include "minigames/slot_line_renderer.h"
#include "minigames/slot_reel.h"
#include "minigames/uisg_message.h"
#include "minigames/uisg_splash.h"
#include "platform/canvas/button.h"
#include "platform/canvas/rect_area.h"
#include "platform/canvas/text.h"
#include "platform/canvas/toggle.h"
#include "platform/codec/digest.h"
#include "platform/runtime/random.h"
#include "platform/runtime/settings.h"
#include "platform/widgets/ui_input.h"
#include "testing/web_service_peer.h"
#include "ui/hud_test_support.h"
#include "web/web_test_fixture.h"

namespace velmora::RV {
namespace {

using web_test::kDigestConstant;
using web_test::kKey;
using web_test::PlayerReply;
using web_test::ServiceSegments;

// Symbol ids of the lobby's machine.
constexpr int kCherry = 0;
constexpr int kLemon = 1;
constexpr int kScatter = 12;
constexpr int kWildFC = 13;

// Declared before the hub so that it outlives the runtime and its HTTP client.
struct PeerFirst {
  WebServicePeer peer_;
};

class SlotScreenTest : public PeerFirst, public hud_test::HubTest {
 protected:
  void SetUp() override {
    Settings settings = DefaultSettings();
    settings.Set("web.base_url", peer_.Url("/servicevelmora"));
    settings.Set("web.client_key", web_test::kClientKey);
    settings.Set("web.digest_constant", kDigestConstant);
    settings.Set("web.timeout_seconds", "20");
    settings.Set(SceneSlotGame::kReportTimeoutSetting, "5");
    SetCurrentSettings(settings);
    UserData me = hud_test::Player("Lan", "42");
    me.userKey = kKey;
    me.userCoins = 5000;
    MainMenu::USER_INFO = me;
    // Each answer carries the next key: key-1, key-2, ...
    peer_.SetHandler([this](const WebServiceRequest&) {
      return WebServiceReply::Json(PlayerReply("42", "key-" + std::to_string(++answers_)));
    });
    Resources& assets = rt_->Assets();
    assets.AddClip({kClickClip, "slot_click", 0.2});
    assets.AddClip({kReelStopClip, "slot_reel_stop", 0.3});
    assets.AddClip({kSplashClip, "slot_splash", 1});
    assets.AddClip({kMusicClip, "slot_music", 60});
    RVSetting::SoundVolume = 100;
    RVSetting::MusicVolume = 100;
    Random::Seed(7);
    StartHub();
    hub().MiniGameButton->SetActive(true);
    slot = At("SlotPanel/Main/Origin/SlotCanvas/SlotGame")->GetComponent<SlotGame>();
    ASSERT_NE(slot, nullptr);
    slot->WinShowPeriod = 0.1f;  // each winning line shown for a tenth of a second
  }
  void TearDown() override {
    RVSetting::SoundVolume = 100;
    RVSetting::MusicVolume = 100;
    MainMenu::USER_INFO.reset();
    SetCurrentSettings(DefaultSettings());
  }

  // Every reel shows only the given symbol (set before the panel opens, or rebuilt after).
  void OnlySymbols(std::array<int, 5> perReel) {
    for (size_t id = 0; id < slot->Symbols.size(); ++id) {
      for (int reel = 0; reel < kMaxReels; ++reel) {
        slot->Symbols[id].frequency[static_cast<size_t>(reel)] =
            reel < 5 && perReel[static_cast<size_t>(reel)] == static_cast<int>(id) ? 1 : 0;
      }
    }
    if (slot->Loaded()) slot->CreateChoice();
  }

  void Open() {
    ASSERT_TRUE(Click("MiniGameButton"));
    rt_.RunFor(0.4);
    ASSERT_TRUE(Click("MiniGameButton/Menu/BtnSlot"));
    rt_.Step(3);
    screen = SceneSlotGame::instance.Get();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(slot->Loaded());
  }

  // Records the splash types shown, as the screen still serves them.
  void RecordSplashes() {
    auto served = slot->SplashShowCallback;
    slot->SplashShowCallback = [this, served](int type) {
      splashes.push_back(type);
      served(type);
    };
  }

  // A press at the control's drawn centre, through the input path; false when it is not
  // interactable or another control lies over it.
  template <class Control>
  bool Press(const Control& control) {
    return control->Interactable() && UiInput::Current().ClickObject(&control->Object());
  }

  bool Idle() const { return !slot->InSpin && !slot->InResult && !screen->ReportPending(); }
// Until every request sent so far has reached the peer (AwaitHttpArrived): only then is a
  // count of the peer's record final.
  bool AwaitArrived() { return testing::AwaitHttpArrived(rt_, peer_, ReqAPI::Instance().Http()); }
  bool OverlayUp() { return hub().LOADING.Get() != nullptr && hub().LOADING->ActiveSelf(); }
  bool ButtonsOn() const { return screen->btnSpin->Interactable() && screen->btnLines->Interactable(); }
  std::string Text(const Handle<canvas::Text>& text) const { return text->Content(); }

  // Spins and waits until the result sequence has ended and the report is answered.
  void SpinToEnd() {
    ASSERT_TRUE(Press(screen->btnSpin));
    ASSERT_TRUE(rt_.PumpUntil([&] { return Idle(); }, std::chrono::seconds(30)));
  }

  std::vector<std::string> ReportSegments(size_t index) const {
    auto requests = peer_.Requests();
    return index < requests.size() ? ServiceSegments(requests[index].raw_path) : std::vector<std::string>{};
  }

  SlotGame* slot = nullptr;
  SceneSlotGame* screen = nullptr;
  std::vector<int> splashes;
  std::atomic<int> answers_ = 0;
};

TEST_F(SlotScreenTest, TheMenuOpensTheMachineOnTheSlotPanel) {
  Open();
  EXPECT_TRUE(Shown("SlotPanel"));
  ASSERT_EQ(slot->Reels.size(), 5u);
  for (const auto& reel : slot->Reels) {
    for (int row = 0; row <= slot->RowCount; ++row) {
      ASSERT_NE(reel->SymbolAt(row), nullptr);
      EXPECT_TRUE(reel->SymbolAt(row)->ActiveSelf());
    }
  }
  ASSERT_EQ(slot->Markers.size(), 25u);
  EXPECT_EQ(slot->Markers[7].go->Name(), "Marker 07");
  EXPECT_EQ(slot->Markers[7].text->Content(), "8");
  int left = 0;
  for (const Marker& marker : slot->Markers) {
    const float x = marker.go->LocalPosition().x;
    EXPECT_TRUE(x == -515 || x == -489 || x == 489 || x == 515) << x;
    left += x < 0;
  }
  EXPECT_EQ(left, 12);
  // One line at the first bet: the first marker lit, the others grey.
  EXPECT_EQ(Text(screen->textLine), "1");
  EXPECT_EQ(Text(screen->textBet), "100.00");
  EXPECT_EQ(Text(screen->textTotalBet), "100.00");
  EXPECT_EQ(slot->Markers[1].image->BaseColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(slot->Markers[0].text->BaseColor(), Color::White());
  EXPECT_FLOAT_EQ(slot->Gold, 5000);
  rt_.Step();
  EXPECT_EQ(Text(screen->textGold), "5,000.00");
  EXPECT_FALSE(screen->btnDouble->Object().ActiveSelf());
}

TEST_F(SlotScreenTest, LinesAndBetButtonsCycleAndMarkersToggleTheirLine) {
  Open();
  ASSERT_TRUE(Press(screen->btnMaxLine));
  EXPECT_EQ(slot->Line, 25);
  EXPECT_EQ(slot->ChoosenLine.size(), 25u);
  ASSERT_TRUE(Press(screen->btnLines));  // past the largest count: back to the least
  EXPECT_EQ(slot->Line, 1);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Press(screen->btnBet));
  EXPECT_FLOAT_EQ(slot->RealBet, 5000);
  ASSERT_TRUE(Press(screen->btnBet));  // past the last bet: the first
  EXPECT_FLOAT_EQ(slot->RealBet, 100);

  // Marker 3 joins the chosen lines at the end, then leaves them.
  ASSERT_TRUE(Press(slot->Markers[3].go->GetComponent<canvas::Button>()));
  EXPECT_EQ(slot->ChoosenLine, (std::vector<int>{0, 3}));
  EXPECT_EQ(Text(screen->textLine), "2");
  EXPECT_EQ(Text(screen->textTotalBet), "200.00");
  EXPECT_EQ(slot->Markers[3].text->BaseColor(), Color::White());
  ASSERT_TRUE(Press(slot->Markers[0].go->GetComponent<canvas::Button>()));
  EXPECT_EQ(slot->ChoosenLine, (std::vector<int>{3}));
  EXPECT_EQ(slot->Markers[0].image->BaseColor(), (Color{0.5f, 0.5f, 0.5f, 1}));

  // While the reels turn a marker changes nothing: the lines evaluated are the lines paid.
  ASSERT_TRUE(Press(screen->btnSpin));
  const Rect marker = slot->Markers[5].go->GetComponent<canvas::RectArea>()->WorldRect();
  UiInput::Current().Click({marker.x + marker.width / 2, marker.y + marker.height / 2});  // where it is drawn
  EXPECT_EQ(slot->ChoosenLine, (std::vector<int>{3}));
  EXPECT_FALSE(screen->btnLines->Interactable());
}

TEST_F(SlotScreenTest, ASpinWithoutTheGoldOrWhileOneRunsIsRefusedWithAMessage) {
  Open();
  slot->Gold = 50;
  ASSERT_TRUE(Press(screen->btnSpin));
  EXPECT_FALSE(slot->InSpin);
  EXPECT_FLOAT_EQ(slot->Gold, 50);
  EXPECT_FALSE(OverlayUp());
  EXPECT_TRUE(ButtonsOn());
  ASSERT_TRUE(UISGMessage::instance->Object().ActiveSelf());
  EXPECT_EQ(UISGMessage::instance->Info->Content(), "Not enough gold.");
  ASSERT_TRUE(Press(UISGMessage::instance->buttonOk));
  rt_.RunFor(0.2);

  slot->Gold = 5000;
  ASSERT_TRUE(Press(screen->btnSpin));
  screen->OnButtonSpin();  // the button is off, but a call still comes
  EXPECT_FLOAT_EQ(slot->Gold, 4900) << "charged once";
  EXPECT_EQ(UISGMessage::instance->Info->Content(), "Slot is in spin now.");
  ASSERT_TRUE(rt_.PumpUntil([&] { return Idle(); }, std::chrono::seconds(30)));
  ASSERT_TRUE(AwaitArrived());
  EXPECT_EQ(peer_.RequestCount(), 1u);
}

TEST_F(SlotScreenTest, APaidSpinStopsItsReelsInOrderAndReportsWhatItWon) {
  // Over the home screen, whose profile shows the coins the answer brings.
  hub().CURRENTSCENE = HudMessage::MAINMENU;
  SceneObject* profile = rt_->CreateObject("Profile");
  profile->AddComponent<PlayerInfo>()->Coin_Label = rt_->CreateObject("Coin", profile)->AddComponent<Label>();
  Open();
  ASSERT_TRUE(Press(screen->btnMaxLine));
  const size_t made = RVObjectPool::instance->MadeCount();
  std::vector<std::pair<int, double>> stops;
  auto served = slot->ReelStopCallback;
  slot->ReelStopCallback = [&](int reel) {
    stops.emplace_back(reel, rt_->Clock().game_time);
    served(reel);
  };
  const double start = rt_->Clock().game_time;
  ASSERT_TRUE(Press(screen->btnSpin));
  EXPECT_FLOAT_EQ(slot->Gold, 2500);
  EXPECT_TRUE(OverlayUp());
  EXPECT_FALSE(ButtonsOn());
  EXPECT_EQ(RVSetting::Gold.Target(), 2500);
  ASSERT_TRUE(rt_.RunUntil([&] { return !slot->InSpin; }, 10));

  ASSERT_EQ(stops.size(), 5u);
  EXPECT_GE(stops[0].second - start, 0.5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(stops[static_cast<size_t>(i)].first, i);
    if (i > 0) {
      EXPECT_GT(stops[static_cast<size_t>(i)].second, stops[static_cast<size_t>(i) - 1].second);
    }
  }
  // Each reel rests on its part of the deck.
  for (int reel = 0; reel < 5; ++reel) {
    UISGReel* r = slot->Reels[static_cast<size_t>(reel)].Get();
    EXPECT_EQ(r->Offset, 0);
    for (int row = 0; row < 3; ++row) {
      const int id = slot->Deck()[static_cast<size_t>(reel * 3 + row)];
      EXPECT_EQ(r->SymbolAt(row)->GetComponent<PooledCopy>()->templatePath, slot->SymbolTemplate(id)->path)
          << "reel " << reel << " row " << row;
    }
  }

  const GameResult result = slot->gameResult;
  const float ownGold = slot->Gold;
  EXPECT_FLOAT_EQ(ownGold, 2500 + result.SpinWin);
  ASSERT_TRUE(rt_.PumpUntil([&] { return Idle(); }, std::chrono::seconds(30)));
  const std::string wins = "Win" + std::to_string(result.Wins.size()) + "Lines";
  const std::string win = fmt::format("{}", result.SpinWin);
  EXPECT_EQ(ReportSegments(0), (std::vector<std::string>{"slotresult", "42", "25", "100", wins, win,
                                                         Md5Hex("4225100" + wins + win + kKey + kDigestConstant)}));
  // The answer: the next key and the service's balance; the machine keeps its own gold.
  EXPECT_EQ(MainMenu::USER_INFO->userKey, "key-1");
  EXPECT_EQ(MainMenu::USER_INFO->userCoins, 1500);
  EXPECT_EQ(RVSetting::Gold.Target(), 1500);
  EXPECT_EQ(PlayerInfo::instance->Coin_Label->text(), "1500");
  EXPECT_FLOAT_EQ(slot->Gold, ownGold);
  EXPECT_FALSE(OverlayUp());
  EXPECT_TRUE(ButtonsOn());

  // The effects: a click for each button, one stop sound per reel; the music plays.
  std::vector<std::string> effects;
  for (const AudioRecord& r : audio_->Records()) {
    if (r.clip.starts_with("slot_") && r.clip != "slot_music") effects.push_back(r.clip);
  }
  EXPECT_EQ(effects, (std::vector<std::string>{"slot_click", "slot_click", "slot_reel_stop", "slot_reel_stop", "slot_reel_stop",
                                               "slot_reel_stop", "slot_reel_stop"}));
  EXPECT_TRUE(audio_->IsPlaying(audio_->PlaysOn("SlotMusic").at(0).voice));

  // The next report signs with the key the last answer brought; with the sound off
  // nothing sounds.
  RVSetting::SoundVolume = 0;
  const size_t sounds = audio_->Records().size();
  SpinToEnd();
  EXPECT_EQ(audio_->Records().size(), sounds);
  const std::vector<std::string> second = ReportSegments(1);
  ASSERT_EQ(second.size(), 7u);
  EXPECT_EQ(second[6], Md5Hex("42" + second[2] + second[3] + second[4] + second[5] + "key-1" + kDigestConstant));

  EXPECT_EQ(RVObjectPool::instance->MadeCount(), made) << "the reels make no display objects";
}

TEST_F(SlotScreenTest, EveryLineOfCherriesWinsAndIsShownInTurn) {
  OnlySymbols({kCherry, kCherry, kCherry, kCherry, kCherry});
  Open();
  ASSERT_TRUE(Press(screen->btnMaxLine));
  RecordSplashes();
  ASSERT_TRUE(Press(screen->btnSpin));
  ASSERT_TRUE(rt_.RunUntil([&] { return !slot->InSpin; }, 10));
  ASSERT_TRUE(rt_.PumpUntil([&] { return !screen->ReportPending(); }));
  EXPECT_EQ(Text(screen->textInfo), "Win 25 Lines ");
  ASSERT_TRUE(rt_.RunUntil([&] { return slot->InSplashShow && slot->SplashActive == 2; }, 20));
  EXPECT_EQ(splashes, (std::vector<int>{0})) << "five in a row first";
  // The line display: the drawing runs from the marker through the five symbols.
  rt_.Step();
  const WinItem shown = slot->gameResult.Wins[static_cast<size_t>(slot->WinOffset)];
  const Vec3 marker = slot->Markers[static_cast<size_t>(shown.Line)].go->LocalPosition();
  const SlotLineRenderer& drawing = *slot->line;
  ASSERT_EQ(drawing.Points.size(), 7u);
  EXPECT_EQ(marker.x < 0 ? drawing.Points[0].x : drawing.Points[6].x, marker.x);
  EXPECT_EQ(drawing.BaseColor(), slot->Markers[static_cast<size_t>(shown.Line)].image->BaseColor())
      << "in the line's colour, as its marker";
  EXPECT_EQ(slot->imgSelection->Object().LocalPosition(), marker);
  const SceneObject* pulsing = slot->Reels[2]->SymbolAt(slot->Lines[static_cast<size_t>(shown.Line)].Slots[2]);
  EXPECT_GT(pulsing->LocalScale().x, 1);
  const double lineStart = rt_->Clock().game_time;
  ASSERT_TRUE(rt_.RunUntil([&] { return slot->SplashActive > 2; }, 20));
  EXPECT_NEAR(rt_->Clock().game_time - lineStart, 25 * 0.1, 0.1) << "each of the 25 lines once";
  ASSERT_TRUE(rt_.PumpUntil([&] { return Idle(); }, std::chrono::seconds(30)));
  EXPECT_EQ(slot->line->BaseColor().a, 0) << "the drawing hides at the end";

  EXPECT_EQ(slot->gameResult.Wins.size(), 25u);
  EXPECT_FLOAT_EQ(slot->gameResult.SpinWin, 25 * 100 * 100);
  EXPECT_FLOAT_EQ(slot->Gold, 5000 - 2500 + 250000);
  const std::vector<std::string> report = ReportSegments(0);
  ASSERT_EQ(report.size(), 7u);
  EXPECT_EQ(report[4], "Win25Lines");
  EXPECT_EQ(report[5], "250000");
  EXPECT_EQ(Text(screen->textInfo), "") << "the end of the result sequence clears it";
  rt_.RunFor(1);
  EXPECT_EQ(Text(screen->textTotalWin), "250,000.00");
}

TEST_F(SlotScreenTest, AFullColumnWildCoversItsReelAndLeavesWithTheNextSpin) {
  OnlySymbols({kCherry, kWildFC, kCherry, kCherry, kCherry});
  Open();
  ASSERT_TRUE(Press(screen->btnMaxLine));
  ASSERT_TRUE(Press(screen->btnSpin));
  ASSERT_TRUE(rt_.RunUntil([&] { return !slot->InSpin; }, 10));
  UISGReel* reel = slot->Reels[1].Get();
  ASSERT_NE(reel->SymbolFC.Get(), nullptr);
  EXPECT_EQ(reel->SymbolFC->GetComponent<PooledCopy>()->templatePath, slot->Symbols[kWildFC].prfab);
  EXPECT_NEAR(reel->SymbolFC->LocalPosition().y, 0, 1e-3) << "centred on the visible rows";
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(reel->FinalValues[static_cast<size_t>(row)], 9) << "shown as the Wild";
    EXPECT_EQ(slot->Deck()[static_cast<size_t>(3 + row)], 9) << "read as the Wild";
  }
  EXPECT_EQ(slot->gameResult.Wins.size(), 25u);
  ASSERT_TRUE(rt_.PumpUntil([&] { return Idle(); }, std::chrono::seconds(30)));

  OnlySymbols({kCherry, kCherry, kCherry, kCherry, kCherry});
  ASSERT_TRUE(Press(screen->btnSpin));
  ASSERT_TRUE(rt_.RunUntil([&] { return reel->SpinCount >= 3; }, 2));
  EXPECT_EQ(reel->SymbolFC.Get(), nullptr) << "back in the pool once it has scrolled away";
}

TEST_F(SlotScreenTest, WonFreeSpinsRunThemselvesWithoutStake) {
  OnlySymbols({kScatter, kCherry, kCherry, kCherry, kCherry});  // three scatters, no line
  Open();
  RecordSplashes();
  ASSERT_TRUE(Press(screen->btnSpin));
  // Three scatters on the first reel: the others run the longer distance.
  ASSERT_TRUE(rt_.RunUntil([&] { return !slot->InSpin; }, 20));
  EXPECT_TRUE(slot->Reels[1]->bSlotIndicateFirst);
  EXPECT_FALSE(slot->Reels[2]->bSlotIndicateFirst);
  EXPECT_EQ(slot->gameResult.NewFreeSpinCount, 5);
  EXPECT_EQ(slot->gameResult.FreeSpinTotalCount, 5);
  EXPECT_EQ(slot->gameResult.FreeSpinCount, 1);
  EXPECT_FLOAT_EQ(slot->Gold, 4900);
  OnlySymbols({kLemon, kCherry, kCherry, kCherry, kCherry});  // the free spins win nothing

  std::vector<std::string> infos;
  ASSERT_TRUE(rt_.PumpUntil(
      [&] {
        if (slot->InSpin && (infos.empty() || infos.back() != Text(screen->textInfo))) infos.push_back(Text(screen->textInfo));
        return peer_.RequestCount() == 6 && Idle() && !slot->gameResult.InFreeSpin();
      },
      std::chrono::seconds(60)));
  EXPECT_EQ(infos, (std::vector<std::string>{"Free Spin 1 of 5", "Free Spin 2 of 5", "Free Spin 3 of 5",
                                             "Free Spin 4 of 5", "Free Spin 5 of 5"}));
  EXPECT_FLOAT_EQ(slot->Gold, 4900) << "free spins take nothing";
  EXPECT_EQ(splashes, (std::vector<int>{3, 4})) << "free spins won, then ended";
  EXPECT_FALSE(screen->FreeSpinBackground->ActiveSelf());
  EXPECT_EQ(Text(screen->textInfo), "");
  EXPECT_TRUE(ButtonsOn());
  EXPECT_EQ(MainMenu::USER_INFO->userKey, "key-6");
  for (size_t i = 1; i < 6; ++i) {
    const std::vector<std::string> report = ReportSegments(i);
    ASSERT_EQ(report.size(), 7u);
    EXPECT_EQ(report[4], "Win0Lines");
    EXPECT_EQ(report[6], Md5Hex("42" + report[2] + report[3] + report[4] + report[5] + "key-" + std::to_string(i) +
                                kDigestConstant));
  }
  rt_.RunFor(1);
  EXPECT_TRUE(Idle()) << "the series is over: no more spins by themselves";

  // The spin after a series is paid again.
  SpinToEnd();
  EXPECT_FLOAT_EQ(slot->Gold, 4800);
}

TEST_F(SlotScreenTest, ASpinThatWinsNothingGivesTheButtonsBackAtOnce) {
  OnlySymbols({kLemon, kCherry, kCherry, kCherry, kCherry});
  Open();
  RecordSplashes();
  ASSERT_TRUE(Press(screen->btnSpin));
  ASSERT_TRUE(rt_.RunUntil([&] { return !slot->InSpin; }, 10));
  EXPECT_FALSE(ButtonsOn());
  rt_.Step(7);
  EXPECT_TRUE(ButtonsOn());
  EXPECT_FALSE(slot->InResult);
  EXPECT_TRUE(splashes.empty());

  // Auto-spin: the next spin starts by itself once the last has ended, until it is off.
  ASSERT_TRUE(rt_.PumpUntil([&] { return Idle(); }));
  ASSERT_TRUE(Press(screen->toggleAutoSpin));
  ASSERT_TRUE(rt_.PumpUntil([&] { return peer_.RequestCount() >= 3; }, std::chrono::seconds(30)));
  // Off again with a press as soon as one reaches it (the overlay covers the machine while
  // a spin's report waits for its answer).
  ASSERT_TRUE(rt_.PumpUntil([&] { return !OverlayUp() && Press(screen->toggleAutoSpin); }, std::chrono::seconds(30)));
  ASSERT_TRUE(rt_.PumpUntil([&] { return Idle(); }, std::chrono::seconds(30)));
  ASSERT_TRUE(AwaitArrived());
  const size_t spins = peer_.RequestCount();
  rt_.RunFor(1);
  ASSERT_TRUE(AwaitArrived());
  EXPECT_EQ(peer_.RequestCount(), spins);
  EXPECT_FLOAT_EQ(slot->Gold, 5000 - 100.f * static_cast<float>(spins));
}

TEST_F(SlotScreenTest, ARefusedReportPutsBackTheServicesBalanceAndSaysWhy) {
  OnlySymbols({kCherry, kCherry, kCherry, kCherry, kCherry});
  Open();
  ASSERT_TRUE(Press(screen->btnMaxLine));
  peer_.QueueReply(WebServiceReply::Json(R"({"error":true,"message":"Sai mã bảo mật","data":[]})"));
  SpinToEnd();
  EXPECT_FLOAT_EQ(slot->Gold, 5000) << "the win the service refused is gone";
  EXPECT_EQ(RVSetting::Gold.Target(), 5000);
  EXPECT_EQ(MainMenu::USER_INFO->userKey, kKey);
  EXPECT_FALSE(OverlayUp());
  ASSERT_NE(UISGMessage::instance.Get(), nullptr);
  EXPECT_TRUE(UISGMessage::instance->Object().ActiveSelf());
  EXPECT_EQ(UISGMessage::instance->Info->Content(), "Sai mã bảo mật");
  EXPECT_EQ(UISGMessage::instance->Title->Content(), "Error");
}

TEST_F(SlotScreenTest, AReportWithoutAnAnswerTakesTheOverlayDownAndSaysSo) {
  Open();
  WebServiceReply late = WebServiceReply::Json(PlayerReply("42", "key-late"));
  late.fault = WebServiceReply::Fault::Hold;
  peer_.QueueReply(late);
  ASSERT_TRUE(Press(screen->btnSpin));
  ASSERT_TRUE(rt_.RunUntil([&] { return !slot->InSpin; }, 10));
  ASSERT_TRUE(rt_.PumpUntil([&] { return peer_.RequestCount() == 1; }));
  EXPECT_TRUE(screen->ReportPending());
  rt_.RunFor(4.5);
  EXPECT_TRUE(OverlayUp());
  rt_.RunFor(0.6);
  EXPECT_FALSE(OverlayUp());
  EXPECT_FALSE(screen->ReportPending());
  ASSERT_NE(UISGMessage::instance.Get(), nullptr);
  EXPECT_EQ(UISGMessage::instance->Info->Content(), SceneSlotGame::kNoAnswerText);
  // An answer that still comes brings the key the next report signs with.
  peer_.ReleaseHeld();
  ASSERT_TRUE(rt_.PumpUntil([&] { return MainMenu::USER_INFO->userKey == "key-late"; }));
  ASSERT_TRUE(rt_.PumpUntil([&] { return Idle(); }));

  // A reply that cannot be read ends the request at once: the same, without the wait.
  ASSERT_TRUE(Press(UISGMessage::instance->buttonOk));
  rt_.RunFor(0.2);
  peer_.QueueReply(WebServiceReply::Text("<html>502 Bad Gateway</html>", 502));
  ASSERT_TRUE(Press(screen->btnSpin));
  ASSERT_TRUE(rt_.RunUntil([&] { return !slot->InSpin; }, 10));
  const double ended = rt_->Clock().game_time;
  ASSERT_TRUE(rt_.PumpUntil([&] { return !screen->ReportPending(); }));
  EXPECT_LT(rt_->Clock().game_time - ended, 1);
  EXPECT_FALSE(OverlayUp());
  EXPECT_TRUE(UISGMessage::instance->Object().ActiveSelf());
  EXPECT_EQ(UISGMessage::instance->Info->Content(), SceneSlotGame::kNoAnswerText);
  EXPECT_EQ(MainMenu::USER_INFO->userKey, "key-late");

  // Closing the panel while a report waits ends it, and the overlay goes with it.
  ASSERT_TRUE(Press(UISGMessage::instance->buttonOk));
  rt_.RunFor(0.2);
  peer_.QueueReply(WebServiceReply::NeverAnswer());
  ASSERT_TRUE(Press(screen->btnSpin));
  ASSERT_TRUE(rt_.RunUntil([&] { return !slot->InSpin; }, 10));
  EXPECT_TRUE(OverlayUp());
  hub().OnCloseSlot();
  rt_.Step();
  EXPECT_FALSE(OverlayUp());
  EXPECT_FALSE(screen->ReportPending());
}

}  // namespace
}  // namespace velmora::RV
