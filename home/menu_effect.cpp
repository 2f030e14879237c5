/*
 * Carries the chat from broker lookup to shown line. ConnectToChat starts the lookup; a numeric
 * host goes straight to ConnectTo, while a name is resolved on a worker thread that shares only a
 * Resolution with OnFrame, which passes the address on. Outgoing lines go from OnSendChat through
 * Publish into a queue that SendUnsent empties, at once or when the connection event arrives.
 * Incoming ones reach OnMessage, which drops them until send has been pressed.
 */
#include "home/menu_effect.h"

#include <netdb.h>
#include <sys/socket.h>

#include <atomic>
#include <thread>

#include "home/chat_line.h"
#include "home/main_menu.h"
#include "platform/mqtt/mqtt_connection.h"
#include "platform/runtime/log.h"
#include "platform/runtime/method_table.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/settings.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/text_list.h"
#include "session/room_requests.h"
#include "ui/hud_message.h"

namespace velmora {

// A broker name resolved off the main thread: the thread fills `address` ("" when the
// name did not resolve) and then raises `done`; the chat polls it each frame.
struct MenuEffect::Resolution {
  // The release store after the write to address pairs with the acquire load in OnFrame, so the
  // string is complete when read and needs no lock.
  std::atomic<bool> done{false};
  std::string address;
};

namespace {

// The first address of `host` as numeric text; "" when there is none. With `numeric_only`
// a name is not looked up (nothing blocks).
std::string FirstAddress(const std::string& host, bool numeric_only) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  if (numeric_only) hints.ai_flags = AI_NUMERICHOST;
  addrinfo* found = nullptr;
  // On failure getaddrinfo hands over no list, so this return has nothing to free.
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return "";
  char text[NI_MAXHOST] = {};
  int rc = getnameinfo(found->ai_addr, found->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST);
  freeaddrinfo(found);
  return rc == 0 ? text : "";
}

}  // namespace

// Both are defined here because destroying the unique_ptr needs the full MqttConnection type,
// which the header only declares.
MenuEffect::MenuEffect() = default;
MenuEffect::~MenuEffect() = default;

// CallRepeating and CallLater find their targets by these names, so an entry and the strings at
// its calls must change together.
const MethodTable* MenuEffect::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("ConnectToChat", &MenuEffect::ConnectToChat)
                                       .Add("CountChatPermission", &MenuEffect::CountChatPermission)
                                       .Add("OnSendChat", &MenuEffect::OnSendChat)
                                       .Add("ResolveBroker", &MenuEffect::ResolveBroker);
  return &table;
}

void MenuEffect::OnStart() {
  CancelAllCalls();
  CountChatPermission();
  CallRepeating("CountChatPermission", 1, 1);
}

void MenuEffect::OnFrame() {
  if (!resolving_ || !resolving_->done.load(std::memory_order_acquire)) return;
  // The text is moved out first, since the reset may drop the last reference to the Resolution.
  std::string address = std::move(resolving_->address);
  resolving_.reset();
  if (address.empty()) {
    Log::Warning("chat: the broker's name does not resolve; trying again in " +
                 std::to_string(static_cast<int>(kResolveRetrySeconds)) + " s");
    CallLater("ResolveBroker", kResolveRetrySeconds);
    return;
  }
  ConnectTo(address);
}

void MenuEffect::OnDestroyed() {
  CancelAllCalls();
  // A lookup still running keeps its own reference to the Resolution; its result is then read by
  // nobody.
  resolving_.reset();
  client.reset();  // closes the connection
}

void MenuEffect::ConnectToChat() {
  if (isConnect) return;
  // Stays set when a lookup fails: retries enter through ResolveBroker, past this guard.
  isConnect = true;
  ResolveBroker();
}

void MenuEffect::ResolveBroker() {
  const std::string host = CurrentSettings().Get("mqtt.host");
  if (std::string address = FirstAddress(host, true); !address.empty()) {
    ConnectTo(address);
    return;
  }
  auto resolution = std::make_shared<Resolution>();
  resolving_ = resolution;
  // The thread captures its own copies and never touches this component, so it may outlive it once
  // detached.
  std::thread([resolution, host] {
    resolution->address = FirstAddress(host, false);
    resolution->done.store(true, std::memory_order_release);
  }).detach();
}

void MenuEffect::ConnectTo(const std::string& address) {
  if (!MainMenu::USER_INFO) return;
  const int port = CurrentSettings().GetInt("mqtt.port", MqttConnection::kDefaultPort);
  client = std::make_unique<MqttConnection>(GetRuntime().MainQueue(), address, port);
  // The callbacks hold a handle instead of `this`, so an event arriving after the chat is gone
  // finds null and is dropped.
  Handle<MenuEffect> self(this);
  client->SetMessageHandler([self](const MqttMessage& message) {
    if (MenuEffect* chat = self.Get()) chat->OnMessage(message);
  });
  client->SetConnectionHandler([self](const MqttConnectionEvent& event) {
    Log::Info(event.connected ? "chat: connected" : "chat: not connected (" + event.reason + ")");
    if (MenuEffect* chat = self.Get(); chat && event.connected) chat->SendUnsent();
  });
  if (!client->Connect(MainMenu::USER_INFO->userID)) {
    Log::Warning("chat: cannot connect to the broker");
    return;
  }
  client->Subscribe(kTopic);
}

void MenuEffect::CountChatPermission() {
  // A press sets 5 and the ticks bring it to 0, so the real wait is between 4 and 5 seconds,
  // depending on how soon the next tick falls.
  if (TimeChat > 0) --TimeChat;
}

void MenuEffect::OnSendChat() {
  if (TimeChat != 0) {
    if (HudMessage* hud = HudMessage::instance.Get()) hud->CALLALERT("Vui lòng đợi sau  " + std::to_string(TimeChat) + "s");
    return;
  }
  // The wait and the press count come before the text is looked at, so an empty line costs the
  // wait too and also opens OnMessage.
  TimeChat = kWaitSeconds;
  ++FirstTCall;
  InputField* input = Chatinput.Get();
  if (!input) return;
  const std::string text = input->text();
  if (!text.empty() && MainMenu::USER_INFO) {
    const UserData& me = *MainMenu::USER_INFO;
    // With userID 7, userName An and text hi, the line is Chat-7-An-hi.
    Publish("Chat-" + me.userID + "-" + me.userName + "-" + text);
  }
  input->SetText("");
}

void MenuEffect::Publish(const std::string& line) {
  if (line.size() > MqttConnection::kMaxPayloadBytes) return;  // never sendable; the client says so
  // Queued even while connected, so a new line cannot overtake older ones still waiting.
  unsent_.push_back(line);
  if (client && client->State() == MqttState::Connected) SendUnsent();
  if (!unsent_.empty()) Log::Info("chat: not connected; the line goes when the chat is connected again");
}

// A line leaves the queue only after the client accepts it; the first refusal ends the loop and
// keeps the rest in order.
void MenuEffect::SendUnsent() {
  while (!unsent_.empty() && client && client->Publish(kTopic, unsent_.front(), true)) unsent_.pop_front();
}

void MenuEffect::OnMessage(const MqttMessage& message) {
  if (FirstTCall == 0) return;
  std::string line(message.payload.begin(), message.payload.end());
  std::optional<std::vector<std::string>> parts = SplitChatLine(line);
  TextList* list = TextListControl.Get();
  if (!parts || !list) return;
  // The broker's stored line, sent again after a lost link, was shown already.
  if (message.retained && line == last_shown_) return;
  list->Add(ShownChatLine(*parts, PlayerId()));
  // Set only for lines really shown, so a malformed one does not disturb the repeat check.
  last_shown_ = std::move(line);
}

}  // namespace velmora
