/*
 * Carries chat both ways between the buttons of a table scene and the game server. Outgoing lines
 * and emotion ids go through SendChat and draw nothing locally. What the server relays arrives in
 * OnExtensionResponse, which turns the sender's order into a local seat and hands over to
 * AddMessage. From there a text goes to the log and the timed strip, while an emotion goes through
 * MultiGameChat to a seat view, whose bubble routine is SeatEmotion. CanCreateEmotion links the
 * two directions: a shown bubble closes it, and ChatEmo sends nothing until it opens again.
 */
#include "session/chat_controller.h"

#include <algorithm>

#include "platform/codec/number_parse.h"
#include "platform/codec/utf8_text.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_track.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/label.h"
#include "platform/widgets/markup.h"
#include "platform/widgets/text_list.h"
#include "platform/widgets/texture_view.h"
#include "session/emotion_seat.h"
#include "session/game_manager.h"
#include "session/game_server_connection.h"
#include "session/gs_commands.h"
#include "session/play_state.h"
#include "session/room_requests.h"
#include "session/gs_listener.h"
#include "session/key_gs_object.h"
#include "session/my_gs_params.h"
#include "session/seat_rotation.h"
#include "ui/hud_message.h"

namespace velmora {

namespace {

constexpr float kPanelOpenX = -640;
constexpr double kPanelSlideSeconds = 0.75;
constexpr double kBubbleFlySeconds = 1;

// The game kinds whose tables show chat bubbles.
// The XiPe table serves rooms of kind 6 and answers to kind 12 as well.
bool KindHasBubbles(int kind) {
  return kind == 3 || kind == 4 || kind == 5 || kind == 6 || kind == 8 || kind == 9 || kind == 12;
}

// Shows `text` on the label's first line, within its wrap width: a longer text is cut at
// the end of that line, and shorter still until the cut with its ellipsis fits.
void ShowOnOneLine(Label& label, const std::string& text) {
  label.SetText(text);
  std::vector<std::vector<TextRun>> lines = label.Lines();
  if (lines.size() <= 1) return;
  std::string shown;
  // The label's own wrapping decides where the first line ends, so the cut follows the real glyph
  // widths and not a character count.
  for (const TextRun& run : lines.front()) shown += run.text;
  do {
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    label.SetText(shown + "…");
    if (label.Lines().size() <= 1) return;
    // A whole code point goes at a time, because accented letters take several bytes in UTF-8 and
    // half a letter would be invalid text.
    DropLastCodePoint(shown);
  } while (!shown.empty());
  label.SetText("…");
}

}  // namespace

const MethodTable* ChatController::Methods() const {
  // These methods are reached by name. CooldownTime is no button but needs its entry too, since
  // AddMessage schedules it with the string "CooldownTime".
  static const MethodTable table = MethodTable(Component::Methods())
                                       .Add("onClickChat", &ChatController::onClickChat)
                                       .Add("onClickEmo", &ChatController::onClickEmo)
                                       .Add("ChatGame", &ChatController::ChatGame)
                                       .Add("ChatEmo", &ChatController::ChatEmo)
                                       .Add("OnClickBuzz", &ChatController::OnClickBuzz)
                                       .Add("CooldownTime", &ChatController::CooldownTime);
  return &table;
}

void ChatController::OnStart() {
  instance = this;
  // The table pumps the client and removes every listener when it closes.
  if (GameServerConnection::gameServer) {
    AddGSListener(*GameServerConnection::gameServer, this, GameEvent::ExtensionResponse, "OnExtensionResponse",
                  &ChatController::OnExtensionResponse);
  }
}

// Flips the caller's flag and moves the panel to match, with the backdrop switching at once while
// the panel slides. The flag is a reference so that chat and emotion panels keep separate states,
// and it flips even when the scene objects are missing.
void ChatController::TogglePanel(bool& isOpen, SceneObject* backdrop, SceneObject* panel) {
  isOpen = !isOpen;
  if (backdrop != nullptr) backdrop->SetActive(isOpen);
  if (panel == nullptr) return;
  if (isOpen) panel->SetLocalPosition({});
  // Read after the reset above, so an opening panel takes y and z from the origin, while a closing
  // one keeps its own and only brings x back to 0.
  Vec3 to = panel->LocalPosition();
  to.x = isOpen ? kPanelOpenX : 0;
  Tweens::SlideTo(panel, to, kPanelSlideSeconds, {.space = Space::Local, .axes = Axes::X});
}

void ChatController::onClickChat() { TogglePanel(isChatOpen, BG_Chat.Get(), PanelChat.Get()); }
void ChatController::onClickEmo() { TogglePanel(isEmoOpen, BG_Emo.Get(), PanelEmotion.Get()); }

// Packs a line or an emotion id into the same message, told apart by the emotion flag; an id
// travels as decimal text. Without a live table the order is sent as -1, for which receivers find
// no seat.
void ChatController::SendChat(bool isEmotion, std::string message) {
  GameManager* table = GameManager::instance.Get();
  KeyValueObject chat;
  chat.PutInt(KeyGSObject::ORDER, table != nullptr ? table->myOrder : -1);
  chat.PutBool(KeyGSObject::IS_CHAT_EMOTION, isEmotion);
  chat.PutText(KeyGSObject::NAME_USER, PlayerName());
  chat.PutText(KeyGSObject::ID_USER, PlayerId());
  chat.PutText(KeyGSObject::MESSAGE, std::move(message));
  GameServerConnection::SendReadyMsg(chat, GSCommands::PLAYER_CHATTING);
}

void ChatController::ChatGame() {
  InputField* input = ChatInputLine.Get();
  // Mark-up is stripped before the empty test, so a line such as "[b][/b]" counts as empty. A
  // missing input field also gives an empty line and returns below, which is why `input` can be
  // used without a check after sending.
  std::string line = input != nullptr ? StripAllMarkup(input->text()) : std::string();
  if (line.empty()) {
    if (HudMessage* hub = HudMessage::instance.Get()) hub->CALLALERT("Nhap doan chat");
    return;
  }
  SendChat(false, std::move(line));
  input->SetText("");
}

void ChatController::ChatEmo(int idEmo) {
  // The gate closes when the relayed message draws its bubble, not here.
  if (CanCreateEmotion) SendChat(true, std::to_string(idEmo));
}

void ChatController::OnClickBuzz() { GameServerConnection::SendReadyMsg(KeyValueObject(), GSCommands::PLAYER_BUZZ); }

void ChatController::CooldownTime() {
  if (OpacityTrack* strip = ChatLine.Get()) strip->RunBackward();
}

void ChatController::OnExtensionResponse(const KeyValueObject& event) {
  // Responses to other commands reach this listener as well and are passed over.
  if (event.GetText(MyGSParams::PARAM_CMD) != GSCommands::PLAYER_CHATTING) return;
  KeyValueObjectPtr data = event.GetObject(MyGSParams::PARAM_DATA);
  if (!data) return;
  // The sender's seat from peer data: no seat for a missing seat count or an order the
  // table does not have.
  std::optional<int> seat;
  // The type is tested before the value is read, so an order sent as the text "0" gives no seat
  // instead of being taken for order 0.
  if (data->TypeOf(KeyGSObject::ORDER) == ValueType::Int) {
    // For example, with own order 2 on a four-seat table, a sender of order 0 sits at local seat 2
    // and the own messages map to seat 0.
    seat = ScreenSeat(data->GetInt(KeyGSObject::ORDER), PlayState::MY_CURRENT_ORDER, PlayState::MAXPLAYER);
  }
  AddMessage(seat, data->GetText(KeyGSObject::ID_USER), data->GetText(KeyGSObject::NAME_USER),
             data->GetText(KeyGSObject::MESSAGE), data->GetBool(KeyGSObject::IS_CHAT_EMOTION));
}

// Splits relayed messages by kind. Emotions return early, so they touch neither the log nor the
// strip and do not prolong its time on screen.
void ChatController::AddMessage(std::optional<int> orderChat, const std::string& idUser,
                                const std::string& nameUser, const std::string& message, bool isEmotion) {
  Log::Info(message);
  if (isEmotion) {
    if (orderChat) MultiGameChat(*orderChat, message);
    return;
  }
  // Peer texts go into a coloured line: none of their mark-up may reach it, nested or not.
  std::string line = StripAllMarkup(nameUser) + " : " + StripAllMarkup(message);
  if (velmora::TextList* log = TextList.Get()) {
    // The colour follows the user id and not the name, so a peer who takes the player's name still
    // gets the peers' colour. The closing "[-]" ends the colour with the line.
    log->Add((idUser == PlayerId() ? "[00FF76FF]" : "[FF4500FF]") + line + "[-]");
  }
  if (OpacityTrack* strip = ChatLine.Get()) {
    if (SceneObject* holder = strip->Object().FindChild("ChatLabel")) {
      // The strip gets the line without colour and cut to fit, while the log above keeps it whole.
      if (Label* label = holder->GetComponent<Label>()) ShowOnOneLine(*label, line);
    }
    strip->RunForward();
  }
  // Each new line keeps the strip up for another 4 s.
  CancelAllCalls();
  // The pending call is cancelled first; otherwise a line at 0 s would hide the strip at 4 s even
  // if another had come at 3 s.
  CallLater("CooldownTime", kStripSeconds);
}

void ChatController::MultiGameChat(int orderChat, const std::string& message) {
  if (!KindHasBubbles(PlayState::GAMEKIND)) return;
  GameManager* table = GameManager::instance.Get();
  if (table == nullptr) return;
  std::vector<EmotionSeat*> seats = table->EmotionSeats();
  // The seat was worked out from the seat count in PlayState, which can be larger than this
  // table's list, and a list entry may be null. With a count of 5 and four views, seat 4 ends
  // here.
  if (orderChat < 0 || static_cast<size_t>(orderChat) >= seats.size() || seats[orderChat] == nullptr) {
    Log::Warning("PlayerChatting: no seat " + std::to_string(orderChat) + " at this table; bubble not shown");
    return;
  }
  StartRoutine(seats[orderChat]->EmotionShow(message));
}

std::optional<int> ChatController::EmotionId(std::string_view message) {
  if (message.empty()) return std::nullopt;
  // Testing for digits before parsing rules out signs and spaces, such as "+5" or " 5". The empty
  // text needs its own test above, because all_of is true for an empty range.
  if (!std::all_of(message.begin(), message.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  // Digits too long for 32 bits, such as "99999999999", fail to parse and become -1, which the
  // range test below refuses.
  int id = ParseInt32(message).ValueOr(-1);
  if (id < 0 || id > kLastPhrase) return std::nullopt;
  return id;
}

Routine ChatController::SeatEmotion(Handle<SceneObject> emotionPlace, Handle<SceneObject> avatar,
                                    std::string sprite) {
  ChatController* chat = instance.Get();
  // The gate is tested again here although ChatEmo has tested it, because bubbles also come from
  // other players, and two relays can arrive within 4 s.
  if (chat == nullptr || !chat->CanCreateEmotion) co_return;
  std::optional<int> id = EmotionId(sprite);
  SceneObject* place = emotionPlace.Get();
  if (!id || place == nullptr) co_return;
  const std::shared_ptr<const TemplateAsset>& tmpl = *id <= kLastPicture ? chat->EmotionTemplate : chat->QuickChatTemplate;
  if (!tmpl) co_return;
  Runtime& runtime = place->GetRuntime();
  SceneObject* bubble = runtime.Instantiate(*tmpl, place);
  if (bubble == nullptr) co_return;
  // Closed only once the bubble exists. Closing it before the exits above would leave it shut for
  // good, since the code that opens it stands at the end of this routine.
  chat->CanCreateEmotion = false;
  if (*id <= kLastPicture) {
    // The path is built from the parsed number, never from the received text.
    if (auto* picture = bubble->GetComponentInChildren<TextureView>(true)) {
      picture->SetTexturePath("EmotionChat/" + std::to_string(*id));
    }
  } else if (auto* phrase = bubble->GetComponentInChildren<Label>(true)) {
    // Id 31 gives simpleChats[0] and id 39 gives simpleChats[8], the last entry; EmotionId has
    // already refused anything higher.
    phrase->SetText(simpleChats[*id - kFirstPhrase]);
  }
  bubble->SetLocalScale(Vec3::One());
  bubble->SetLocalPosition({});
  // The tweens run from the given start to the values the bubble has now, so its final position
  // and scale must be set before them.
  if (SceneObject* from = avatar.Get()) Tweens::SlideFrom(bubble, from->Position(), kBubbleFlySeconds);
  Tweens::ZoomFrom(bubble, Vec3{0, 0, 1}, kBubbleFlySeconds);
  Handle<SceneObject> shown(bubble);
  co_await Seconds(kBubbleSeconds);
  if (SceneObject* gone = shown.Get()) runtime.Destroy(gone);
  // Bubble and controller are looked up again after the wait, as either may have gone with the
  // scene. The gate opens even if something else has already destroyed the bubble.
  if (ChatController* live = instance.Get()) live->CanCreateEmotion = true;
}

const MethodTable* EmotionData::Methods() const {
  static const MethodTable table = MethodTable(Component::Methods()).Add("OnEmotion", &EmotionData::OnEmotion);
  return &table;
}

void EmotionData::OnEmotion() {
  // Going through ChatEmo keeps the button under the same gate, so a press while a bubble is shown
  // sends nothing.
  if (ChatController* chat = ChatController::instance.Get()) chat->ChatEmo(IndexEmotion);
}

}  // namespace velmora
