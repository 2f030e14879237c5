#include "platform/mqtt/mqtt_connection.h"

#include <mosquitto.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/runtime/log.h"

namespace velmora {
namespace {

constexpr int kQos = 2;
constexpr int kKeepAliveSeconds = 60;
constexpr unsigned kReconnectDelaySeconds = 1;
constexpr unsigned kReconnectDelayMaxSeconds = 30;
// How long closing waits for the broker to complete the publishes still in flight.
constexpr auto kFlushTimeLimit = std::chrono::seconds(2);

void EnsureLibraryReady() {
  // Once per process; never cleaned up, since clients may live until exit.
  static const int init_result = mosquitto_lib_init();
  (void)init_result;
}

// MQTT forbids empty topics, which the library's checks let through.
bool IsValidTopic(const std::string& topic, int (*library_check)(const char*)) {
  return !topic.empty() && topic.find('\0') == std::string::npos &&
         library_check(topic.c_str()) == MOSQ_ERR_SUCCESS;
}

}  // namespace

// One connection: the libmosquitto handle and what its thread shares with the main thread.
// Its callbacks run on the library's thread and only post to the queue.
struct MqttConnection::Session {
  Session(MqttConnection& client, int number)
      : client(&client), queue(client.queue_), receiver(client.alive_), number(number) {}

  ~Session() {
    if (mosq == nullptr) return;
    if (loop_running) {
      // A publish that returned true is finished (the broker has it) before the link
      // closes, within a time limit, and as long as the link holds.
      std::unique_lock lock(mutex);
      if (!flushed.wait_for(lock, kFlushTimeLimit, [this] { return in_flight == 0 || !connected; })) {
        Log::Warning("mqtt: closing with " + std::to_string(in_flight) + " message(s) not yet confirmed");
      }
      lock.unlock();
      mosquitto_disconnect(mosq);
      mosquitto_loop_stop(mosq, false);  // joins the thread: no callback runs after this
    }
    mosquitto_destroy(mosq);
  }

  void PostEvent(MqttConnectionEvent event) {
    MqttConnection* target = client;
    int session_number = number;
    queue.Post(receiver, [target, session_number, event = std::move(event)] {
      target->OnConnectionEvent(session_number, event);
    });
  }

  static void OnConnect(mosquitto* mosq, void* data, int rc) {
    auto* self = static_cast<Session*>(data);
    if (rc != 0) {
      self->PostEvent({false, std::string("refused: ") + mosquitto_connack_string(rc)});
      return;
    }
    std::vector<std::string> topics;
    {
      std::lock_guard lock(self->mutex);
      self->connected = true;
      topics = self->topics;
    }
    for (const std::string& topic : topics) {
      mosquitto_subscribe(mosq, nullptr, topic.c_str(), kQos);
    }
    self->PostEvent({true, ""});
  }

  static void OnDisconnect(mosquitto*, void* data, int rc) {
    auto* self = static_cast<Session*>(data);
    {
      std::lock_guard lock(self->mutex);
      self->connected = false;
    }
    self->flushed.notify_all();
    self->PostEvent({false, rc == 0 ? "" : std::string("lost: ") + mosquitto_strerror(rc)});
  }

  // The broker has completed a publish (for QoS 2, its PUBCOMP arrived).
  static void OnPublish(mosquitto*, void* data, int) {
    auto* self = static_cast<Session*>(data);
    {
      std::lock_guard lock(self->mutex);
      if (self->in_flight > 0) --self->in_flight;
    }
    self->flushed.notify_all();
  }

  static void OnMessage(mosquitto*, void* data, const mosquitto_message* message) {
    auto* self = static_cast<Session*>(data);
    if (message->payloadlen < 0 || static_cast<size_t>(message->payloadlen) > kMaxPayloadBytes) {
      Log::Warning("mqtt: dropped a message of " + std::to_string(message->payloadlen) +
                   " bytes on " + (message->topic ? message->topic : ""));
      return;
    }
    MqttMessage copy;
    copy.topic = message->topic ? message->topic : "";
    const auto* bytes = static_cast<const std::uint8_t*>(message->payload);
    if (message->payloadlen > 0) copy.payload.assign(bytes, bytes + message->payloadlen);
    copy.retained = message->retain;
    MqttConnection* target = self->client;
    self->queue.Post(self->receiver, [target, copy = std::move(copy)] {
      if (target->message_handler_) target->message_handler_(copy);
    });
  }

  MqttConnection* client;  // used only in posted work, which runs while the client lives
  MainThreadQueue& queue;
  std::weak_ptr<void> receiver;
  const int number;
  mosquitto* mosq = nullptr;
  bool loop_running = false;

  std::mutex mutex;  // guards what both threads touch: the topics, flags and counts
  std::condition_variable flushed;
  std::vector<std::string> topics;
  bool connected = false;
  int in_flight = 0;  // publishes accepted and not yet completed by the broker
};

MqttConnection::MqttConnection(MainThreadQueue& queue, std::string host, int port)
    : queue_(queue), host_(std::move(host)), port_(port) {
  EnsureLibraryReady();
}

MqttConnection::~MqttConnection() {
  // Stop the library's thread while every member its callbacks use still exists.
  session_.reset();
}

void MqttConnection::SetMessageHandler(MessageHandler handler) { message_handler_ = std::move(handler); }

void MqttConnection::SetConnectionHandler(ConnectionHandler handler) {
  connection_handler_ = std::move(handler);
}

bool MqttConnection::Connect(const std::string& client_id) {
  if (session_) {
    Log::Warning("mqtt: Connect ignored, a connection to " + host_ + " is already open");
    return false;
  }
  if (host_.empty() || port_ <= 0 || port_ > 65535) {
    Log::Error("mqtt: cannot connect to '" + host_ + "' port " + std::to_string(port_));
    return false;
  }
  auto session = std::make_unique<Session>(*this, session_number_ + 1);
  session->topics = subscriptions_;
  session->mosq = mosquitto_new(client_id.empty() ? nullptr : client_id.c_str(), true, session.get());
  if (session->mosq == nullptr) {
    Log::Error("mqtt: cannot create a client with id '" + client_id + "'");
    return false;
  }
  mosquitto_connect_callback_set(session->mosq, &Session::OnConnect);
  mosquitto_disconnect_callback_set(session->mosq, &Session::OnDisconnect);
  mosquitto_message_callback_set(session->mosq, &Session::OnMessage);
  mosquitto_publish_callback_set(session->mosq, &Session::OnPublish);
  mosquitto_reconnect_delay_set(session->mosq, kReconnectDelaySeconds, kReconnectDelayMaxSeconds, true);

  int rc = mosquitto_connect_async(session->mosq, host_.c_str(), port_, kKeepAliveSeconds);
  if (rc == MOSQ_ERR_INVAL) {
    Log::Error("mqtt: cannot connect to '" + host_ + "': " + mosquitto_strerror(rc));
    return false;
  }
  if (rc != MOSQ_ERR_SUCCESS) {
    // Unreachable for now; the library's thread keeps trying.
    Log::Warning("mqtt: " + host_ + ":" + std::to_string(port_) + " not reachable yet (" +
                 mosquitto_strerror(rc) + "), retrying");
  }
  rc = mosquitto_loop_start(session->mosq);
  if (rc != MOSQ_ERR_SUCCESS) {
    Log::Error(std::string("mqtt: cannot start the network thread: ") + mosquitto_strerror(rc));
    return false;
  }
  session->loop_running = true;
  session_ = std::move(session);
  ++session_number_;
  state_ = MqttState::Connecting;
  return true;
}

void MqttConnection::Disconnect() {
  if (!session_) return;
  session_.reset();
  state_ = MqttState::Disconnected;
  Log::Info("mqtt: disconnected from " + host_);
}

bool MqttConnection::Subscribe(const std::string& topic_filter) {
  if (!IsValidTopic(topic_filter, mosquitto_sub_topic_check)) {
    Log::Warning("mqtt: not a valid topic filter: '" + topic_filter + "'");
    return false;
  }
  subscriptions_.push_back(topic_filter);
  if (!session_) return true;
  bool connected;
  {
    std::lock_guard lock(session_->mutex);
    session_->topics.push_back(topic_filter);
    connected = session_->connected;
  }
  // Not yet connected: the connect callback subscribes to the topics list.
  if (connected) mosquitto_subscribe(session_->mosq, nullptr, topic_filter.c_str(), kQos);
  return true;
}

bool MqttConnection::Publish(const std::string& topic, std::span<const std::uint8_t> payload, bool retain) {
  if (!IsValidTopic(topic, mosquitto_pub_topic_check)) {
    Log::Warning("mqtt: not a valid topic to publish to: '" + topic + "'");
    return false;
  }
  if (payload.size() > kMaxPayloadBytes) {
    Log::Warning("mqtt: message of " + std::to_string(payload.size()) + " bytes too large");
    return false;
  }
  bool connected = false;
  if (session_) {
    std::lock_guard lock(session_->mutex);
    connected = session_->connected;
    // Counted before it goes: the confirmation may come back before publish returns.
    if (connected) ++session_->in_flight;
  }
  if (!connected) {
    Log::Warning("mqtt: not connected, message to '" + topic + "' dropped");
    return false;
  }
  int rc = mosquitto_publish(session_->mosq, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                             payload.data(), kQos, retain);
  if (rc != MOSQ_ERR_SUCCESS) {
    {
      std::lock_guard lock(session_->mutex);
      --session_->in_flight;
    }
    Log::Warning("mqtt: publish to '" + topic + "' failed: " + mosquitto_strerror(rc));
    return false;
  }
  return true;
}

bool MqttConnection::Publish(const std::string& topic, std::string_view payload, bool retain) {
  return Publish(topic,
                 std::span(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size()),
                 retain);
}

void MqttConnection::OnConnectionEvent(int session_number, const MqttConnectionEvent& event) {
  // Events of a connection closed since (Disconnect, then Connect again) are stale.
  if (!session_ || session_number != session_number_) return;
  if (event.connected) {
    Log::Info("mqtt: connected to " + host_ + ":" + std::to_string(port_));
  } else {
    Log::Warning("mqtt: not connected to " + host_ + ": " + event.reason);
  }
  state_ = event.connected ? MqttState::Connected : MqttState::Connecting;
  if (connection_handler_) connection_handler_(event);
}

}  // namespace velmora
