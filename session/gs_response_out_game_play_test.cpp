/*
 * Checks the chip split and the stake limits as plain functions, and the pile and popups inside a
 * running test runtime. The popup tests share a fixture that builds the widgets by hand; they open
 * a table, pass messages to the show methods, read the widgets, and wait for the requests that
 * reach the peer. Timed behaviour is checked by running the runtime to just before a limit and
 * then just past it.
 */
#include "session/gs_response_out_game_play.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/canvas/button.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/sprite.h"
#include "session/in_table_test_support.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using testing::kWatchdog;

TEST(ChipPile, AmountsBecomeStacksOfTheirThousandsDigits) {
  using Stacks = std::vector<std::pair<int, int>>;
  struct Case {
    int64_t money;
    Stacks stacks;
  };
  // Covers amounts with no stack at all (0 and 999), a dropped remainder together with a skipped
  // zero digit (305,999), three zero digits below the last kind (1,000,000), and a last stack that
  // holds more than 9 chips (12,345,000).
  const Case cases[] = {
      {0, {}},
      {999, {}},
      {1'000, {{0, 1}}},
      {352'000, {{0, 2}, {1, 5}, {2, 3}}},
      {305'999, {{0, 5}, {2, 3}}},
      {1'000'000, {{3, 1}}},
      {12'345'000, {{0, 5}, {1, 4}, {2, 3}, {3, 12}}},
  };
  for (const Case& c : cases) EXPECT_EQ(BoxTo::Stacks(c.money, 4), c.stacks) << c.money;
  // With two kinds the loop runs once: 45 leaves 5 chips of kind 0, and the remaining 4 go to kind
  // 1.
  EXPECT_EQ(BoxTo::Stacks(45'000, 2), (Stacks{{0, 5}, {1, 4}})) << "two kinds: digits above the first in one stack";
}

TEST(ChipPile, APileBuildsItsStacksMovesAndGoes) {
  testing::TestRuntime rt;
  SceneObject* pileObject = rt->CreateObject("Pile");
  // Starts away from 0, 0, so that the slide shows as a falling x.
  pileObject->SetPosition({50, 60, 3});
  auto* pile = pileObject->AddComponent<BoxTo>();
  std::vector<SpriteAsset> chips = {{"", "Chips", "c0"}, {"", "Chips", "c1"}, {"", "Chips", "c2"}, {"", "Chips", "c3"}};
  // The chip template carries a Sprite because SetMoneyTo sets the atlas and name on that
  // component.
  auto chip = std::make_shared<TemplateAsset>(TemplateAsset{"Chip", "Chip", true, [](SceneObject& o) { o.AddComponent<Sprite>(); }});
  // The chip template and sprite list are put in place while the stack is being instantiated,
  // before AddMoneyTo calls SetMoneyTo on it. Set any later, they would miss the call that creates
  // the chips.
  pile->pfMoneyTo = std::make_shared<TemplateAsset>(TemplateAsset{"Stack", "Stack", true, [chip, chips](SceneObject& o) {
    auto* stack = o.AddComponent<MoneyTo>();
    stack->pfChip = chip;
    stack->listImgChip = chips;
  }});
  // Leaves one stack behind for the next call to replace. 2,031,000 then gives 1 chip of kind 0, 3
  // of kind 1, nothing for the zero digit and 2 of kind 3, hence three stacks.
  pile->AddMoneyTo(1'000);
  pile->CreateBoxTo(2'031'000);
  rt.Step();
  ASSERT_EQ(pile->listMoneyTo.size(), 3u) << "the earlier stacks were removed";
  EXPECT_EQ(pile->listMoneyTo[0]->type, 0);
  EXPECT_EQ(pile->listMoneyTo[0]->Object().ChildCount(), 1u);
  EXPECT_EQ(pile->listMoneyTo[1]->number, 3);
  EXPECT_EQ(pile->listMoneyTo[2]->type, 3);
  EXPECT_EQ(pile->listMoneyTo[2]->number, 2);
  EXPECT_EQ(pile->listMoneyTo[2]->Object().Child(0)->GetComponent<Sprite>()->sprite_name(), "c3");
  // The handle can tell whether the object still exists, which the raw pointer cannot.
  Handle<SceneObject> gone(pileObject);
  // 0.9 s stays inside the one-second slide, and the further 0.2 s passes its end.
  rt.RunFor(0.9);
  ASSERT_TRUE(gone);
  EXPECT_LT(gone->Position().x, 50.f);
  rt.RunFor(0.2);
  EXPECT_FALSE(gone) << "the pile goes after 1 s";
}

TEST(SparePopups, StakeLimitsByRoomType) {
  // Each row is room type, typed stake, kept stake. Types 0 and 1 are tried below and above their
  // limits, type 0 also between them, and type 7, which has no limits, keeps the stake as typed.
  const std::tuple<int, int64_t, int64_t> cases[] = {
      {0, 500, 1'000},         {0, 50'000, 50'000},        {0, 200'000, 100'000},
      {1, 5'000, 100'000},     {1, 2'000'000, 1'000'000},  {2, 10, 1'000'000},
      {2, 200'000'000'000, 100'000'000'000}, {7, 5, 5},
  };
  for (const auto& [type, typed, kept] : cases) {
    EXPECT_EQ(GSResponseOutGamePlay::ClampStake(typed, type), kept) << type << " " << typed;
  }
}

// Builds the popups in the `extra` hook, which also sets `popups`, so each test calls OpenTable()
// before it touches them. Popups that a test opens are created inactive, so finding one active
// shows that the code under test opened it.
class SparePopupTest : public testing::InTableTest {
 protected:
  SparePopupTest() {
    extra = [this](Runtime& runtime, SceneObject& root) {
      SceneObject* object = runtime.CreateObject("OutGamePopups", &root);
      auto* p = object->AddComponent<GSResponseOutGamePlay>();
      auto text = [&](SceneObject* parent, const char* name) {
        return runtime.CreateObject(name, parent)->AddComponent<canvas::Text>();
      };
      SceneObject* gift = runtime.CreateObject("Gift", object, false);
      p->boxRecieveMoney = {gift, text(gift, "Money"), text(gift, "Message"),
                            runtime.CreateObject("Close", gift)->AddComponent<canvas::Button>()};
      SceneObject* invite = runtime.CreateObject("Invite", object, false);
      p->boxInvite = {invite, text(invite, "Name"), text(invite, "Room"), text(invite, "Money"), text(invite, "Time"),
                      runtime.CreateObject("Accept", invite)->AddComponent<canvas::Button>(),
                      runtime.CreateObject("Close", invite)->AddComponent<canvas::Button>()};
      // The settings popups start under the root and not under the component's object, so a test
      // can see ShowSettingRoom move them.
      SceneObject* simple = runtime.CreateObject("SettingSimple", &root, false);
      p->settingSimple.popup = simple;
      p->settingSimple.inputMoney = runtime.CreateObject("Money", simple)->AddComponent<InputField>();
      p->settingSimple.inputPass = runtime.CreateObject("Pass", simple)->AddComponent<InputField>();
      p->settingSimple.txtPassPlaceholder = text(simple, "Placeholder");
      // Four buttons stand for 2 to 5 players; the three below stand for 10, 15 and 30 seconds.
      for (int i = 0; i < 4; ++i) {
        p->settingSimple.maxPlayerButtons.emplace_back(
            runtime.CreateObject("Max" + std::to_string(i), simple)->AddComponent<canvas::Image>());
      }
      for (int i = 0; i < 3; ++i) {
        p->settingSimple.timeButtons.emplace_back(
            runtime.CreateObject("Time" + std::to_string(i), simple)->AddComponent<canvas::Image>());
      }
      // Only the popup object is set here. Showing it therefore also runs ShowSettingRoom with
      // empty widget handles and no buttons.
      p->settingMauBinh.popup = runtime.CreateObject("SettingMauBinh", &root, false);
      // The short sprite names let a test read the button marks as a list of "on" and "off".
      p->spriteHighlighted = SpriteAsset{"", "Ui", "on"};
      p->spriteDisabled = SpriteAsset{"", "Ui", "off"};
      popups = p;
    };
  }
  // A handle, so a test can check that the component is gone.
  Handle<GSResponseOutGamePlay> popups;
};

TEST_F(SparePopupTest, TheMoneyNoticeSaysWhoGaveAndRefreshesTheOwnSeat) {
  OpenTable();
  KeyValueObject received;
  received.PutBool("Order", true);
  received.PutLong("Money", 25000);
  received.PutText("NameUser", "Bo");
  // Selects the branch that takes the table from the shared instance; the test table records each
  // refresh in `infoRequests`.
  Scenes::CURRENTSCENE = "GameTLMN";
  popups->GetResponseRecieveMoney(received);
  EXPECT_TRUE(popups->boxRecieveMoney.popup->ActiveSelf());
  EXPECT_EQ(popups->boxRecieveMoney.txtMoney->Content(), "25.000");
  EXPECT_EQ(popups->boxRecieveMoney.txtMessage->Content(), "Bạn nhận được 25.000 TCOIN từ \"Bo\".");
  EXPECT_THAT(table->infoRequests, ElementsAre("u-1001"));

  KeyValueObject sent;
  sent.PutBool("Order", false);
  sent.PutLong("Money", 1000);
  sent.PutText("OrderPlayer", "Chi");
  // This scene matches neither branch, so the count stays at the one refresh from the first
  // notice.
  Scenes::CURRENTSCENE = "GameXiPe";
  popups->GetResponseRecieveMoney(sent);
  EXPECT_EQ(popups->boxRecieveMoney.txtMoney->Content(), "-1.000");
  EXPECT_EQ(popups->boxRecieveMoney.txtMessage->Content(), "Tặng TCOIN thành công. \"Chi\" sẽ nhận được 1.000 TCOIN.");
  EXPECT_EQ(table->infoRequests.size(), 1u) << "no refresh at a XiPe table";
  popups->boxRecieveMoney.btnClose->Trigger();
  EXPECT_FALSE(popups->boxRecieveMoney.popup->ActiveSelf());
}

TEST_F(SparePopupTest, TheInvitationBoxCountsDownFifteenSecondsOrJoins) {
  OpenTable();
  KeyValueObject invite;
  invite.PutText("NameUser", "Bo");
  invite.PutInt("GameKind", 4);
  invite.PutInt("RoomType", 1);
  invite.PutInt("IdRoom", 2);
  invite.PutLong("Money", 5000);
  popups->GetRequestInviteJoinRoom(invite);
  EXPECT_TRUE(popups->boxInvite.popup->ActiveSelf());
  // Kind and room type appear as words, and room id 2 appears as table 3.
  EXPECT_EQ(popups->boxInvite.txtRoom->Content(), "Phỏm-Đại Gia-Bàn 3");
  EXPECT_EQ(popups->boxInvite.txtMoney->Content(), "5.000");
  // Calls at 1, 2 and 3 seconds take 15 down to 12. The extra 0.05 s keeps the check clear of the
  // moment of the third call.
  rt.RunFor(3.05);
  EXPECT_EQ(popups->boxInvite.txtTime->Content(), "12s");
  popups->boxInvite.btnAccept->Trigger();
  std::optional<PeerMessage> join = peer.AwaitRequest("PlayerJoinRoom", kWatchdog);
  ASSERT_TRUE(join);
  // The invitation held no user id, so this value was added on accepting, while the room id is the
  // one from the invitation.
  EXPECT_EQ(join->Params()->GetText("IdUser"), "u-1001");
  EXPECT_EQ(join->Params()->GetInt("IdRoom"), 2);
  rt.Step();
  EXPECT_FALSE(popups) << "accepting closes the popups";
}

TEST_F(SparePopupTest, TheCountdownEndsThePopupsAfterFifteenSeconds) {
  OpenTable();
  // An empty message is enough, since the countdown does not depend on what the invitation says.
  popups->GetRequestInviteJoinRoom(KeyValueObject());
  // Fourteen calls have run by now and leave 1 second; the fifteenth falls inside the next 0.6 s.
  rt.RunFor(14.5);
  EXPECT_TRUE(popups);
  rt.RunFor(0.6);
  EXPECT_FALSE(popups);
}

TEST_F(SparePopupTest, SettingsPopupsShowTheRoomAndSendTheChange) {
  OpenTable();
  KeyValueObject room;
  room.PutLong("Money", 5000);
  room.PutText("Password", "");
  room.PutBool("ChiAt", false);
  // A maximum of 3 players belongs to button 1 (1 + 2), and 15 seconds is the second of the three
  // times, so both lists below expect their second button on.
  room.PutInt("MaxMember", 3);
  room.PutInt("Time", 15);
  room.PutBool("IsGetRoomSetting", true);
  GSResponseOutGamePlay::SettingPopup& simple = popups->settingSimple;
  popups->ShowSettingRoom(4, room);
  EXPECT_TRUE(simple.popup->ActiveSelf());
  EXPECT_EQ(simple.popup->Parent(), &popups->Object());
  EXPECT_EQ(simple.txtPassPlaceholder->Content(), "(Chưa có)");
  std::vector<std::string> marks;
  for (const auto& b : simple.maxPlayerButtons) marks.push_back(b->SpriteName());
  EXPECT_THAT(marks, ElementsAre("off", "on", "off", "off"));
  marks.clear();
  for (const auto& b : simple.timeButtons) marks.push_back(b->SpriteName());
  EXPECT_THAT(marks, ElementsAre("off", "on", "off"));

  popups->ShowSettingRoom(3, room);
  EXPECT_TRUE(popups->settingMauBinh.popup->ActiveSelf()) << "kind 3 uses the Mậu Binh-style popup";
  // Kind 9 falls back to the simple popup, which is still active from the first call, so the false
  // flag has something to hide. The call also makes that popup the current one again, which the
  // input steps below rely on.
  room.PutBool("IsGetRoomSetting", false);
  popups->ShowSettingRoom(9, room);
  EXPECT_FALSE(simple.popup->ActiveSelf()) << "shown only for the settings answer";

  // The text is read as 200,000 and cut to the upper limit of room type 0. The rejected text after
  // it must bring back this clamped stake, not the room's original 5,000.
  simple.inputMoney->SetText("200.000");
  popups->OnFinishInputFieldMoney();
  EXPECT_EQ(simple.inputMoney->text(), "100.000") << "room type 0 caps the stake";
  simple.inputMoney->SetText("lots");
  popups->OnFinishInputFieldMoney();
  EXPECT_EQ(simple.inputMoney->text(), "100.000") << "a text that is not a number keeps the stake";
  // Both choices differ from the room's 3 players and 15 seconds, so the values sent below can
  // only come from these calls.
  popups->OnClickSelectMaxPlayer(2);
  popups->OnClickSelectTime(30);
  simple.inputPass->SetText("pw");
  popups->OnClickSettingRoom();
  popups->OnClickChangeSettingRoomDone();
  std::optional<PeerMessage> ask = peer.AwaitRequest("SettingRoom", kWatchdog);
  ASSERT_TRUE(ask);
  EXPECT_THAT(ask->ParamKeysAndTypes(), ElementsAre(Pair("IsGetRoomSetting", ValueType::Bool)));
  EXPECT_TRUE(ask->Params()->GetBool("IsGetRoomSetting"));
  // Both requests use the same command, so the extra argument 1 picks the later one.
  std::optional<PeerMessage> change = peer.AwaitRequest("SettingRoom", kWatchdog, 1);
  ASSERT_TRUE(change);
  // Fixes the order of the keys as well as their types: the stake travels as a Long, the time and
  // player count as Ints.
  EXPECT_THAT(change->ParamKeysAndTypes(),
              ElementsAre(Pair("IsGetRoomSetting", ValueType::Bool), Pair("Time", ValueType::Int),
                          Pair("MaxMember", ValueType::Int), Pair("Money", ValueType::Long), Pair("ChiAt", ValueType::Bool),
                          Pair("Password", ValueType::Text)));
  EXPECT_EQ(change->Params()->GetLong("Money"), 100000);
  EXPECT_EQ(change->Params()->GetInt("MaxMember"), 2);
  EXPECT_EQ(change->Params()->GetInt("Time"), 30);
  EXPECT_EQ(change->Params()->GetText("Password"), "pw");
}

}  // namespace
}  // namespace velmora
