// Any bytes published on the lobby chat's topic either are dropped or give a shown line
// that is valid UTF-8 and carries no mark-up of the sender's. The messages then go, one
// after another, to the live chat of the home screen in its real scene, which the player
// has sent a line to (so it shows what comes), with a few frames stepped between them.
//
// Input, message after message: flags byte (bit 0: retained, bits 1-7: the payload's
// length) | payload | frames byte (fuzz/live_table.h).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "fuzz/live_table.h"
#include "home/chat_line.h"
#include "home/main_menu.h"
#include "home/main_menu_scene.h"
#include "home/menu_effect.h"
#include "platform/mqtt/mqtt_connection.h"
#include "platform/codec/utf8_text.h"
#include "platform/widgets/markup.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// What the line reader promises for one payload.
void CheckLine(std::string_view payload) {
  auto parts = velmora::SplitChatLine(payload);
  if (!parts) {
    size_t dashes = 0;
    for (char c : payload) dashes += c == '-';
    Check(dashes < 3, "a line with three dashes splits");
    return;
  }
  Check(parts->size() == 4, "four parts");
  for (const std::string& own : {std::string("\x01"), (*parts)[1]}) {
    const std::string line = velmora::ShownChatLine(*parts, own);
    Check(velmora::ValidUtf8(line) == line, "the line is valid UTF-8");
    const std::string body = own == (*parts)[1] ? line.substr(8, line.size() - 11) : line;
    Check(velmora::StripMarkup(body) == body, "the sender's text carries no mark-up");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::fuzz::LiveRuntime live(&velmora::RegisterMainMenuScene);
  live.rt().LoadScene("MainMenu_new");
  live.Step(1);
  velmora::MainMenu* home = velmora::MainMenu::instance.Get();
  velmora::MenuEffect* chat = home != nullptr ? home->menuEffect.Get() : nullptr;
  Check(chat != nullptr, "the home screen has its chat");
  chat->OnSendChat();  // the first press: from now on the chat shows what comes

  velmora::fuzz::Reader in(data, size);
  while (in.More()) {
    const std::uint8_t flags = in.Byte();
    velmora::MqttMessage message{.topic = velmora::MenuEffect::kTopic, .retained = (flags & 1) != 0};
    for (int n = flags >> 1; n > 0 && in.More(); --n) message.payload.push_back(in.Byte());
    CheckLine(std::string_view(reinterpret_cast<const char*>(message.payload.data()), message.payload.size()));
    chat->OnMessage(message);
    live.Step(in.Byte());
  }
  return 0;
}
