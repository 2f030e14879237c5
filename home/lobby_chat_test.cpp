// The lobby world chat: how lines are read and shown, the send throttle, and the home
// screen's chat against a real mosquitto broker on loopback.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "home/chat_line.h"
#include "home/home_screen_test_support.h"
#include "home/menu_effect.h"
#include "platform/mqtt/mqtt_connection.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/text_list.h"
#include "platform/widgets/touch_area.h"
#include "testing/mosquitto_broker.h"

namespace velmora {
namespace {

TEST(ChatLineTest, ALineSplitsIntoIdNameAndTheWholeTextWithoutMarkup) {
  struct Case {
    std::string payload;
    std::string shown;  // "" : dropped
  };
  const Case cases[] = {
      {"Chat-7-Lan-xin chào", "Lan : xin chào"},
      {"Chat-7-Lan-a-b - c", "Lan : a-b - c"},     // the text keeps its dashes
      {"Chat-7-Lê-Anh-hi", "Lê : Anh-hi"},         // a name with "-" splits there
      {"Chat-7-Lan-", "Lan : "},
      {"Chat-7-Lan", ""},                          // fewer than four parts
      {"Chat", ""},
      {"Chat-7-[FF0000]Admin-[b]free[/b] [-]coins", "Admin : free coins"},
      {"Chat-7-x-[[b]08FF00]fake", "x : fake"},    // a tag rebuilt by stripping one goes too
      {"Chat-1001-Lan-mine", "[08FF00]Lan : mine[-]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    std::optional<std::vector<std::string>> parts = SplitChatLine(c.payload);
    ASSERT_EQ(parts.has_value(), !c.shown.empty());
    if (parts) {
      EXPECT_EQ(parts->size(), 4u);
      EXPECT_EQ(ShownChatLine(*parts, "1001"), c.shown);
    }
  }
}

// A client of the broker beside the player's: its own queue, drained by the test's pump.
struct Listener {
  Listener(const MosquittoBroker& broker, const std::string& id) : client(queue, broker.address(), broker.port()) {
    client.SetMessageHandler([this](const MqttMessage& m) {
      texts.emplace_back(m.payload.begin(), m.payload.end());
      retained.push_back(m.retained);
    });
    client.SetConnectionHandler([this](const MqttConnectionEvent& e) { connected = e.connected; });
    EXPECT_TRUE(client.Connect(id));
    client.Subscribe(MenuEffect::kTopic);
  }
  MainThreadQueue queue;
  MqttConnection client;
  bool connected = false;
  std::vector<std::string> texts;
  std::vector<bool> retained;
};

class LobbyChatTest : public home_test::HomeScreenTest {
 protected:
  LobbyChatTest() {
    bootstrap.id = "1001";  // the line's parts are split at "-"
    std::string error;
    broker = MosquittoBroker::StartOnFreePort(error);
    EXPECT_TRUE(broker) << error;
    Settings settings = CurrentSettings();
    settings.Set("mqtt.host", broker->address());
    settings.Set("mqtt.port", std::to_string(broker->port()));
    SetCurrentSettings(settings);
  }

  // Pumps the runtime and the listeners' queues until `done`.
  bool Until(const std::function<bool()>& done, std::initializer_list<Listener*> listeners = {}) {
    return rt.PumpUntil([&] {
      for (Listener* l : listeners) l->queue.Drain();
      return done();
    }, testing::kWatchdog);
  }

  MenuEffect* OpenChat() {
    MainMenu* screen = Open();
    MenuEffect* chat = screen ? screen->menuEffect.Get() : nullptr;
    EXPECT_TRUE(chat && chat->client);
    EXPECT_TRUE(Until([&] { return chat->client && chat->client->State() == MqttState::Connected; }))
        << broker->LogText();
    return chat;
  }

  void Send(MenuEffect& chat, const std::string& text) {
    chat.TimeChat = 0;
    chat.Chatinput->SetText(text);
    chat.OnSendChat();
  }

  const std::deque<std::string>& Lines(MenuEffect& chat) { return chat.TextListControl->lines(); }

  std::unique_ptr<MosquittoBroker> broker;
};

TEST_F(LobbyChatTest, OneLineEveryFiveSecondsAndAnEmptyLineStartsTheWaitToo) {
  MenuEffect* chat = OpenChat();
  ASSERT_NE(chat, nullptr);
  Listener other(*broker, "other-1");
  ASSERT_TRUE(Until([&] { return other.connected; }, {&other}));

  chat->Chatinput->SetText("");
  chat->OnSendChat();
  EXPECT_EQ(chat->TimeChat, 5);
  EXPECT_EQ(chat->FirstTCall, 1);
  rt.RunFor(2.05);
  chat->Chatinput->SetText("sớm quá");
  chat->OnSendChat();
  EXPECT_EQ(hub->messageAlert->text(), "Vui lòng đợi sau  3s");
  EXPECT_EQ(chat->TimeChat, 3);  // the wait is not restarted
  EXPECT_EQ(chat->FirstTCall, 1);
  EXPECT_EQ(chat->Chatinput->text(), "sớm quá");
  rt.RunFor(3.05);
  EXPECT_EQ(chat->TimeChat, 0);
  chat->OnSendChat();
  EXPECT_EQ(chat->Chatinput->text(), "");
  ASSERT_TRUE(Until([&] { return !other.texts.empty(); }, {&other}));
  EXPECT_EQ(other.texts, std::vector<std::string>{"Chat-1001-Lan-sớm quá"});  // the empty line sent nothing
}

TEST_F(LobbyChatTest, LinesShowOnlyAfterTheFirstSendAndEveryOneOfABurstInOrder) {
  // The broker keeps the last line; the chat receives it when it subscribes and drops it.
  {
    Listener early(*broker, "early");
    ASSERT_TRUE(Until([&] { return early.connected; }, {&early}));
    ASSERT_TRUE(early.client.Publish(MenuEffect::kTopic, std::string("Chat-9-Cũ-retained"), true));
    ASSERT_TRUE(Until([&] { return !early.texts.empty(); }, {&early}));
  }
  MenuEffect* chat = OpenChat();
  ASSERT_NE(chat, nullptr);
  // Real time for the retained line to come in (a loopback round trip).
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  rt.PumpUntil([&] { return std::chrono::steady_clock::now() >= until; });
  EXPECT_TRUE(Lines(*chat).empty());

  Send(*chat, "xin chào [b]mọi người[/b]");
  ASSERT_TRUE(Until([&] { return !Lines(*chat).empty(); }));
  EXPECT_EQ(Lines(*chat).back(), "[08FF00]Lan : xin chào mọi người[-]");  // own line, green

  // Published retained: a late subscriber gets it from the broker's store.
  Listener late(*broker, "late");
  ASSERT_TRUE(Until([&] { return !late.texts.empty(); }, {&late}));
  EXPECT_EQ(late.texts[0], "Chat-1001-Lan-xin chào [b]mọi người[/b]");
  EXPECT_TRUE(late.retained[0]);

  for (const char* text : {"Chat-5-An-một", "Chat-5-An-hai-ba", "Chat-6-Bình-bốn"}) {
    ASSERT_TRUE(late.client.Publish(MenuEffect::kTopic, std::string(text), true));
  }
  ASSERT_TRUE(Until([&] { return Lines(*chat).size() == 4; }));
  EXPECT_EQ(std::vector<std::string>(Lines(*chat).begin() + 1, Lines(*chat).end()),
            (std::vector<std::string>{"An : một", "An : hai-ba", "Bình : bốn"}));
}

TEST_F(LobbyChatTest, ABrokerThatGoesAwayLeavesTheScreenWorkingAndTheChatReconnects) {
  MenuEffect* chat = OpenChat();
  ASSERT_NE(chat, nullptr);
  Send(*chat, "trước");
  ASSERT_TRUE(Until([&] { return Lines(*chat).size() == 1; }));

  const std::string address = broker->address();
  const int port = broker->port();
  broker->Kill();
  broker.reset();
  ASSERT_TRUE(Until([&] { return chat->client->State() != MqttState::Connected; }));
  Send(*chat, "mất");  // kept while the broker is down
  rt.RunFor(1);
  EXPECT_TRUE(MainMenu::instance->AllButton[1]->GetComponent<TouchArea>()->Enabled());
  rt.RunFor(MenuEffect::kWaitSeconds);
  Send(*chat, "mất nữa");
  EXPECT_EQ(chat->Chatinput->text(), "");

  std::string error;
  broker = MosquittoBroker::Start(address, port, error);
  ASSERT_TRUE(broker) << error;
  ASSERT_TRUE(Until([&] { return chat->client->State() == MqttState::Connected; })) << broker->LogText();
  // The lines typed meanwhile go once the chat is connected again, in order.
  ASSERT_TRUE(Until([&] { return Lines(*chat).size() == 3; }));
  Send(*chat, "sau");
  ASSERT_TRUE(Until([&] { return Lines(*chat).size() == 4; }));
  EXPECT_EQ(std::vector<std::string>(Lines(*chat).begin() + 1, Lines(*chat).end()),
            (std::vector<std::string>{"[08FF00]Lan : mất[-]", "[08FF00]Lan : mất nữa[-]", "[08FF00]Lan : sau[-]"}));
}

// The link drops while the broker keeps its store (here another client takes the chat's
// id, and the broker ends the chat's connection): on resubscribing the chat gets the
// broker's retained line again.
TEST_F(LobbyChatTest, AfterADroppedLinkTheRetainedLineIsShownOnlyWhenItIsNew) {
  MenuEffect* chat = OpenChat();
  ASSERT_NE(chat, nullptr);
  Send(*chat, "trước");
  ASSERT_TRUE(Until([&] { return Lines(*chat).size() == 1; }));
  Listener other(*broker, "other-2");
  ASSERT_TRUE(Until([&] { return other.connected; }, {&other}));

  // `during` runs while the chat is cut off.
  auto drop_link = [&](const std::function<void()>& during) {
    const int connects = rt.log().Count("chat: connected");
    auto intruder = std::make_unique<Listener>(*broker, "1001");
    ASSERT_TRUE(Until([&] { return chat->client->State() != MqttState::Connected; }, {intruder.get()}));
    during();
    intruder.reset();
    ASSERT_TRUE(Until([&] { return rt.log().Count("chat: connected") > connects; }, {&other})) << broker->LogText();
    // Real time for the retained line to come in (a loopback round trip).
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    Until([&] { return std::chrono::steady_clock::now() >= until; }, {&other});
  };
  drop_link([] {});
  EXPECT_EQ(Lines(*chat).size(), 1u);  // its own line, stored by the broker, is not shown again

  drop_link([&] { ASSERT_TRUE(other.client.Publish(MenuEffect::kTopic, std::string("Chat-5-An-khi vắng"), true)); });
  ASSERT_TRUE(Until([&] { return Lines(*chat).size() == 2; }));  // missed while away: shown
  EXPECT_EQ(Lines(*chat).back(), "An : khi vắng");
  drop_link([] {});
  EXPECT_EQ(Lines(*chat).size(), 2u);

  // A live line equal to the last one is shown.
  ASSERT_TRUE(other.client.Publish(MenuEffect::kTopic, std::string("Chat-5-An-khi vắng"), true));
  ASSERT_TRUE(Until([&] { return Lines(*chat).size() == 3; }, {&other}));
}

TEST_F(LobbyChatTest, EachHomeScreenStartConnectsAnewAndTheOldConnectionIsClosed) {
  MenuEffect* chat = OpenChat();
  ASSERT_NE(chat, nullptr);
  chat->ConnectToChat();  // once per chat
  EXPECT_TRUE(Until([&] { return broker->LogText().find("as 1001") != std::string::npos; }));

  const Handle<MenuEffect> first(chat);
  MenuEffect* again = OpenChat();
  ASSERT_NE(again, nullptr);
  // A new chat, not the first one still alive (its block may be reused, so not by address).
  EXPECT_FALSE(first);
  Send(*again, "lại");
  ASSERT_TRUE(Until([&] { return Lines(*again).size() == 1; }));
  // The broker logs the old connection's end: a clean disconnect, or a close when replies
  // the client had not read yet were still in its socket as it closed (the system then
  // resets the connection, and the broker drops it before reading the disconnect).
  EXPECT_TRUE(Until([&] {
    const std::string log = broker->LogText();
    return log.find("Client 1001 disconnected") != std::string::npos ||
           log.find("Client 1001 closed its connection") != std::string::npos;
  })) << broker->LogText();
  EXPECT_EQ(broker->LogText().find("already connected"), std::string::npos) << broker->LogText();
}

TEST_F(LobbyChatTest, ABrokerNameThatDoesNotResolveIsTriedAgainWithoutHoldingTheScreen) {
  // An empty name fails at once and without a network, so the retry can be timed.
  Settings settings = CurrentSettings();
  settings.Set("mqtt.host", "");
  SetCurrentSettings(settings);
  MainMenu* screen = Open();
  ASSERT_NE(screen, nullptr);
  MenuEffect* chat = screen->menuEffect.Get();
  EXPECT_TRUE(screen->AllButton[1]->GetComponent<TouchArea>()->Enabled());
  ASSERT_TRUE(rt.PumpUntil([&] { return rt.log().Count("does not resolve") == 1; }, testing::kWatchdog));
  EXPECT_FALSE(chat->client);
  Send(*chat, "không ai nghe");  // harmless without a connection
  rt.RunFor(MenuEffect::kResolveRetrySeconds + 0.1);
  EXPECT_TRUE(rt.PumpUntil([&] { return rt.log().Count("does not resolve") == 2; }, testing::kWatchdog));

  // A name is looked up off the main thread: the screen goes on meanwhile.
  settings.Set("mqtt.host", "broker.invalid");
  SetCurrentSettings(settings);
  screen = Open();
  EXPECT_TRUE(screen->AllButton[1]->GetComponent<TouchArea>()->Enabled());
}

}  // namespace
}  // namespace velmora
