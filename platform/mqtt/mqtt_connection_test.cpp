/*
 * Runs the MQTT client end to end on the test's own thread, which plays the main thread, with a
 * local broker wherever a case needs one. A Peer pairs one client with a private queue and records
 * what its handlers get, so nothing shows up in those records until the test drains that queue.
 * The network side moves on another thread, so tests wait by polling: DrainUntil delivers while it
 * waits, WaitForPending leaves everything queued so the moment before delivery can be inspected.
 * ConnectSubscribed is the usual start and leaves one probe message in the record, which later
 * counts and indexes include.
 */
#include "platform/mqtt/mqtt_connection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "testing/mosquitto_broker.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

// Upper bound for a single wait, not an expected duration: the polling loops return as soon as
// their condition holds, so raising it slows only failing runs.
constexpr auto kWatchdog = 10s;
const std::string kTopic = "velmora";

// Built from the payload's full range, so zero bytes inside a message survive the comparison.
std::string Text(const MqttMessage& message) {
  return std::string(message.payload.begin(), message.payload.end());
}

// A client with its own main-thread queue, recording what its handlers get. Handlers must
// run on the test's thread and only inside Drain.
struct Peer {
  explicit Peer(const MosquittoBroker& broker) : client(queue, broker.address(), broker.port()) { Record(); }
  // On the default port.
  explicit Peer(const std::string& host) : client(queue, host) { Record(); }

  // The handlers keep this Peer's address. That holds because the client member can be neither
  // copied nor moved, which makes Peer fixed in place as well.
  void Record() {
    client.SetMessageHandler([this](const MqttMessage& message) {
      EXPECT_TRUE(draining) << "message handed over outside Drain";
      EXPECT_EQ(std::this_thread::get_id(), main_thread);
      messages.push_back(message);
    });
    client.SetConnectionHandler([this](const MqttConnectionEvent& event) {
      EXPECT_TRUE(draining) << "connection event handed over outside Drain";
      EXPECT_EQ(std::this_thread::get_id(), main_thread);
      events.push_back(event);
    });
  }

  // The flag is up only around the queue's own drain, which is how the handlers detect a delivery
  // made at another moment.
  void Drain() {
    draining = true;
    queue.Drain();
    draining = false;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const MqttMessage& message : messages) texts.push_back(Text(message));
    return texts;
  }

  // Looks through everything received so far and ignores topic and retained flag, so a text that a
  // test waits for must not have been sent earlier in that test.
  bool Received(const std::string& text) const {
    for (const MqttMessage& message : messages) {
      if (Text(message) == text) return true;
    }
    return false;
  }

  // Declared before the client, so it is built first and destroyed last: the client keeps a
  // reference to it.
  MainThreadQueue queue;
  MqttConnection client;
  // Taken at construction, so a Peer must be created on the thread that later drains it.
  std::thread::id main_thread = std::this_thread::get_id();
  bool draining = false;
  std::vector<MqttMessage> messages;
  std::vector<MqttConnectionEvent> events;
};

// The watchdog: drains the peers' queues until `done` holds or the deadline passes.
bool DrainUntil(std::initializer_list<Peer*> peers, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
  while (std::chrono::steady_clock::now() < deadline) {
    // Drains before asking, so `done` sees what this round delivered. Peers left out of the list
    // keep their deliveries queued.
    for (Peer* peer : peers) peer->Drain();
    if (done()) return true;
    std::this_thread::sleep_for(2ms);
  }
  return false;
}

// Polls without draining until something waits in the queue.
bool WaitForPending(const MainThreadQueue& queue) {
  const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
  // Anything queued ends the wait, a connection event as much as a message, so callers first drain
  // what they are not interested in.
  while (queue.PendingCount() == 0) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// Connects and subscribes to `kTopic`, then publishes a probe to itself: once the probe
// comes back the subscription is certainly in place at the broker.
void ConnectSubscribed(Peer& peer, const std::string& id) {
  ASSERT_TRUE(peer.client.Connect(id));
  // Subscribing before the broker has answered is deliberate: it relies on the client keeping the
  // filter until the connection is up. The probe below cannot go this early, because a publish
  // before Connected is dropped.
  ASSERT_TRUE(peer.client.Subscribe(kTopic));
  ASSERT_TRUE(DrainUntil({&peer}, [&] { return peer.client.State() == MqttState::Connected; }));
  // The id keeps probes apart when several peers share the topic, so a peer cannot mistake
  // another's probe for its own.
  const std::string probe = "probe-" + id;
  ASSERT_TRUE(peer.client.Publish(kTopic, probe, false));
  ASSERT_TRUE(DrainUntil({&peer}, [&] { return peer.Received(probe); }));
}

std::unique_ptr<MosquittoBroker> StartBroker() {
  std::string error;
  auto broker = MosquittoBroker::StartOnFreePort(error);
  // A fatal assertion needs a function returning void, so this one only records the failure and
  // callers check the pointer again before using it.
  EXPECT_TRUE(broker) << error;
  return broker;
}

TEST(MqttConnectionTest, RoundTripBetweenTwoClientsArrivesOnlyThroughDrain) {
  auto broker = StartBroker();
  ASSERT_TRUE(broker);
  Peer alice(*broker), bob(*broker);
  ConnectSubscribed(alice, "alice");
  ASSERT_TRUE(bob.client.Connect("bob"));
  ASSERT_TRUE(DrainUntil({&bob}, [&] { return bob.client.State() == MqttState::Connected; }));
  ASSERT_EQ(alice.events.size(), 1u);
  EXPECT_TRUE(alice.events[0].connected);

  // The length is given because the literal holds a zero byte: 21 bytes up to "chào", where à
  // takes two in UTF-8, then the zero and the exclamation mark make 23.
  const std::string chat("Chat-42-Lan-xin chào\0!", 23);
  ASSERT_TRUE(bob.client.Publish(kTopic, chat, false));

  ASSERT_TRUE(WaitForPending(alice.queue)) << broker->LogText();
  EXPECT_FALSE(alice.Received(chat)) << "delivered before Drain";
  alice.Drain();
  // The probe is message 0, so the chat text is message 1.
  ASSERT_EQ(alice.messages.size(), 2u);
  EXPECT_EQ(alice.messages[1].topic, kTopic);
  EXPECT_EQ(Text(alice.messages[1]), chat);
  EXPECT_FALSE(alice.messages[1].retained);
  EXPECT_TRUE(bob.messages.empty()) << "bob never subscribed";
}

TEST(MqttConnectionTest, APublishJustBeforeClosingStillArrives) {
  auto broker = StartBroker();
  ASSERT_TRUE(broker);
  Peer alice(*broker);
  ConnectSubscribed(alice, "alice");
  // Disconnecting and destroying must both finish a publish in flight, so each gets a round with
  // its own text; otherwise the first round's message would satisfy the second wait.
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "disconnected");
    auto bob = std::make_unique<Peer>(*broker);
    ASSERT_TRUE(bob->client.Connect("bob"));
    ASSERT_TRUE(DrainUntil({bob.get()}, [&] { return bob->client.State() == MqttState::Connected; }));
    const std::string last = destroy ? "bye before destroy" : "bye before disconnect";
    // Success here means only that the client accepted the message. Closing follows at once, while
    // the QoS 2 exchange may still be under way.
    ASSERT_TRUE(bob->client.Publish(kTopic, last, false));
    if (destroy) {
      bob.reset();
    } else {
      bob->client.Disconnect();
    }
    EXPECT_TRUE(DrainUntil({&alice}, [&] { return alice.Received(last); })) << broker->LogText();
  }
}

TEST(MqttConnectionTest, RetainedMessageReachesLateSubscriber) {
  auto broker = StartBroker();
  ASSERT_TRUE(broker);
  Peer writer(*broker);
  ConnectSubscribed(writer, "writer");
  ASSERT_TRUE(writer.client.Publish(kTopic, "Chat-1-An-hello", true));
  // Its own copy coming back means the broker has stored the retained message.
  ASSERT_TRUE(DrainUntil({&writer}, [&] { return writer.Received("Chat-1-An-hello"); }));
  // The broker marks a message as retained when it sends it from its store to a new subscription.
  // A subscriber already in place gets the live copy with the flag clear, even though it was
  // published with retain.
  EXPECT_FALSE(writer.messages.back().retained);

  Peer late(*broker);
  ASSERT_TRUE(late.client.Connect("late"));
  ASSERT_TRUE(late.client.Subscribe(kTopic));
  ASSERT_TRUE(DrainUntil({&late}, [&] { return !late.messages.empty(); }));
  EXPECT_EQ(late.Texts(), std::vector<std::string>{"Chat-1-An-hello"});
  EXPECT_TRUE(late.messages[0].retained);
}

TEST(MqttConnectionTest, MessagePendingForDestroyedClientIsDropped) {
  auto broker = StartBroker();
  ASSERT_TRUE(broker);
  // A bare queue instead of a Peer, because here the queue has to outlive the client and be
  // drained after it is gone.
  MainThreadQueue queue;
  int delivered = 0;
  {
    MqttConnection client(queue, broker->address(), broker->port());
    client.SetMessageHandler([&](const MqttMessage&) { ++delivered; });
    ASSERT_TRUE(client.Connect("doomed"));
    ASSERT_TRUE(client.Subscribe(kTopic));
    const auto deadline = std::chrono::steady_clock::now() + kWatchdog;
    // DrainUntil works on Peers, so the same wait is written out here. It also empties the queue
    // of the connection event, leaving the wait below to the message.
    while (client.State() != MqttState::Connected && std::chrono::steady_clock::now() < deadline) {
      queue.Drain();
      std::this_thread::sleep_for(2ms);
    }
    ASSERT_EQ(client.State(), MqttState::Connected);
    ASSERT_TRUE(client.Publish(kTopic, "to nobody", false));
    ASSERT_TRUE(WaitForPending(queue));
  }
  // A delivery whose receiver is gone is not counted by Drain either, hence zero.
  EXPECT_EQ(queue.Drain(), 0u);
  EXPECT_EQ(delivered, 0);
}

TEST(MqttConnectionTest, PublishWhileNotConnectedIsDroppedAndHarmless) {
  auto broker = StartBroker();
  ASSERT_TRUE(broker);
  Peer early(*broker);
  EXPECT_FALSE(early.client.Publish(kTopic, "too early", true));
  ConnectSubscribed(early, "early");
  EXPECT_EQ(early.Texts(), std::vector<std::string>{"probe-early"});

  // Nothing of the early publish was kept for later: a new subscriber finds no retained
  // message (it would arrive before the probe).
  Peer observer(*broker);
  ConnectSubscribed(observer, "observer");
  EXPECT_EQ(observer.Texts(), std::vector<std::string>{"probe-observer"});

  early.client.Disconnect();
  // Disconnect changes the state by itself; no drain is needed to see it.
  EXPECT_EQ(early.client.State(), MqttState::Disconnected);
  EXPECT_FALSE(early.client.Publish(kTopic, "after disconnect", false));
}

TEST(MqttConnectionTest, PublishRefusesBadTopicsAndOversizedPayloads) {
  auto broker = StartBroker();
  ASSERT_TRUE(broker);
  Peer peer(*broker);
  ConnectSubscribed(peer, "checker");
  // Wildcards belong in subscription filters and are refused in a publish topic, as is an empty
  // one.
  for (const std::string topic : {"", "velmora/+", "velmora/#", "#"}) {
    EXPECT_FALSE(peer.client.Publish(topic, "x", false)) << "'" << topic << "'";
  }
  // One byte over the limit, 262145, is refused; after the pop the size is exactly 262144 and must
  // pass.
  std::vector<std::uint8_t> big(MqttConnection::kMaxPayloadBytes + 1, 'x');
  EXPECT_FALSE(peer.client.Publish(kTopic, big, false));
  big.pop_back();
  EXPECT_TRUE(peer.client.Publish(kTopic, big, false));
  ASSERT_TRUE(DrainUntil({&peer}, [&] { return peer.messages.size() == 2; }));
  EXPECT_EQ(peer.messages[1].payload.size(), MqttConnection::kMaxPayloadBytes);
}

TEST(MqttConnectionTest, SubscribeChecksTopicFilters) {
  // The filter check needs no connection, so no broker is started and Connect is not called.
  MainThreadQueue queue;
  MqttConnection client(queue, "127.0.0.1");
  struct Case {
    std::string filter;
    bool valid;
  };
  // A + must fill a whole level, so "a/b+" fails; a # must fill a whole level and be the last one,
  // so "a#" and "a/#/b" fail.
  const Case cases[] = {
      {"velmora", true}, {"a/+/c", true}, {"#", true},        {"a/#", true},
      {"", false},       {"a/#/b", false}, {"a/b+", false},   {"a#", false},
  };
  for (const Case& c : cases) EXPECT_EQ(client.Subscribe(c.filter), c.valid) << "'" << c.filter << "'";
}

TEST(MqttConnectionTest, ConnectRefusesBadTargetsAndASecondConnect) {
  MainThreadQueue queue;
  // Ports 0 and 65536 lie just outside the usable range of 1 to 65535.
  for (auto [host, port] : {std::pair<std::string, int>{"", 1883}, {"127.0.0.1", 0}, {"127.0.0.1", 65536}}) {
    MqttConnection client(queue, host, port);
    EXPECT_FALSE(client.Connect("id")) << host << ":" << port;
    EXPECT_EQ(client.State(), MqttState::Disconnected);
  }
  // Nobody listens here: the client keeps trying, and destroying it must still end at once.
  MqttConnection client(queue, "127.0.0.1", 9);
  // True although nothing answers: the result says that connecting has started, not that it
  // succeeded.
  EXPECT_TRUE(client.Connect("id"));
  EXPECT_EQ(client.State(), MqttState::Connecting);
  EXPECT_FALSE(client.Connect("id"));
}

TEST(MqttConnectionTest, DefaultPortReachesBrokerOnOwnLoopbackAddress) {
  std::string error;
  // The port is fixed in this test, so an address of its own keeps the broker clear of another one
  // already using that port.
  auto broker = MosquittoBroker::StartOnOwnAddress(MqttConnection::kDefaultPort, error);
  ASSERT_TRUE(broker) << error;
  Peer peer(broker->address());
  EXPECT_EQ(peer.client.port(), 1883);
  ConnectSubscribed(peer, "default-port");
}

TEST(MqttConnectionTest, ReconnectsAfterBrokerLossAndSubscribesAgain) {
  auto broker = StartBroker();
  ASSERT_TRUE(broker);
  // Copied because the broker object is replaced below, and the new broker must appear exactly
  // where the listener keeps trying.
  const std::string address = broker->address();
  const int port = broker->port();
  Peer listener(*broker);
  ConnectSubscribed(listener, "listener");

  broker->Kill();
  // Event 0 is the first connection, event 1 the loss.
  ASSERT_TRUE(DrainUntil({&listener}, [&] { return listener.events.size() == 2; }));
  EXPECT_FALSE(listener.events[1].connected);
  EXPECT_FALSE(listener.events[1].reason.empty());
  EXPECT_EQ(listener.client.State(), MqttState::Connecting);

  std::string error;
  broker = MosquittoBroker::Start(address, port, error);
  ASSERT_TRUE(broker) << error;
  ASSERT_TRUE(DrainUntil({&listener}, [&] { return listener.client.State() == MqttState::Connected; }));

  Peer sender(*broker);
  ASSERT_TRUE(sender.client.Connect("sender"));
  ASSERT_TRUE(DrainUntil({&sender}, [&] { return sender.client.State() == MqttState::Connected; }));
  // The fresh broker knows nothing of the old subscription: the client must have sent it
  // again. Retained, so it arrives even if the resubscription is still on its way.
  ASSERT_TRUE(sender.client.Publish(kTopic, "after restart", true));
  ASSERT_TRUE(DrainUntil({&listener}, [&] { return listener.Received("after restart"); }));

  listener.client.Disconnect();
  EXPECT_EQ(listener.client.State(), MqttState::Disconnected);
  // Counted after Disconnect, so the broker going away next must add nothing for the listener.
  const size_t events_before = listener.events.size();
  broker.reset();
  sender.Drain();
  listener.Drain();
  EXPECT_EQ(listener.events.size(), events_before) << "events of a closed connection are stale";
}

}  // namespace
}  // namespace velmora
