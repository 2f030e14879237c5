#pragma once
// MenuEffect: the home screen's lobby world chat over an MQTT broker (the settings
// "mqtt.host" and "mqtt.port"), topic "velmora", QoS 2, every line published retained.
// Its lines are read and shown as chat_line.h says.
//
// The player may send one line every 5 seconds. Lines are shown only once the player has
// pressed send in this chat's life, which drops the broker's retained line on arrival.
// After a lost link the broker sends its retained line again on resubscribing: a retained
// line equal to the last one shown is not shown twice. A line sent while the link is down
// is kept and published once it is up again, in the order typed.
// The client receives on its own thread and hands every message to the main thread's
// queue, so each arrives here, in order, during a frame.
//
// Connecting never holds up the screen: the broker's name is resolved on a thread of its
// own, then the client connects in the background and keeps reconnecting after a loss.
// Each home-screen start makes a new chat with the same client id, so the connection is
// closed when the chat goes; two live clients of one id would evict each other.

#include <deque>
#include <memory>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace velmora {

class InputField;
class MqttConnection;
struct MqttMessage;
class TextList;

class MenuEffect : public Component {
 public:
  static inline const std::string kTopic = "velmora";
  static constexpr int kWaitSeconds = 5;
  // Seconds between attempts to resolve a broker name that did not resolve.
  static constexpr double kResolveRetrySeconds = 5;

  MenuEffect();
  ~MenuEffect() override;

  std::unique_ptr<MqttConnection> client;
  bool isConnect = false;  // set by the first ConnectToChat; later calls do nothing
  Handle<InputField> Chatinput;
  Handle<TextList> TextListControl;
  int TimeChat = 0;    // seconds until the next line may be sent
  int FirstTCall = 0;  // accepted presses of send since this chat exists

  void ConnectToChat();
  // The receive handler: a message the broker delivered (public for the fuzz target).
  void OnMessage(const MqttMessage& message);
  // The 1-second tick of the wait, never below 0.
  void CountChatPermission();
  void OnSendChat();

  const MethodTable* Methods() const override;

 protected:
  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  struct Resolution;

  void ResolveBroker();
  void ConnectTo(const std::string& address);
  // Publishes the line after those kept before it; what the link does not take is kept
  // for the next connection.
  void Publish(const std::string& line);
  void SendUnsent();

  std::deque<std::string> unsent_;  // lines typed while the link was down, oldest first
  std::string last_shown_;          // the last line shown, as it came

  std::shared_ptr<Resolution> resolving_;
};

}  // namespace velmora
