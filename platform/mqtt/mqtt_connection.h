#pragma once
// A client of an MQTT broker over plain TCP (libmosquitto). The library runs the connection
// on its own thread; everything it receives (messages, connection changes) is handed to the
// main thread through the MainThreadQueue given at construction, so handlers run only while
// the main thread drains that queue. What arrives for a client that has been destroyed by
// then is dropped. Subscribe and publish always use QoS 2 (exactly once).
//
// Subscriptions are kept and sent again whenever the connection is (re)established, so a
// caller may subscribe right after Connect without waiting for the broker. A publish while
// the client is not connected is dropped (false), not queued for later. All methods are
// for the main thread. Connect may resolve the host name before it returns; the connection
// itself is made on the library's thread, which also reconnects after a loss.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/main_thread_queue.h"

namespace velmora {

struct MqttMessage {
  std::string topic;
  std::vector<std::uint8_t> payload;
  bool retained = false;  // sent by the broker from its store, not live
};

enum class MqttState {
  Disconnected,  // never connected, or Disconnect was called
  Connecting,    // waiting for the broker, also while reconnecting after a loss
  Connected,
};

struct MqttConnectionEvent {
  bool connected = false;  // true: the broker accepted us; false: refused, lost or closed
  std::string reason;      // why not connected; empty when connected or closed by us
};

class MqttConnection {
 public:
  static constexpr int kDefaultPort = 1883;
  // Larger messages are dropped with a warning instead of being handed on.
  static constexpr size_t kMaxPayloadBytes = 256 * 1024;

  using MessageHandler = std::function<void(const MqttMessage&)>;
  using ConnectionHandler = std::function<void(const MqttConnectionEvent&)>;

  MqttConnection(MainThreadQueue& queue, std::string host, int port = kDefaultPort);
  // As Disconnect; pending deliveries are dropped.
  ~MqttConnection();
  MqttConnection(const MqttConnection&) = delete;
  MqttConnection& operator=(const MqttConnection&) = delete;

  // Handlers run during MainThreadQueue::Drain.
  void SetMessageHandler(MessageHandler handler);
  void SetConnectionHandler(ConnectionHandler handler);

  // Starts connecting with this client id (empty: the library makes one up) and no
  // credentials; returns at once. False when the connection cannot even be started (bad
  // host or port, or already connecting or connected).
  bool Connect(const std::string& client_id);
  // Closes the connection cleanly and stops the library's thread. Publishes still in flight
  // are completed first, waiting up to 2 s while the link holds. Connect may follow.
  void Disconnect();

  // False for a topic filter MQTT does not allow; otherwise kept and subscribed (now, or
  // as soon as the connection is up).
  bool Subscribe(const std::string& topic_filter);
  // False when the topic is not a valid publish topic, the payload is too large, or the
  // client is not connected.
  bool Publish(const std::string& topic, std::span<const std::uint8_t> payload, bool retain);
  bool Publish(const std::string& topic, std::string_view payload, bool retain);

  // The state as the main thread has seen it so far (updated during Drain).
  MqttState State() const { return state_; }
  const std::string& host() const { return host_; }
  int port() const { return port_; }

 private:
  struct Session;

  void OnConnectionEvent(int session_number, const MqttConnectionEvent& event);

  MainThreadQueue& queue_;
  const std::string host_;
  const int port_;
  MessageHandler message_handler_;
  ConnectionHandler connection_handler_;
  MqttState state_ = MqttState::Disconnected;
  std::vector<std::string> subscriptions_;  // main thread's copy, handed to each session
  std::unique_ptr<Session> session_;        // the library's connection, while connected
  int session_number_ = 0;
  // Receiver of everything posted to the queue: gone with the client, so late posts drop.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace velmora
