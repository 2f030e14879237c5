#pragma once
// ChatController: the chat of a card table scene. Text lines, emotion pictures and quick
// phrases all travel as "PlayerChatting", which the server relays to the whole table, the
// sender included: a line is shown only when its relay comes back. Text lines go to the
// chat log and the chat strip; emotions show as a bubble at the sender's seat, one bubble
// on the whole table at a time (CanCreateEmotion).
//
// The bubble itself is SeatEmotion, the one routine every table's seat view returns from
// its EmotionShow.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gameclient/key_value_object.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/resources.h"

namespace velmora {

class InputField;
class Label;
class OpacityTrack;
class SceneObject;
class TextList;

class ChatController : public Component {
 public:
  // The scene's controller, set at start; empty once its table scene is gone.
  static inline Handle<ChatController> instance;
  // The quick phrases, emotion ids 31..39.
  static inline const std::array<std::string, 9> simpleChats = {
      "Ta là Thần bài đây!",      "Hay quá!",         "Thua nhanh cho rồi!",
      "Chơi cao thủ quá!",        "Chơi gà quá!",     "Đầu hàng đi!",
      "Chơi lịch sự, không ồn ào nha!", "Nạp tiền cúng cho ta nào!", "Úp bài cho rồi đánh gì nữa!"};
  static constexpr int kLastPicture = 30;  // ids 0..30 are pictures "EmotionChat/<id>"
  static constexpr int kFirstPhrase = 31;  // ids 31..39 are simpleChats[id - 31]
  static constexpr int kLastPhrase = 39;
  static constexpr double kBubbleSeconds = 4;
  static constexpr double kStripSeconds = 4;

  bool CanCreateEmotion = true;  // false while a bubble is shown on this table
  bool CanCreateQuickChat = true;  // not read
  bool isChatOpen = false;
  bool isEmoOpen = false;

  Handle<SceneObject> PanelChat;
  Handle<SceneObject> BG_Chat;
  Handle<SceneObject> PanelEmotion;
  Handle<SceneObject> BG_Emo;
  Handle<InputField> ChatInputLine;
  Handle<velmora::TextList> TextList;  // the scrolling chat log
  Handle<OpacityTrack> ChatLine;       // the chat strip; its child "ChatLabel" holds the line
  std::shared_ptr<const TemplateAsset> EmotionTemplate;    // with a TextureView
  std::shared_ptr<const TemplateAsset> QuickChatTemplate;  // with a Label

  // Buttons.
  void onClickChat();
  void onClickEmo();
  void ChatGame();
  void ChatEmo(int idEmo);
  void OnClickBuzz();
  void CooldownTime();

  // Shows one relayed message; `orderChat` is the sender's local seat, none when the
  // sender's order has no seat at this table (a text line still shows, a bubble does not).
  void AddMessage(std::optional<int> orderChat, const std::string& idUser, const std::string& nameUser,
                  const std::string& message, bool isEmotion);
  // Starts the bubble of the live table's seat at local seat `orderChat`.
  void MultiGameChat(int orderChat, const std::string& message);

  void OnExtensionResponse(const KeyValueObject& event);

  // An emotion id as sent: decimal digits only, 0..39; none for anything else.
  static std::optional<int> EmotionId(std::string_view message);

  // The seat bubble. Ends at once, the gate untouched, when a bubble is already shown (the
  // emotion is dropped, not queued), when `sprite` is no emotion id, or without a chat
  // controller or anchor. Otherwise it closes the gate, copies the emotion template (ids up
  // to 30, picture "EmotionChat/<id>") or the quick-chat template (phrase id - 31) under
  // `emotionPlace` at local (0, 0, 0) and scale 1, flies it in 1 s from the world position of
  // `avatar` while it grows from (0, 0), and after 4 s destroys it and opens the gate again.
  [[nodiscard]] static Routine SeatEmotion(Handle<SceneObject> emotionPlace, Handle<SceneObject> avatar,
                                           std::string sprite);

  const MethodTable* Methods() const override;

 protected:
  void OnStart() override;

 private:
  void TogglePanel(bool& isOpen, SceneObject* backdrop, SceneObject* panel);
  void SendChat(bool isEmotion, std::string message);
};

// One emotion or phrase button: sends its id.
class EmotionData : public Component {
 public:
  int IndexEmotion = 0;
  Handle<Label> QuickChatText;  // not used by code

  void OnEmotion();

  const MethodTable* Methods() const override;
};

}  // namespace velmora
