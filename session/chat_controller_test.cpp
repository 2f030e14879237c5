/*
 * Drives the chat of a table scene against a scripted peer that plays the server. Outgoing
 * messages are read with AwaitRequest; incoming ones are built by Chat and delivered by Relay, and
 * the tests then look at the log, the strip and the children of the seats' anchors. The peer does
 * not echo what the client sends, so a test that wants to see its own message must relay it by
 * hand. OpenTable has to come first, because it builds the scene that the helpers read.
 */
#include "session/chat_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "session/in_table_test_support.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using testing::kWatchdog;

// Uses literal key names instead of the program's constants, so a changed constant shows up as a
// failing test.
KeyValueObject Chat(int order, std::string id, std::string name, std::string message, bool emotion) {
  KeyValueObject chat;
  chat.PutText("IdUser", std::move(id));
  chat.PutText("NameUser", std::move(name));
  chat.PutText("Message", std::move(message));
  chat.PutInt("Order", order);
  chat.PutBool("IsChatEmotion", emotion);
  return chat;
}

// Adds bubble lookups and a relay helper to the table fixture. Bubbles are found as children of a
// seat's EmotionPlace, which is where SeatEmotion puts them, and the count covers the four seats.
class ChatTest : public testing::InTableTest {
 protected:
  // The bubble shown under the anchor of local seat `seat`, or null.
  SceneObject* Bubble(int seat) {
    SceneObject* place = table->players[seat]->EmotionPlace.Get();
    return place != nullptr && place->ChildCount() > 0 ? place->Child(0) : nullptr;
  }
  int BubbleCount() {
    int n = 0;
    for (int seat = 0; seat < 4; ++seat) n += static_cast<int>(table->players[seat]->EmotionPlace->ChildCount());
    return n;
  }
  // Relays an emotion and pumps until its log line was written.
  void Relay(const KeyValueObject& chat) {
    // The earlier count is kept because the same text may be relayed twice in a test; waiting for
    // one more entry tells the new message from the old. It works for refused emotions too, as
    // AddMessage logs before it decides anything.
    size_t before = rt.log().Count(chat.GetText("Message"));
    Send("PlayerChatting", chat, [&] { return rt.log().Count(chat.GetText("Message")) > before; });
  }
};

TEST_F(ChatTest, LinesAreSentCleanAndComeBackColouredByTheirSender) {
  OpenTable(/*myOrder=*/2);
  ASSERT_NE(chat, nullptr);

  // Nothing is sent for this line, so the first request awaited below is the one with the real
  // text.
  chatInput->SetText("[ff0000][b][-][/b]");
  chat->ChatGame();
  EXPECT_EQ(hub->messageAlert->text(), "Nhap doan chat") << "a line of only mark-up is empty";
  chatInput->SetText("[00ff00]xin chào[-]");
  chat->ChatGame();
  std::optional<PeerMessage> sent = peer.AwaitRequest("PlayerChatting", kWatchdog);
  ASSERT_TRUE(sent);
  // ElementsAre also fixes the order of the fields, so moving a Put call in SendChat would fail
  // here.
  EXPECT_THAT(sent->ParamKeysAndTypes(),
              ElementsAre(Pair("Order", ValueType::Int), Pair("IsChatEmotion", ValueType::Bool),
                          Pair("NameUser", ValueType::Text), Pair("IdUser", ValueType::Text),
                          Pair("Message", ValueType::Text)));
  EXPECT_EQ(sent->Params()->GetInt("Order"), 2);
  EXPECT_FALSE(sent->Params()->GetBool("IsChatEmotion"));
  EXPECT_EQ(sent->Params()->GetText("Message"), "xin chào");
  EXPECT_EQ(sent->Params()->GetText("IdUser"), "u-1001");
  EXPECT_EQ(chatInput->text(), "");

  Relay(Chat(2, "u-1001", "Lan", "xin chào", false));
  Relay(Chat(0, "u-7", "[ff0000]Bo[-]", "hi [b]all[/b]", false));
  // The first line has the player's own id and is green, the second comes from another id and gets
  // the peers' colour.
  EXPECT_THAT(chatLog->lines(), ElementsAre("[00FF76FF]Lan : xin chào[-]", "[FF4500FF]Bo : hi all[-]"))
      << "received names and texts lose their mark-up";
  EXPECT_EQ(chatStripLabel->text(), "Bo : hi all");
  EXPECT_TRUE(chatStrip->RunsForward());
}

TEST_F(ChatTest, MarkupHiddenInsideMarkupIsStrippedBothWays) {
  OpenTable(/*myOrder=*/2);
  ASSERT_NE(chat, nullptr);

  // Removing one tag joins the halves around it into another: both must go.
  chatInput->SetText("[0[-]0ff00]xin[[b]-] chào");
  // Taking "[-]" out of "[0[-]0ff00]" leaves "[00ff00]", and taking "[b]" out of "[[b]-]" leaves
  // "[-]", so a single pass would send live mark-up.
  chat->ChatGame();
  std::optional<PeerMessage> sent = peer.AwaitRequest("PlayerChatting", kWatchdog);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->Params()->GetText("Message"), "xin chào");
  chatInput->SetText("[[b]b[/b]][0[-]0ff00][-[-]][/[b]b]");
  chat->ChatGame();
  EXPECT_EQ(hub->messageAlert->text(), "Nhap doan chat") << "nested mark-up alone is an empty line";

  // With its inner tag removed the name would begin with "[00FF76FF]", the colour of the player's
  // own lines, and the message would open a colour of its own.
  Relay(Chat(0, "u-7", "[0[-]0FF76FF]Admin", "[F[-]F0000FF]hi[[b]-]", false));
  EXPECT_THAT(chatLog->lines(), ElementsAre("[FF4500FF]Admin : hi[-]"))
      << "a peer's line keeps the peers' colour, whatever its name hides";
  EXPECT_EQ(chatStripLabel->text(), "Admin : hi");
}

TEST_F(ChatTest, TheStripStaysUpFourSecondsAfterTheLatestLine) {
  OpenTable();
  Relay(Chat(1, "u-7", "Bo", "one", false));
  rt.RunFor(3);
  EXPECT_TRUE(chatStrip->RunsForward());
  Relay(Chat(1, "u-7", "Bo", "two", false));
  // This is about 6.9 s after the first line and 3.9 s after the second, so a timer left over from
  // the first would already have hidden the strip. The next 0.2 s pass the second line's limit.
  rt.RunFor(3.9);
  EXPECT_TRUE(chatStrip->RunsForward()) << "the second line restarted the 4 s";
  rt.RunFor(0.2);
  EXPECT_FALSE(chatStrip->RunsForward()) << "4 s after the second line the strip goes";
}

TEST_F(ChatTest, EmotionsShowAtTheSendersSeatOneBubbleAtATime) {
  OpenTable(/*myOrder=*/2);
  // Sender order 0 with own order 2 on four seats: local seat 2.
  Relay(Chat(0, "u-7", "Bo", "31", true));
  ASSERT_NE(Bubble(2), nullptr);
  EXPECT_EQ(Bubble(2)->GetComponent<Label>()->text(), "Ta là Thần bài đây!");
  EXPECT_FALSE(chat->CanCreateEmotion);
  EXPECT_EQ(Bubble(2)->LocalScale().x, 0.f) << "it grows from nothing";
  // Slightly more than the 1 s flight, so both tweens have reached their end values.
  rt.RunFor(1.05);
  EXPECT_EQ(Bubble(2)->LocalPosition(), Vec3{}) << "it flew in from the avatar to the anchor";
  EXPECT_EQ(Bubble(2)->LocalScale(), Vec3::One());

  // Another emotion within the 4 s is dropped, and sending is refused meanwhile.
  Relay(Chat(3, "u-9", "Chi", "5", true));
  EXPECT_EQ(BubbleCount(), 1);
  // The gate is closed, so nothing leaves the client. That shows only later, when the next request
  // awaited is the 30 and not this 7.
  chat->ChatEmo(7);
  // With the 1.05 s already run this makes about 4.15 s, just past the bubble's 4 s.
  rt.RunFor(3.1);
  EXPECT_EQ(BubbleCount(), 0) << "the bubble goes after 4 s";
  EXPECT_TRUE(chat->CanCreateEmotion);

  // The own emotion shows at the own seat.
  chat->ChatEmo(30);
  std::optional<PeerMessage> sent = peer.AwaitRequest("PlayerChatting", kWatchdog);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->Params()->GetText("Message"), "30") << "the refused 7 was never sent";
  EXPECT_TRUE(sent->Params()->GetBool("IsChatEmotion"));
  Relay(Chat(2, "u-1001", "Lan", "30", true));
  // Order 2 is the own order here, so the bubble belongs to local seat 0.
  ASSERT_NE(Bubble(0), nullptr);
  EXPECT_NE(Bubble(0)->GetComponent<TextureView>()->texture(), nullptr) << "EmotionChat/30";
}

TEST_F(ChatTest, EmotionIdsAreReadStrictlyAndBadOnesLeaveTheGateOpen) {
  struct Case {
    const char* message;
    std::optional<int> id;
  };
  // Both ends of the picture and phrase ranges, the first id beyond them, and texts that a lenient
  // parser might accept, such as "5x" or "+5". The last one has digits only but does not fit in 32
  // bits.
  const Case cases[] = {{"0", 0},       {"30", 30},         {"31", 31},       {"39", 39},      {"40", {}},
                        {"-1", {}},     {"abc", {}},        {"", {}},         {" 5", {}},      {"+5", {}},
                        {"5x", {}},     {"../../etc", {}},  {"99999999999", {}}};
  for (const Case& c : cases) EXPECT_EQ(ChatController::EmotionId(c.message), c.id) << '"' << c.message << '"';

  OpenTable(/*myOrder=*/0);
  for (const char* bad : {"40", "abc", "-3"}) {
    Relay(Chat(1, "u-7", "Bo", bad, true));
    EXPECT_EQ(BubbleCount(), 0) << bad;
    EXPECT_TRUE(chat->CanCreateEmotion) << bad;
  }
  // A good id straight after the bad ones, without any waiting, proves that none of them had
  // closed the gate.
  Relay(Chat(1, "u-7", "Bo", "39", true));
  ASSERT_NE(Bubble(1), nullptr);
  EXPECT_EQ(Bubble(1)->GetComponent<Label>()->text(), "Úp bài cho rồi đánh gì nữa!");
}

TEST_F(ChatTest, ASenderWithoutASeatShowsNoBubble) {
  OpenTable(/*myOrder=*/1);
  KeyValueObject no_order = Chat(0, "u-7", "Bo", "3", true);
  // Replaces the integer order with a text, which the type test in OnExtensionResponse refuses
  // although it reads as a number.
  no_order.PutText("Order", "0");
  // Orders 4 and -1 lie just outside the 0..3 of a four-seat table.
  for (const KeyValueObject& chat_message : {Chat(4, "u-7", "Bo", "3", true), Chat(-1, "u-7", "Bo", "3", true), no_order}) {
    Relay(chat_message);
  }
  MainMenu::MAXPLAYER = 0;  // a table that never wrote its seat count
  Relay(Chat(0, "u-7", "Bo", "4", true));
  MainMenu::MAXPLAYER = 5;  // a seat the table's list does not have
  // With own order 1 and five seats, order 0 maps to local seat 4, while the table's list ends at
  // 3. The bounds test in MultiGameChat has to catch this one.
  Relay(Chat(0, "u-7", "Bo", "4", true));
  EXPECT_EQ(BubbleCount(), 0);
  EXPECT_TRUE(chat->CanCreateEmotion);

  // A kind without bubbles only logs.
  MainMenu::MAXPLAYER = 4;
  // Kind 10 is not in KindHasBubbles, so the same sender and a valid seat still give no bubble.
  MainMenu::GAMEKIND = 10;
  Relay(Chat(0, "u-7", "Bo", "6", true));
  EXPECT_EQ(BubbleCount(), 0);
}

TEST_F(ChatTest, ButtonsSendTheirEmotionAndTheBuzz) {
  // Set before OpenTable so that the button is part of the scene when it opens.
  extra = [](Runtime& runtime, SceneObject& root) {
    runtime.CreateObject("Emo12", &root)->AddComponent<EmotionData>()->IndexEmotion = 12;
  };
  OpenTable();
  // Calls by method name, as a scene button does, so the entries in the Methods tables are tested
  // along with the methods.
  rt->SendMessage(rt->FindObject("Emo12"), "OnEmotion");
  std::optional<PeerMessage> emo = peer.AwaitRequest("PlayerChatting", kWatchdog);
  ASSERT_TRUE(emo);
  EXPECT_EQ(emo->Params()->GetText("Message"), "12");
  rt->SendMessage(rt->FindObject("Chat"), "OnClickBuzz");
  std::optional<PeerMessage> buzz = peer.AwaitRequest("PlayerBuzz", kWatchdog);
  ASSERT_TRUE(buzz);
  EXPECT_TRUE(buzz->ParamKeysAndTypes().empty());
}

TEST_F(ChatTest, PanelsSlideInAndOut) {
  SceneObject* panel = nullptr;
  SceneObject* backdrop = nullptr;
  extra = [&](Runtime& runtime, SceneObject& root) {
    panel = runtime.CreateObject("PanelChat", &root);
    backdrop = runtime.CreateObject("BG_Chat", &root, false);
  };
  OpenTable();
  chat->PanelChat = panel;
  chat->BG_Chat = backdrop;
  // An odd starting place with y 5 shows that opening resets the panel first: it ends at y 0,
  // which a slide along x alone would not bring about.
  panel->SetLocalPosition({12, 5, 0});
  chat->onClickChat();
  EXPECT_TRUE(chat->isChatOpen);
  EXPECT_TRUE(backdrop->ActiveSelf());
  // Past the 0.75 s slide, so the panel is at rest when its position is compared.
  rt.RunFor(0.8);
  EXPECT_EQ(panel->LocalPosition(), (Vec3{-640, 0, 0}));
  chat->onClickChat();
  EXPECT_FALSE(backdrop->ActiveSelf());
  rt.RunFor(0.8);
  EXPECT_EQ(panel->LocalPosition(), (Vec3{0, 0, 0}));
}

TEST_F(ChatTest, TheControllerListensOnlyWhenASharedClientExists) {
  // No session: the table scene opens without a client and the chat adds no listener.
  GameServerConnection::SetPersistentData(std::make_shared<KeyValueObject>());
  // Loads the scene directly instead of through OpenTable, so no client exists when the controller
  // starts. It must still set `instance` and must not create a client by asking for one.
  rt->LoadScene("PHOM");
  rt.Step(2);
  ASSERT_NE(ChatController::instance.Get(), nullptr);
  EXPECT_FALSE(GameServerConnection::IsInitialized());
}

}  // namespace
}  // namespace velmora
